/*
 * Edits the open project's sites through three copies: the stored site in TheProject, working_ for
 * the site at edited_, and buffer_ with the texts the controls show. Field input goes from the
 * controls to buffer_ and then to a record; it reaches the project only after the name check in
 * Add, Replace, Select or a selection change. Outlines bypass the fields and live in working_.
 * List rows and project sites share one index, so both must be changed together. siteEditFlags_
 * gathers unsaved edits until a site is loaded, added or replaced.
 */
#include "site_editor_dialog.h"

#include <cstdio>
#include <cstring>

#include "dialog_help.h"
#include "field_note.h"
#include "map_picker_dialog.h"
#include "message_box.h"
#include "numeric_edit_fields.h"
#include "planner_dialogs.h"
#include "resource_text.h"
#include "seams.h"
#include "site_editor_rules.h"
#include "site_list.h"
#include "text_helpers.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

namespace vezlo {
namespace {

// At this limit the highest index Add can produce is 31999, which still fits the int16_t that CmOk
// casts the index to (maximum 32767).
constexpr int kMaxSites = 32000;  // Add refuses from this many sites on
constexpr COLORREF kSelectedBackground = RGB(0, 0, 80);
constexpr COLORREF kSelectedText = RGB(255, 255, 255);
constexpr COLORREF kObstructionMark = RGB(0, 255, 0);
constexpr int kHemisphereLimit = 2;  // combo text: one letter

static_assert(kLatitudeDegreesField.id == IDC_SITE_LAT_DEGREES && kLongitudeDegreesField.id == IDC_SITE_LON_DEGREES &&
                  kAltitudeField.id == IDC_SITE_ALTITUDE && kTimeOffsetField.id == IDC_SITE_TIME_OFFSET,
              "the numeric fields are the dialog's controls");
// ReadText cuts at the size of the buffer's array, so an edit limit larger than that would let the
// user type characters that are then lost.
static_assert(kLatitudeDegreesField.textLimit == sizeof SiteDialogBuf::latitudeDegrees &&
                  kLongitudeDegreesField.textLimit == sizeof SiteDialogBuf::longitudeDegrees &&
                  kAltitudeField.textLimit == sizeof SiteDialogBuf::altitude &&
                  kTimeOffsetField.textLimit == sizeof SiteDialogBuf::timeOffset,
              "the fields fill the buffer's texts");

// AddDialogHelp gets no count, so the zero row must stay last. A new control needs its own row
// here.
const owl::THelpContext kHelpContexts[] = {
    {HELP_SITE_EDITOR, 0, IDOK},
    {HELP_SITE_EDITOR, 0, IDCANCEL},
    {HELP_SITE_EDITOR, 0, IDC_HELP_BUTTON},
    {HELP_SITE_EDITOR, 0, IDC_SITE_OBSTRUCT},
    {HELP_SITE_EDITOR, 0, IDC_SITE_MAP},
    {HELP_SITE_EDITOR, 0, IDC_SITE_ADD},
    {HELP_SITE_EDITOR, 0, IDC_SITE_COPY},
    {HELP_SITE_EDITOR, 0, IDC_SITE_PASTE},
    {HELP_SITE_EDITOR, 0, IDC_SITE_REPLACE},
    {HELP_SITE_EDITOR, 0, IDC_SITE_DELETE},
    {HELP_SITE_EDITOR, 0, IDC_SITE_LIST},
    {HELP_SITE_EDITOR, 0, IDC_SITE_NAME},
    {HELP_SITE_EDITOR, 0, IDC_SITE_DESCRIPTION},
    {HELP_SITE_EDITOR, 0, IDC_SITE_LAT_DEGREES},
    {HELP_SITE_EDITOR, 0, IDC_SITE_LAT_MINUTES},
    {HELP_SITE_EDITOR, 0, IDC_SITE_LAT_SECONDS},
    {HELP_SITE_EDITOR, 0, IDC_SITE_LAT_HUNDREDTHS},
    {HELP_SITE_EDITOR, 0, IDC_SITE_LON_DEGREES},
    {HELP_SITE_EDITOR, 0, IDC_SITE_LON_MINUTES},
    {HELP_SITE_EDITOR, 0, IDC_SITE_LON_SECONDS},
    {HELP_SITE_EDITOR, 0, IDC_SITE_LON_HUNDREDTHS},
    {HELP_SITE_EDITOR, 0, IDC_SITE_EAST_WEST},
    {HELP_SITE_EDITOR, 0, IDC_SITE_NORTH_SOUTH},
    {HELP_SITE_EDITOR, 0, IDC_SITE_TIME_OFFSET},
    {HELP_SITE_EDITOR, 0, IDC_SITE_ALTITUDE},
    {0, 0, 0},
};

// Lives outside the dialog, so a site copied in one Site Editor can be pasted in the next one.
std::unique_ptr<SiteInfo> g_clipboard;

// A text of the string table (copied: the loader's buffer is shared).
std::string Text(int id) { return LoadResourceText(id); }

// Text `id` with both of its %s (or its one %s) filled with `argument`.
std::string Filled(int id, const std::string& argument) {
    // Each %s is replaced, so the size is more than enough: a 20-character format with two %s and
    // a 5-character name needs 20 - 4 + 10 + 1 = 27 bytes and gets 31. A format with one %s
    // ignores the second argument.
    std::string format = Text(id);
    std::vector<char> text(format.size() + 2 * argument.size() + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), argument.c_str(), argument.c_str());
    return text.data();
}

// N is deduced from the array itself, so the copy limit follows the buffer field when its size
// changes.
template <int N>
void ReadText(const owl::TControl& control, char (&field)[N]) {
    BoundedCopy(field, control.GetText().c_str(), N);
}

// Empties the box first because ShowBuffer runs many times per dialog; otherwise the entries would
// pile up. A selected value of -1 leaves the box with no selection. Without a window nothing
// happens.
void ShowChoice(owl::TComboBox& box, const ChoiceTransfer& choice) {
    HWND combo = box.GetHandle();
    if (!combo) return;
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const Node<AString>* node = choice.strings.HeadNode(); node; node = node->next) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(node->element.c_str()));
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(choice.selected), 0);
}

