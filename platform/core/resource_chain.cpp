/*
 * Finds resources in a language library loaded as data, or else in the module itself. Strings are
 * tried in one and then the other; other types go through Holder, which probes for the resource
 * before the real load. The choice is made per id, so a library may translate just a part. The
 * free functions at the end work out module paths.
 */
#include "resource_chain.h"

namespace wincore {
namespace {
constexpr int kTextBuffer = 1024;

bool LoadText(HMODULE module, UINT id, std::string& out) {
    // LoadStringA would take a null module as the executable, so a chain without a language
    // library has to miss here.
    if (!module) return false;
    char buffer[kTextBuffer] = {};
    int length = LoadStringA(module, id, buffer, kTextBuffer);
    // An empty string counts as missing, so String then falls back to the module's own text.
    if (length <= 0) return false;
    out.assign(buffer, static_cast<size_t>(length));
    return true;
}

}  // namespace

bool ResourceChain::LoadLanguageLibrary(const char* fullPath) {
    // Freed before the path is checked: a refused or failed load leaves the chain on its own
    // resources, and pointers into the old library end here.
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
    return static_cast<const DLGTEMPLATE*>(Data(id, reinterpret_cast<LPCSTR>(RT_DIALOG)));
}

HMODULE ResourceChain::Holder(UINT id, LPCSTR type) const {
    if (language_ && FindResourceA(language_, MAKEINTRESOURCEA(id), type)) return language_;
    // Returned without a probe, so the caller's own load still has to cope with a missing
    // resource.
    return OwnModule();
}

const void* ResourceChain::Data(UINT id, LPCSTR type, DWORD* size) const {
    HMODULE module = Holder(id, type);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (size) *size = loaded ? SizeofResource(module, found) : 0;
    return loaded ? LockResource(loaded) : nullptr;
}

HMENU ResourceChain::Menu(UINT id) const {
    return LoadMenuA(Holder(id, reinterpret_cast<LPCSTR>(RT_MENU)), MAKEINTRESOURCEA(id));
}

HACCEL ResourceChain::Accelerators(UINT id) const {
    return LoadAcceleratorsA(Holder(id, reinterpret_cast<LPCSTR>(RT_ACCELERATOR)), MAKEINTRESOURCEA(id));
}

HBITMAP ResourceChain::Bitmap(UINT id) const {
    return static_cast<HBITMAP>(LoadImageA(Holder(id, reinterpret_cast<LPCSTR>(RT_BITMAP)), MAKEINTRESOURCEA(id),
                                           IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

HICON ResourceChain::Icon(UINT id) const {
    // LoadIconA gives a shared icon, which the caller must not destroy, unlike the one from
    // IconOfSize.
    return LoadIconA(Holder(id, reinterpret_cast<LPCSTR>(RT_GROUP_ICON)), MAKEINTRESOURCEA(id));
}

HICON ResourceChain::IconOfSize(UINT id, int size) const {
    return static_cast<HICON>(LoadImageA(Holder(id, reinterpret_cast<LPCSTR>(RT_GROUP_ICON)), MAKEINTRESOURCEA(id),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

std::string ModulePath(HMODULE module) {
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    // A path that was cut returns the buffer size, so a length of MAX_PATH means truncation.
    if (length == 0 || length >= MAX_PATH) return std::string();
    return std::string(path, length);
}

std::string ModuleDirectory(HMODULE module) {
    std::string path = ModulePath(module);
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LanguageLibraryPath(const std::string& modulePath) {
    size_t slash = modulePath.find_last_of('\\');
    if (slash == std::string::npos) return std::string();
    std::string directory = modulePath.substr(0, slash);
    // The name keeps its leading backslash, so the parts join without a separator, and dots in
    // directories are not touched: C:\My.Dir\APP gives C:\My.Dir\APPLang.DLL.
    std::string name = modulePath.substr(slash);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return directory + name + "Lang" + ".DLL";
}

}  // namespace wincore
