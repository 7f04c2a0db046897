#pragma once
// TEdit: an edit control with a text limit and an optional validator that
// sees every typed character; a character the validator refuses is not
// entered and the beep seam sounds (MB_OK).
#include <memory>
#include <string>

#include "owl_control.h"
#include "owl_validator.h"

namespace owl {

class TEdit : public TControl {
public:
    // Bound to the dialog control `resourceId`. textLimit: the buffer size
    // of the text, terminator included (at most textLimit - 1 characters).
    TEdit(TWindow* parent, int resourceId, UINT textLimit);
    // A single-line edit of the program's own.
    TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLimit);

    // Takes ownership (null: no validator).
    void SetValidator(TValidator* validator) { validator_.reset(validator); }
    TValidator* GetValidator() const { return validator_.get(); }
    UINT GetTextLimit() const { return textLimit_; }

    // At most size - 1 characters into `buffer`, always terminated; the
    // number of characters copied.
    int GetText(char* buffer, int size) const;
    std::string GetText() const;
    void SetText(const char* text);

    static const TResponseTableBase& Table();

protected:
    const char* ClassName() const override { return "EDIT"; }
    const TResponseTableBase* ResponseTable() const override { return &Table(); }
    void SetupWindow() override;
    LRESULT EvChar(WPARAM wParam, LPARAM lParam);

private:
    UINT textLimit_;
    std::unique_ptr<TValidator> validator_;
};

}  // namespace owl
