#include "about_dialog.h"

#include <cstdio>

#include "window_placement.h"
#include "owl_application.h"
#include "vezlo_ids.h"

namespace vezlo {
namespace {
constexpr int kStaticLimit = 255;
constexpr int kNameSize = 256;
}  // namespace

ProjectRCVersion::ProjectRCVersion(HMODULE module) {
    char name[kNameSize] = {};
    if (GetModuleFileNameA(module, name, kNameSize - 1) == 0) return;
    OemToCharA(name, name);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(name, &handle);
    if (size == 0) return;
    data.resize(size);
    if (!GetFileVersionInfoA(name, 0, size, data.data())) {
        data.clear();
        return;
    }
    void* table = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", &table, &length) || length < sizeof(DWORD)) {
        data.clear();
        return;
    }
    // The table holds the code page in the high half and the language in
    // the low one; the string path wants the language first.
    DWORD entry = *static_cast<const DWORD*>(table);
    translation = (entry << 16) | (entry >> 16);
}

bool ProjectRCVersion::Value(const char* valueName, const char*& text) const {
    if (data.empty()) return false;
    char path[128];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%08lx\\%s", static_cast<unsigned long>(translation), valueName);
    void* value = nullptr;
    UINT length = 0;
    // VerQueryValueA only reads the block; the cast serves its signature.
    if (!VerQueryValueA(const_cast<char*>(data.data()), path, &value, &length) || !value) return false;
    text = static_cast<const char*>(value);
    return true;
}

bool ProjectRCVersion::ProductVersion(const char*& text) const { return Value("ProductVersion", text); }
bool ProjectRCVersion::LegalCopyright(const char*& text) const { return Value("LegalCopyright", text); }

AboutDialog::AboutDialog(HWND parent) : owl::TDialog(parent, IDD_ABOUT) {
    version_ = std::make_unique<owl::TStatic>(this, IDC_ABOUT_VERSION, kStaticLimit);
    copyright_ = std::make_unique<owl::TStatic>(this, IDC_ABOUT_COPYRIGHT, kStaticLimit);
    extra_ = std::make_unique<owl::TStatic>(this, IDC_ABOUT_EXTRA, kStaticLimit);
}

void AboutDialog::SetupWindow() {
    owl::TDialog::SetupWindow();
    wincore::CentreOnOwner(GetHandle());
    // The module the template came from: the language library when it
    // holds the About box, else the program.
    HMODULE module = GetModuleHandleA(nullptr);
    owl::TApplication* app = owl::TApplication::Current();
    HMODULE language = app ? app->Resources().LanguageLibrary() : nullptr;
    if (language && FindResourceA(language, MAKEINTRESOURCEA(IDD_ABOUT), RT_DIALOG)) module = language;
    ProjectRCVersion version(module);
    const char* text = nullptr;
    if (version.ProductVersion(text)) {
        char line[kStaticLimit + 1];
        std::snprintf(line, sizeof line, "%s %s", version_->GetText().substr(0, 127).c_str(), text);
        version_->SetText(line);
    }
    if (version.LegalCopyright(text)) copyright_->SetText(text);
    extra_->SetText("");
}

}  // namespace vezlo