// Transfers only the selection; the strings in the buffer stay as they are. A missing window and
// CB_ERR both become -1.
void ReadChoice(const owl::TComboBox& box, ChoiceTransfer& choice) {
    int selected = box.GetHandle() ? static_cast<int>(SendMessageA(box.GetHandle(), CB_GETCURSEL, 0, 0)) : -1;
    choice.selected = selected >= 0 ? selected : -1;
}

// The mark and the name of one item, each in its own cell, clipped and
// opaque.
void DrawCell(HDC dc, const RECT& cell, const char* text, int length) {
    // ETO_OPAQUE fills the whole cell with the current background colour, so the row needs no
    // separate erasing, and ETO_CLIPPED keeps a long name inside its cell.
    ExtTextOutA(dc, cell.left + 1, cell.top + 1, ETO_CLIPPED | ETO_OPAQUE, &cell, text, static_cast<UINT>(length),
                nullptr);
}

}  // namespace

// The pointer stays the same across later copies, since CmCopy overwrites the object in place;
// DropSiteClipboard makes it dangle.
const SiteInfo* SiteClipboard() { return g_clipboard.get(); }
void DropSiteClipboard() { g_clipboard.reset(); }

// ---- the list

TSiteListBox::TSiteListBox(SiteDialog* dialog, int resourceId) : owl::TListBox(dialog, resourceId), siteDialog_(dialog) {}

