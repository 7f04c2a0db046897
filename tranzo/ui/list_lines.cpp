/*
 * Measures and compares the lines of a list box for pages that draw their own lists.
 */
#include "list_lines.h"

#include "gdi_objects.h"

UINT ListLineHeight(CListBox& list) {
    wincore::WindowContext context(list.m_hWnd);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(context.Dc(), &metrics);
    return static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading);
}

// An id of -1 marks a line not yet in the list, so its item data is read as the text; a line with
// neither counts as empty.
int CompareListLines(CListBox& list, const COMPAREITEMSTRUCT* item) {
    auto textOf = [&](UINT id, ULONG_PTR data) {
        CString text;
        if (id != static_cast<UINT>(-1) && static_cast<int>(id) < list.GetCount())
            list.GetText(static_cast<int>(id), text);
        else if (data)
            text = reinterpret_cast<const char*>(data);
        return text;
    };
    CString first = textOf(item->itemID1, item->itemData1);
    CString second = textOf(item->itemID2, item->itemData2);
    return lstrcmpiA(first, second);
}
