#include "resource_chain.h"

namespace wincore {
namespace {
constexpr int kTextBuffer = 1024;

bool LoadText(HMODULE module, UINT id, std::string& out) {
    if (!module) return false;
    char buffer[kTextBuffer] = {};
    int length = LoadStringA(module, id, buffer, kTextBuffer);
    if (length <= 0) return false;
    out.assign(buffer, static_cast<size_t>(length));
    return true;
}

const DLGTEMPLATE* LoadTemplate(HMODULE module, UINT id) {
    if (!module) return nullptr;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}
}  // namespace

bool ResourceChain::LoadLanguageLibrary(const char* fullPath) {
    FreeLanguageLibrary();
    if (!fullPath || (!strchr(fullPath, '\\') && !strchr(fullPath, '/'))) return false;
    language_ = LoadLibraryExA(fullPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return language_ != nullptr;
}

void ResourceChain::FreeLanguageLibrary() {
    if (language_) FreeLibrary(language_);
    language_ = nullptr;
}

std::string ResourceChain::String(UINT id) const {
    std::string text;
    if (LoadText(language_, id, text)) return text;
    return OwnString(id);
}

std::string ResourceChain::OwnString(UINT id) const {
    std::string text;
    LoadText(OwnModule(), id, text);
    return text;
}

const DLGTEMPLATE* ResourceChain::DialogTemplate(UINT id) const {
    const DLGTEMPLATE* found = LoadTemplate(language_, id);
    return found ? found : LoadTemplate(OwnModule(), id);
}

std::string ModulePath(HMODULE module) {
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    return std::string(path, length);
}

std::string ModuleDirectory(HMODULE module) {
    std::string path = ModulePath(module);
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace wincore
