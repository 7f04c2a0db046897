#pragma once
// CMaskedFileNameEdit: an edit in which a receiver file name is changed only
// within the shape of its mask (EditMask: "&&&&A##\.###" for sessions,
// "alm##\.###", "ion##\.###"); fixed positions cannot be typed over and
// the caret never stands on them. Without a mask it is a plain edit. The
// characters a file name cannot hold are refused in either case.
//
// When the edit loses the focus it asks its parent with a WM_NOTIFY of
// code kMaskedEditKillFocus (MaskedEditKillFocusInfo) whether to accept
// and validate; a parent that leaves the record as it is lets it go.
#include <string>

#include "afx_controls.h"
#include "edit_mask.h"

constexpr UINT kMaskedEditKillFocus = 0x600;

struct MaskedEditKillFocusInfo {
    NMHDR header;
    int accept;    // 1; a parent clears it to keep the focus in the edit
    int validate;  // 1; a parent clears it to accept without Validate
    int caret;     // where the caret goes back to when refused (0)
};

class CMaskedFileNameEdit : public CEdit {
public:
    explicit CMaskedFileNameEdit(const char* mask = "");

    // New elements for `mask`, shown with the caret at the first input.
    void SetMask(const char* mask);
    std::string MaskText() const { return mask_.MaskText(); }
    // The input positions' characters, placeholders included.
    std::string InputText() const { return mask_.InputText(); }
    // Every position's character: the window text.
    std::string DisplayText() const { return mask_.DisplayText(); }
    // The first `keep` input characters followed by `text` (without its
    // placeholders unless `takePlaceholders`) fill the input positions;
    // false when a character was refused on the way.
    bool SetInput(const char* text, int keep, bool takePlaceholders);

    // True when every input position holds the placeholder.
    bool IsBlank() const { return mask_.IsBlank(); }

    bool InsertMode() const { return insertMode_ != 0; }
    void SetInsertMode(bool insert) { insertMode_ = insert ? 1 : 0; }

protected:
    // A refused key or character: the exclamation beep.
    virtual void BadInput();
    // Called on focus loss; TRUE accepts.
    virtual BOOL Validate() { return TRUE; }

    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PreSubclassWindow() override;

private:
    // The display text in the window; the caret at the next input position
    // from `caret` (when >= 0), scrolled into view.
    void Show(int caret);
    void Apply(const MaskEditResult& result);
    void Selection(int& s, int& e) const { GetSel(s, e); }
    BOOL OnKeyDown(UINT key, WPARAM wParam, LPARAM lParam);
    void OnKillFocus();

    EditMask mask_;
    int insertMode_ = 1;
    MaskSeparators separators_;
};