// Windows sends item -1 for an empty list that has the focus; there is no row to draw then. All
// colours changed here are put back, because the device context belongs to the list box.
void TSiteListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;
    const int index = static_cast<int>(item.itemID);
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    COLORREF backBefore = 0, textBefore = 0;
    if (selected) {
        backBefore = SetBkColor(dc, kSelectedBackground);
        textBefore = SetTextColor(dc, kSelectedText);
    }
    // A blank is drawn for a site without outlines so that the mark cell is still painted and an
    // old "#" disappears.
    const char* mark = siteDialog_->HasObstructions(index) ? "#" : " ";
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    RECT markCell = item.rcItem;
    // The widest character of the font sets the cell width, so names start at the same column with
    // or without a mark.
    markCell.right = markCell.left + metrics.tmMaxCharWidth;
    RECT nameCell = item.rcItem;
    nameCell.left = markCell.right;

    // SetTextColor returns the colour in force, white on a selected row, and the name is drawn in
    // that colour again.
    COLORREF text = SetTextColor(dc, kObstructionMark);
    DrawCell(dc, markCell, mark, 1);
    SetTextColor(dc, text);
    std::string name = GetString(index);
    DrawCell(dc, nameCell, name.c_str(), static_cast<int>(name.size()));

    if (selected) {
        SetBkColor(dc, backBefore);
        SetTextColor(dc, textBefore);
    }
    // Comes last, as the opaque cells would paint over the focus rectangle.
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// ---- the dialog

const owl::TResponseTableBase& SiteDialog::Table() {
    using T = owl::TResponseTable<SiteDialog>;
    // Built on the first call and shared by all instances; messages not listed here go on to the
    // base dialog's table.
    static const T table(&owl::TDialog::Table(), {
        T::Command(IDC_HELP_BUTTON, &SiteDialog::CmHelp),
        T::Command(IDC_SITE_OBSTRUCT, &SiteDialog::CmObstruct),
        T::Command(IDC_SITE_MAP, &SiteDialog::CmMap),
        T::Command(IDC_SITE_ADD, &SiteDialog::CmAdd),
        T::Command(IDC_SITE_COPY, &SiteDialog::CmCopy),
        T::Command(IDC_SITE_PASTE, &SiteDialog::CmPaste),
        T::Notify(IDC_SITE_LIST, LBN_SELCHANGE, &SiteDialog::LbnSelChange),
        T::Command(IDC_SITE_REPLACE, &SiteDialog::CmReplace),
        T::Command(IDC_SITE_DELETE, &SiteDialog::CmDelete),
        T::Message(WM_DRAWITEM, &SiteDialog::EvDrawItem),
        T::Registered("CM_REDROW_AND_PAR", &SiteDialog::EvNormalizeLimits),
    });
    return table;
}

// working_ and buffer_ are declared before the controls, so they exist when the controls are
// built. The project must be open, because TheProject is used without a null check.
SiteDialog::SiteDialog(HWND parent)
    : owl::TDialog(parent, IDD_SITES),
      name_(this, IDC_SITE_NAME, sizeof buffer_.name),
      description_(this, IDC_SITE_DESCRIPTION, sizeof buffer_.description),
      latitudeDegrees_(MakeIntegerEdit(this, kLatitudeDegreesField)),
      latitudeMinutes_(MakeIntegerEdit(this, kLatitudeMinutesField)),
      latitudeSeconds_(MakeIntegerEdit(this, kLatitudeSecondsField)),
      latitudeHundredths_(MakeIntegerEdit(this, kLatitudeHundredthsField)),
      northSouth_(this, IDC_SITE_NORTH_SOUTH, kHemisphereLimit),
      longitudeDegrees_(MakeIntegerEdit(this, kLongitudeDegreesField)),
      longitudeMinutes_(MakeIntegerEdit(this, kLongitudeMinutesField)),
      longitudeSeconds_(MakeIntegerEdit(this, kLongitudeSecondsField)),
      longitudeHundredths_(MakeIntegerEdit(this, kLongitudeHundredthsField)),
      eastWest_(this, IDC_SITE_EAST_WEST, kHemisphereLimit),
      altitude_(MakeDecimalEdit(this, kAltitudeField)),
      timeOffset_(MakeDecimalEdit(this, kTimeOffsetField)),
      list_(this, IDC_SITE_LIST),
      paste_(this, IDC_SITE_PASTE) {
    const int count = TheProject->sites.Count();
    // Brings the stored index into range: with 5 sites, 7 becomes 4 and -3 becomes 0; with no
    // sites it is -1, and working_ keeps its default values.
    edited_ = count == 0 ? -1 : TheProject->currentSite;
    if (edited_ >= count) edited_ = count - 1;
    if (edited_ < 0 && count > 0) edited_ = 0;
    if (SiteInfo* current = ProjectSite(edited_)) working_ = *current;
    buffer_.FromSiteInfo(working_);
    for (const Node<SiteInfo>* node = TheProject->sites.HeadNode(); node; node = node->next) {
        buffer_.siteList.strings.Append(AString(SiteListName(node->element.name).c_str()));
    }
}

