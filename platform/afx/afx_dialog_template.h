#pragma once
// CDialogTemplate: a dialog template copied into memory, whose font can be
// read and replaced, as the class library's class of that name. The
// property sheet uses it to give its pages the sheet's own font.
//
// Both layouts are read: DLGTEMPLATE and DLGTEMPLATEEX (dialog units, the
// items DWORD-aligned after the header).
#include <windows.h>

#include <string>
#include <vector>

class CDialogTemplate {
public:
    // A copy of `dialogTemplate`; empty when it is null or cannot be read.
    explicit CDialogTemplate(const DLGTEMPLATE* dialogTemplate = nullptr);

    bool IsEmpty() const { return bytes_.empty(); }
    // The copy, valid while this object lives and is not changed; null
    // when empty.
    const DLGTEMPLATE* Template() const;

    // The template's font face and point size; false when it names none.
    bool GetFont(std::string& face, WORD& points) const;
    // Gives the template `face` at `points`, in normal weight, upright
    // (an extended template's own weight and italic go); its items stay as
    // they are. False when the template is empty.
    bool SetFont(const char* face, WORD points);

private:
    // Byte offsets into bytes_ of the parts of the header.
    struct Layout {
        bool extended = false;
        size_t styleOffset = 0;
        size_t fontOffset = 0;   // where the font fields begin (or would)
        size_t faceOffset = 0;   // the face name, when the template has a font
        size_t itemsOffset = 0;  // the first item
        size_t end = 0;          // one past the last item
        bool hasFont = false;
    };
    static bool Read(const BYTE* bytes, Layout& layout);
    DWORD Style() const;

    std::vector<BYTE> bytes_;
    Layout layout_;
};
