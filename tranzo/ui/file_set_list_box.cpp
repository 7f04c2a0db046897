/*
 * The list boxes draw each line in one of two states and judge it afresh from the owner page at
 * every paint, keeping no state of their own about the sets. DrawItem asks the class's
 * IsIncomplete, which casts the owner window to the page interface it needs, fetches the names of
 * set `index` and tests them. An owner without that interface, or an index without a set, counts
 * as incomplete, so a line with no data behind it is drawn grey and loses its selection.
 */
#include "file_set_list_box.h"

#include "gdi_objects.h"
#include "list_lines.h"
#include "path_names.h"

namespace {
// With `trimLeft` a name made of blanks counts as empty; without it such a name counts as present.
// CMyListBox2 trims, CMyListBox3 and CMyListBox4 do not.
bool AllEmpty(const std::string names[4], bool trimLeft) {
    for (int i = 0; i < 4; ++i)
        if (!(trimLeft ? TrimLeftBlanks(names[i]) : names[i]).empty()) return false;
    return true;
}

// Restores a device context's text and background colours at the end.
class ColourScope {
public:
    // SetTextColor and SetBkColor return the colour they replace, so the initializers both set the
    // new colours and save the old ones.
    ColourScope(HDC dc, COLORREF text, COLORREF background)
        : dc_(dc), text_(SetTextColor(dc, text)), background_(SetBkColor(dc, background)) {}
    ~ColourScope() {
        SetTextColor(dc_, text_);
        SetBkColor(dc_, background_);
    }
    ColourScope(const ColourScope&) = delete;
    ColourScope& operator=(const ColourScope&) = delete;

private:
    HDC dc_;
    COLORREF text_;
    COLORREF background_;
};
}  // namespace

void FileSetListBox::DrawItem(const DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    const RECT& rect = item->rcItem;
    // An item number of -1 means the list is empty; there is no text to fetch, and just the focus
    // frame may be due.
    if (item->itemID == static_cast<UINT>(-1)) {
        if (item->itemState & ODS_FOCUS) DrawFocusRect(dc, &rect);
        return;
    }
    const int index = static_cast<int>(item->itemID);
    const bool incomplete = IsIncomplete(index);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    CString text;
    GetText(index, text);

    const COLORREF window = GetSysColor(COLOR_WINDOW);
    COLORREF foreground = incomplete ? greyText_ : RGB(0, 0, 0);
    COLORREF background = window;
    // A selected but incomplete line keeps the grey text on the window colour, so it does not look
    // selected even before the posted message takes effect.
    if (selected && !incomplete) {
        foreground = window;
        background = selectionBackground_;
    }
    {
        ColourScope colours(dc, foreground, background);
        // ETO_OPAQUE fills the whole line with the background colour, which also wipes what an
        // earlier paint left there.
        ExtTextOutA(dc, rect.left + 1, rect.top + 1, ETO_CLIPPED | ETO_OPAQUE, &rect, text,
                    static_cast<UINT>(text.GetLength()), nullptr);
    }
    // The frame is drawn after the text, since the opaque fill would cover it.
    if (item->itemState & ODS_FOCUS) DrawFocusRect(dc, &rect);
    // Taken off once the message is handled, whichever way it was selected.
    if (selected && incomplete) PostMessage(LB_SETSEL, FALSE, index);
}

void FileSetListBox::MeasureItem(MEASUREITEMSTRUCT* item) { item->itemHeight = ListLineHeight(*this); }

int FileSetListBox::CompareItem(const COMPAREITEMSTRUCT* item) { return CompareListLines(*this, item); }

bool CMyListBox1::IsIncomplete(int index) const {
    const auto* owner = dynamic_cast<const RawFileSetOwner*>(GetOwner());
    const BvnRinFilesData* set = owner ? owner->RawFileSetAt(index) : nullptr;
    return !set || set->LacksRawInput();
}

bool CMyListBox2::IsIncomplete(int index) const {
    const auto* owner = dynamic_cast<const RinexFileSetOwner*>(GetOwner());
    std::string names[4];
    if (!owner || !owner->RinexInputNamesAt(index, names)) return true;
    return AllEmpty(names, true);
}

bool CMyListBox3::IsIncomplete(int index) const {
    const auto* owner = dynamic_cast<const HandheldFileSetOwner*>(GetOwner());
    std::string inputs[4], outputs[4];
    if (!owner || !owner->HandheldNamesAt(index, inputs, outputs)) return true;
    return AllEmpty(outputs, false);
}

bool CMyListBox4::IsIncomplete(int index) const {
    const auto* owner = dynamic_cast<const HandheldFileSetOwner*>(GetOwner());
    std::string inputs[4], outputs[4];
    if (!owner || !owner->HandheldNamesAt(index, inputs, outputs)) return true;
    return AllEmpty(inputs, false);
}