// The base call comes first because the steps after it need the controls' windows; ShowChoice, for
// one, does nothing without a handle.
void SiteDialog::SetupWindow() {
    owl::TDialog::SetupWindow();
    ShowBuffer();
    for (const Node<AString>* node = buffer_.siteList.strings.HeadNode(); node; node = node->next) {
        list_.AddString(node->element.c_str());
    }
    list_.SetSelIndex(edited_);
    // The clipboard may already be filled from an earlier dialog; if it is not, the first Copy
    // enables the button.
    if (!g_clipboard) EnableWindow(paste_.GetHandle(), FALSE);
    AddDialogHelp(Handle(), kHelpContexts);
}

// The help is removed while the window handle is still valid, before the base class cleans up.
void SiteDialog::CleanupWindow() {
    RemoveDialogHelp(Handle());
    owl::TDialog::CleanupWindow();
}

// Returns a pointer into the project's list, so changes through it alter the project at once. The
// lookup also moves the list's cursor, which CmDelete depends on. An index of -1 gives null, which
// lets callers handle an empty list.
SiteInfo* SiteDialog::ProjectSite(int index) const {
    if (index < 0 || index >= TheProject->sites.Count()) return nullptr;
    return TheProject->sites.At(index);
}

bool SiteDialog::HasObstructions(int index) const {
    // The edited row shows working_, so its mark follows outlines that are not yet stored.
    if (index == edited_ && index >= 0 && index < TheProject->sites.Count()) return working_.obstructions.Count() > 0;
    const SiteInfo* site = ProjectSite(index);
    return site && site->obstructions.Count() > 0;
}

// Changes only buffer_, not working_ or the project. The strings of the two hemisphere choices are
// kept.
void SiteDialog::ReadFields() {
    ReadText(name_, buffer_.name);
    ReadText(description_, buffer_.description);
    ReadText(*latitudeDegrees_, buffer_.latitudeDegrees);
    ReadText(*latitudeMinutes_, buffer_.latitudeMinutes);
    ReadText(*latitudeSeconds_, buffer_.latitudeSeconds);
    ReadText(*latitudeHundredths_, buffer_.latitudeHundredths);
    ReadChoice(northSouth_, buffer_.northSouth);
    ReadText(*longitudeDegrees_, buffer_.longitudeDegrees);
    ReadText(*longitudeMinutes_, buffer_.longitudeMinutes);
    ReadText(*longitudeSeconds_, buffer_.longitudeSeconds);
    ReadText(*longitudeHundredths_, buffer_.longitudeHundredths);
    ReadChoice(eastWest_, buffer_.eastWest);
    ReadText(*altitude_, buffer_.altitude);
    ReadText(*timeOffset_, buffer_.timeOffset);
}

// Overwrites whatever the user has typed, so a caller that wants to keep the input must run
// ReadFields first, as CmMap does through FieldRecord.
void SiteDialog::ShowBuffer() {
    name_.SetText(buffer_.name);
    description_.SetText(buffer_.description);
    latitudeDegrees_->SetText(buffer_.latitudeDegrees);
    latitudeMinutes_->SetText(buffer_.latitudeMinutes);
    latitudeSeconds_->SetText(buffer_.latitudeSeconds);
    latitudeHundredths_->SetText(buffer_.latitudeHundredths);
    ShowChoice(northSouth_, buffer_.northSouth);
    longitudeDegrees_->SetText(buffer_.longitudeDegrees);
    longitudeMinutes_->SetText(buffer_.longitudeMinutes);
    longitudeSeconds_->SetText(buffer_.longitudeSeconds);
    longitudeHundredths_->SetText(buffer_.longitudeHundredths);
    ShowChoice(eastWest_, buffer_.eastWest);
    altitude_->SetText(buffer_.altitude);
    timeOffset_->SetText(buffer_.timeOffset);
}

