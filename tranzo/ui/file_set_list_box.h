#pragma once
// The conversion pages' file lists: owner-drawn list boxes whose line i
// stands for file set i of the owning page. A set without input files is
// drawn grey and cannot stay selected (a posted LB_SETSEL takes the
// selection off again), so only sets with inputs go to a conversion.
//
// Each class asks its owner window (the list's owner, else its parent)
// through a small interface for the names of set i; an index outside the
// page's array counts as a set without names.
#include <string>

#include "afx_controls.h"
#include "raw_file_sets.h"

// The page of CMyListBox1 (raw to RINEX).
class RawFileSetOwner {
public:
    // Set `index`, or null when there is none.
    virtual const BvnRinFilesData* RawFileSetAt(int index) const = 0;

protected:
    ~RawFileSetOwner() = default;
};

// The page of CMyListBox2 (RINEX to raw): the four RINEX input names.
class RinexFileSetOwner {
public:
    // False when there is no set `index`.
    virtual bool RinexInputNamesAt(int index, std::string names[4]) const = 0;

protected:
    ~RinexFileSetOwner() = default;
};

// The pages of CMyListBox3 and CMyListBox4 (handheld formats): the item's
// four input and four output names.
class HandheldFileSetOwner {
public:
    // False when there is no item `index`.
    virtual bool HandheldNamesAt(int index, std::string inputs[4], std::string outputs[4]) const = 0;

protected:
    ~HandheldFileSetOwner() = default;
};

// What the four classes share: drawing, height and case-insensitive order.
class FileSetListBox : public CListBox {
public:
    // Colours of an incomplete set's text and of a selected line's background.
    FileSetListBox(COLORREF greyText, COLORREF selectionBackground)
        : greyText_(greyText), selectionBackground_(selectionBackground) {}

    void DrawItem(const DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    // Negative, 0 or positive as the two lines' texts compare, case ignored.
    virtual int CompareItem(const COMPAREITEMSTRUCT* item);

    COLORREF GreyText() const { return greyText_; }
    COLORREF SelectionBackground() const { return selectionBackground_; }

protected:
    // True when item `index` names none of the inputs (or outputs) the class looks at.
    virtual bool IsIncomplete(int index) const = 0;

private:
    COLORREF greyText_;
    COLORREF selectionBackground_;
};

// Raw-to-RINEX page: incomplete without B-, E- and S-File.
class CMyListBox1 : public FileSetListBox {
public:
    CMyListBox1() : FileSetListBox(RGB(80, 80, 80), RGB(0, 0, 80)) {}

protected:
    bool IsIncomplete(int index) const override;
};

// RINEX-to-raw page: incomplete without any of the four RINEX inputs.
class CMyListBox2 : public FileSetListBox {
public:
    CMyListBox2() : FileSetListBox(RGB(128, 128, 128), RGB(0, 0, 128)) {}

protected:
    bool IsIncomplete(int index) const override;
};

// Handheld format to RINEX: incomplete without any output name.
class CMyListBox3 : public FileSetListBox {
public:
    CMyListBox3() : FileSetListBox(RGB(128, 128, 128), RGB(0, 0, 128)) {}

protected:
    bool IsIncomplete(int index) const override;
};

// RINEX to handheld format: incomplete without any input name.
class CMyListBox4 : public FileSetListBox {
public:
    CMyListBox4() : FileSetListBox(RGB(128, 128, 128), RGB(0, 0, 128)) {}

protected:
    bool IsIncomplete(int index) const override;
};
