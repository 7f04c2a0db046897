#pragma once
// The About box: "Orvanta", "Version" followed by the product version and
// the legal notice, both read from the version block of the module the
// dialog came from (the language library's when it supplies the dialog).
#include <windows.h>

#include <memory>
#include <vector>

#include "owl_controls.h"
#include "owl_dialog.h"

namespace vezlo {

// The version block of a module's file and its string values in the first
// translation.
class ProjectRCVersion {
public:
    explicit ProjectRCVersion(HMODULE module);
    virtual ~ProjectRCVersion() = default;

    // Point `text` at the value (valid while this object lives); false when
    // the block or the value is missing.
    bool ProductVersion(const char*& text) const;
    bool LegalCopyright(const char*& text) const;

private:
    bool Value(const char* name, const char*& text) const;

    DWORD translation = 0;   // language in the high 16 bits, code page in the low
    std::vector<char> data;  // the whole block; empty when unavailable
};

class AboutDialog : public owl::TDialog {
public:
    explicit AboutDialog(HWND parent);

protected:
    void SetupWindow() override;

private:
    std::unique_ptr<owl::TStatic> version_, copyright_, extra_;  // 1301, 1302, 1303
};

}  // namespace vezlo