// Also refreshes buffer_ as a side effect. Outlines are not among the fields, so they have to be
// taken from working_.
SiteInfo SiteDialog::FieldRecord() {
    ReadFields();
    SiteInfo record;
    buffer_.ToSiteInfo(record);
    return record;
}

// Goes through the same SiteListName conversion as the rows, so the result can be compared with
// the list's strings.
std::string SiteDialog::NameFieldText() const { return SiteListName(name_.GetText().c_str()); }

std::vector<std::string> SiteDialog::ListNames() const {
    std::vector<std::string> names;
    for (int i = 0, count = list_.GetCount(); i < count; ++i) names.push_back(list_.GetString(i));
    return names;
}

void SiteDialog::ShowNameError(int textId) {
    std::string text = Text(textId);
    std::string caption = Text(IDS_ERROR);
    wincore::MessageBoxSeam(Handle(), text.c_str(), caption.c_str(), MB_ICONINFORMATION);
}

// Shows the error itself; the callers then move the focus to the name. Unlike the check in CmAdd,
// this one is given the index of the edited row.
bool SiteDialog::IsNameValid(const std::string& name) {
    switch (CheckEditedSiteName(ListNames(), edited_, name)) {
    case SiteNameCheck::kBlank:
        ShowNameError(IDS_BAD_SITE_NAME);
        return false;
    case SiteNameCheck::kTaken:
        ShowNameError(IDS_SITE_EXISTS);
        return false;
    case SiteNameCheck::kValid:
        break;
    }
    return true;
}

// Uses the name in the list, which is the stored one, not a new name still being typed.
std::string SiteDialog::ChangedQuestion() const { return Filled(IDS_SITE_CHANGED, list_.GetString(edited_)); }

// Escape in the box counts as IDCANCEL. Callers treat that as staying with the current edits, and
// IDNO as going on without storing them.
int SiteDialog::AskToStore(const std::string& question) {
    std::string caption = Text(IDS_QUESTION);
    return wincore::MessageBoxSeam(Handle(), question.c_str(), caption.c_str(), MB_ICONQUESTION | MB_YESNOCANCEL);
}

// Copies record and outlines together. Does nothing when edited_ is -1, so callers append the site
// instead in that case.
void SiteDialog::StoreWorkingSite() {
    if (SiteInfo* stored = ProjectSite(edited_)) *stored = working_;
}

// A list box cannot change a string in place, so the row is deleted and inserted again at the same
// index. That loses the selection if it was on this row, so callers set it afterwards. For the
// first site of an empty list the delete finds nothing and the insert creates row 0.
void SiteDialog::ReplaceListName(const std::string& name) {
    list_.DeleteString(edited_);
    list_.InsertString(name.c_str(), edited_);
}

// Call it after edited_ has its new value. Unsaved edits in working_ and in the fields are
// discarded.
void SiteDialog::LoadEditedSite() {
    if (SiteInfo* stored = ProjectSite(edited_)) working_ = *stored;
    buffer_.FromSiteInfo(working_);
    ShowBuffer();
    siteEditFlags_ = 0;
}

void SiteDialog::RedrawItem(int index) {
    RECT item = {};
    // LB_ERR covers index -1, as when outlines are edited with no site in the list.
    if (SendMessageA(list_.GetHandle(), LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item)) != LB_ERR) {
        InvalidateRect(list_.GetHandle(), &item, TRUE);
    }
}

void SiteDialog::FocusName() { SetFocus(name_.GetHandle()); }

void SiteDialog::EnablePaste() { EnableWindow(paste_.GetHandle(), TRUE); }

LRESULT SiteDialog::EvDrawItem(WPARAM wParam, LPARAM lParam) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // WM_DRAWITEM carries the control's id in wParam; FALSE leaves other owner-drawn controls
    // unhandled.
    if (wParam != IDC_SITE_LIST || !item) return FALSE;
    list_.DrawItem(*item);
    return TRUE;
}

// The list box has already moved its selection when this arrives, so staying on the old site means
// setting the selection back. LB_SETCURSEL sends no LBN_SELCHANGE, so that does not call this
// method again.
void SiteDialog::LbnSelChange() {
    const int chosen = list_.GetCaretIndex();
    if (chosen == edited_) return;
    const SiteInfo* stored = ProjectSite(edited_);
    if (stored) {
        SiteInfo candidate = FieldRecord();
        // Adds to the bits set earlier by Obstruct, Map and Paste: outlines (0x08) plus a changed
        // position (0x20) give 0x28. Name and description have no bit and are compared separately.
        siteEditFlags_ |= FieldEditFlags(candidate, *stored);
        if (siteEditFlags_ != 0 || NameOrDescriptionDiffers(candidate, *stored)) {
            switch (AskToStore(ChangedQuestion())) {
            case IDCANCEL:
                list_.SetSelIndex(edited_);
                FocusName();
                return;
            case IDYES: {
                std::string name = NameFieldText();
                // Checked before anything is stored, so a bad name leaves both the project and
                // working_ untouched.
                if (!IsNameValid(name)) {
                    list_.SetSelIndex(edited_);
                    FocusName();
                    return;
                }
                // StoreWorkingSite and ReplaceListName both work on edited_, so they must run
                // before it moves to the chosen row.
                working_.CopyRecord(candidate);
                StoreWorkingSite();
                ReplaceListName(name);
                list_.SetSelIndex(chosen);
                TheProject->modified = 1;
                break;
            }
            // On No the edits are dropped when LoadEditedSite overwrites them below.
            default:
                break;
            }
        }
    }
    // This only queues a repaint, which happens once edited_ has moved on. The old row's mark then
    // comes from the project, so outlines rejected with No lose their "#".
    RedrawItem(edited_);
    edited_ = chosen;
    LoadEditedSite();
}

// Adds the fields as a new site at the end. The site edited until now keeps its stored values; the
// unsaved edits go only to the new one.
void SiteDialog::CmAdd() {
    if (list_.GetCount() >= kMaxSites) {
        char text[kResourceTextSize];
        // The temporary string from Text lives until snprintf returns, so its c_str stays valid
        // for the call.
        std::snprintf(text, sizeof text, Text(IDS_SITE_LIST_FULL).c_str(), kMaxSites);
        const std::string caption = Text(IDS_ERROR);
        wincore::MessageBoxSeam(Handle(), text, caption.c_str(), MB_ICONINFORMATION);
        return;
    }
    ReadFields();
    std::string name = SiteListName(buffer_.name);
    switch (CheckAddedSiteName(ListNames(), name)) {
    case SiteNameCheck::kBlank:
        ShowNameError(IDS_BAD_SITE_NAME);
        FocusName();
        return;
    case SiteNameCheck::kTaken:
        ShowNameError(IDS_SITE_EXISTS);
        FocusName();
        return;
    case SiteNameCheck::kValid:
        break;
    }
    SiteInfo record;
    buffer_.ToSiteInfo(record);
    working_.CopyRecord(record);
    // working_ is appended rather than record because the outlines are held there.
    TheProject->sites.Append(working_);
    list_.AddString(name.c_str());
    // Project and list both grow at the end, so with 3 sites before, the new one has index 3 in
    // each. A sorted list box would break this match.
    edited_ = list_.GetCount() - 1;
    list_.SetSelIndex(edited_);
    TheProject->modified = 1;
    siteEditFlags_ = 0;
}

// Stores the fields over the edited site without asking. With an empty list it acts as Add and
// creates site 0.
void SiteDialog::CmReplace() {
    SiteInfo record = FieldRecord();
    std::string name = NameFieldText();
    if (!IsNameValid(name)) {
        FocusName();
        return;
    }
    // Only after the name check, so a refused name leaves working_ as it was.
    working_.CopyRecord(record);
    if (edited_ == -1) {
        TheProject->sites.Append(working_);
        edited_ = 0;
    } else {
        StoreWorkingSite();
    }
    ReplaceListName(name);
    list_.SetSelIndex(edited_);
    TheProject->modified = 1;
    siteEditFlags_ = 0;
}

// Deletes at once, without a question.
void SiteDialog::CmDelete() {
    if (edited_ == -1) {
        const std::string text = Text(IDS_NO_SITE_TO_DELETE), caption = Text(IDS_ERROR);
        wincore::MessageBoxSeam(Handle(), text.c_str(), caption.c_str(), MB_ICONINFORMATION);
        return;
    }
    list_.DeleteString(edited_);
    if (ProjectSite(edited_)) TheProject->sites.RemoveCurrent();  // At leaves the cursor on it
    // The next site moves up into the index. If the last one was deleted the index steps back:
    // with 3 sites, deleting index 2 leaves 2 sites and edited_ becomes 1. Deleting the only site
    // gives -1.
    if (edited_ >= TheProject->sites.Count()) --edited_;
    if (edited_ == -1) {
        working_ = SiteInfo();
        buffer_.FromSiteInfo(working_);
        ShowBuffer();
        // With no stored site to compare against, CmOk goes by the flags alone; setting them makes
        // Select offer to insert what is in the fields.
        siteEditFlags_ = kSiteChangedAll;
    } else {
        list_.SetSelIndex(edited_);
        // The fields follow the selection to the site now edited.
        LoadEditedSite();
    }
    TheProject->modified = 1;
}

// Takes the fields as they read now, stored or not, and the outlines from working_. The project is
// not touched.
void SiteDialog::CmCopy() {
    if (!g_clipboard) {
        g_clipboard.reset(new SiteInfo());
        EnablePaste();
    }
    ReadFields();
    buffer_.ToSiteInfo(*g_clipboard);
    g_clipboard->obstructions = working_.obstructions;
}

// Replaces the whole working site, name and outlines included, but not the stored one. The flags
// make Select or a selection change ask before the pasted data is stored or lost.
void SiteDialog::CmPaste() {
    if (!g_clipboard) return;
    working_ = *g_clipboard;
    buffer_.FromSiteInfo(working_);
    ShowBuffer();
    siteEditFlags_ |= kSiteChangedAll;
}

void SiteDialog::CmObstruct() {
    // The obstruction editor works on a copy, so leaving it without OK keeps the outlines in
    // working_ unchanged.
    AList<Obstruction> outlines(working_.obstructions);
    if (CurrentPlannerDialogs().RunObstructions(Handle(), outlines) != IDOK) return;
    working_.obstructions = outlines;
    siteEditFlags_ |= kSiteChangedObstructions;
    RedrawItem(edited_);
}

// Starts the map at the position in the fields, even if it is not stored yet. FieldRecord also
// brings buffer_ up to date, so ShowBuffer at the end does not undo typed text.
void SiteDialog::CmMap() {
    SiteInfo record = FieldRecord();
    double latitude = record.latitude;
    double longitude = record.longitude;
    std::string name = edited_ >= 0 ? list_.GetString(edited_) : std::string();
    MapDialog map(Handle(), name.c_str(), &latitude, &longitude);
    if (map.Execute() != IDOK) return;
    // A temporary buffer turns the two picked values into field texts and hemisphere choices; its
    // blank name and zero altitude and offset are not copied over.
    SiteDialogBuf picked(SiteInfo(latitude, longitude, 0.0, "", "", 0.0f));
    std::memcpy(buffer_.latitudeDegrees, picked.latitudeDegrees, sizeof picked.latitudeDegrees);
    std::memcpy(buffer_.latitudeMinutes, picked.latitudeMinutes, sizeof picked.latitudeMinutes);
    std::memcpy(buffer_.latitudeSeconds, picked.latitudeSeconds, sizeof picked.latitudeSeconds);
    std::memcpy(buffer_.latitudeHundredths, picked.latitudeHundredths, sizeof picked.latitudeHundredths);
    std::memcpy(buffer_.longitudeDegrees, picked.longitudeDegrees, sizeof picked.longitudeDegrees);
    std::memcpy(buffer_.longitudeMinutes, picked.longitudeMinutes, sizeof picked.longitudeMinutes);
    std::memcpy(buffer_.longitudeSeconds, picked.longitudeSeconds, sizeof picked.longitudeSeconds);
    std::memcpy(buffer_.longitudeHundredths, picked.longitudeHundredths, sizeof picked.longitudeHundredths);
    buffer_.northSouth = picked.northSouth;
    buffer_.eastWest = picked.eastWest;
    // Name, description, altitude and offset keep what the fields hold.
    ShowBuffer();
    siteEditFlags_ |= kSiteChangedPosition;
}

// Makes the edited site the current one, first offering to store unsaved edits. Cancel or a
// refused name keeps the dialog open.
void SiteDialog::CmOk() {
    SiteInfo candidate = FieldRecord();
    std::string question;
    bool changed = false;
    const SiteInfo* stored = ProjectSite(edited_);
    if (!stored) {
        // There is no list entry to name here, so the question uses the name in the field.
        question = Filled(IDS_INSERT_SITE, name_.GetText());
    } else {
        question = ChangedQuestion();
        siteEditFlags_ |= FieldEditFlags(candidate, *stored);
        changed = NameOrDescriptionDiffers(candidate, *stored);
    }
    if (siteEditFlags_ != 0 || changed) {
        switch (AskToStore(question)) {
        case IDCANCEL:
            return;
        case IDYES:
            TheProject->modified = 1;
            if (!IsNameValid(NameFieldText())) {
                FocusName();
                return;
            }
            working_.CopyRecord(candidate);
            if (!stored) {
                // No stored site means the list was empty, so the appended site has index 0. The
                // list box is not updated, since the dialog is about to close.
                TheProject->sites.Append(working_);
                edited_ = 0;
            } else {
                StoreWorkingSite();
            }
            break;
        // On No the edits are dropped, but the site is still made current with its stored values.
        default:
            break;
        }
    }
    TheProject->currentSite = static_cast<int16_t>(edited_);
    // Looked up again because stored is still null when the site has just been appended. With no
    // site the current index is -1 and the name is empty.
    const SiteInfo* current = ProjectSite(edited_);
    BoundedCopy(TheProject->currentSiteName, current ? current->name : "", sizeof TheProject->currentSiteName);
    End(IDOK);
}

void SiteDialog::CmHelp() { ShowDialogHelp(Handle(), HELP_SITE_EDITOR); }

// Clears the parts below the degrees when an angle stands at its limit: latitude 90 with 30
// minutes gets its minutes zeroed. Latitude is handled first, so the note goes to its field if
// both angles change.
LRESULT SiteDialog::EvNormalizeLimits(WPARAM, LPARAM) {
    myTEdit* firstZeroed = nullptr;  // where the note on the limit goes
    struct Angle {
        myTEdit* fields[4];
        int limit;
    } angles[] = {
        {{latitudeDegrees_.get(), latitudeMinutes_.get(), latitudeSeconds_.get(), latitudeHundredths_.get()}, 90},
        {{longitudeDegrees_.get(), longitudeMinutes_.get(), longitudeSeconds_.get(), longitudeHundredths_.get()}, 180},
    };
    for (Angle& angle : angles) {
        AngleFieldTexts texts{angle.fields[0]->GetText(), angle.fields[1]->GetText(), angle.fields[2]->GetText(),
                              angle.fields[3]->GetText()};
        if (!ZeroFieldsAtLimit(texts, angle.limit)) continue;
        const std::string* after[] = {&texts.minutes, &texts.seconds, &texts.hundredths};
        for (int i = 0; i < 3; ++i) {
            myTEdit& field = *angle.fields[i + 1];
            // Fields that already hold the right text are left alone, so an angle already in order
            // causes neither a beep nor a note.
            if (field.GetText() == *after[i]) continue;
            field.SetText(*after[i]);
            if (!firstZeroed) firstZeroed = &field;
        }
    }
    // One beep and one note cover all the changed fields.
    if (firstZeroed) {
        wincore::Beep(MB_ICONWARNING);
        wincore::ShowFieldNote(firstZeroed->GetHandle(), Text(IDS_DEGREES_AT_LIMIT));
    }
    return 1;
}

}  // namespace vezlo
