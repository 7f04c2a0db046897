#pragma once
// SiteDialog, the "Site Editor": the modal editor of the open site list
// (TheProject), edited in place. It lists every site (a "#" marks those
// with obstruction outlines) and shows the fields of one site, the edited
// site; Add, Replace, Delete, Copy and Paste work on the list and the
// fields, Obstruct.. and Map.. open the obstruction editor and the map
// picker for the edited site, Select makes it the current site. The
// caller keeps a copy of the project and puts it back after IDCANCEL.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "numeric_edits.h"
#include "owl_controls.h"
#include "owl_dialog.h"
#include "site_dialog_buf.h"
#include "site_info.h"

namespace vezlo {

class SiteDialog;

// The owner-drawn list of site names: a green "#" before each site with
// outlines, the name beside it.
class TSiteListBox : public owl::TListBox {
public:
    TSiteListBox(SiteDialog* dialog, int resourceId);
    // WM_DRAWITEM of the list (nothing for item -1).
    void DrawItem(const DRAWITEMSTRUCT& item);

private:
    SiteDialog* siteDialog_;
};

class SiteDialog : public owl::TDialog {
public:
    // On TheProject (not null): the current site is the edited site.
    explicit SiteDialog(HWND parent);

    // True when 0 <= index < number of sites and that site has outlines: the
    // working site's for the edited index, the project's for the others.
    bool HasObstructions(int index) const;
    // The list index of the edited site, -1 when the list is empty.
    int EditedIndex() const { return edited_; }
    // Unsaved edits of the working site: 0x08 outlines, 0x20 position, 0x40
    // time offset.
    int SiteEditFlags() const { return siteEditFlags_; }
    const SiteInfo& WorkingSite() const { return working_; }

    static const owl::TResponseTableBase& Table();

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    // Select.
    void CmOk() override;
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }

private:
    // The fields into the buffer, and the buffer (not the list) into the
    // fields.
    void ReadFields();
    void ShowBuffer();
    // The record of the fields as they read now.
    SiteInfo FieldRecord();
    std::string NameFieldText() const;
    std::vector<std::string> ListNames() const;
    // Shows text 2009 or 2008 when the name fails; false then.
    bool IsNameValid(const std::string& name);
    void ShowNameError(int textId);
    // The question of Select and of a selection change for the edited site;
    // the answer (IDYES, IDNO, IDCANCEL).
    int AskToStore(const std::string& question);
    std::string ChangedQuestion() const;
    // The project's site at list index `index`, or null.
    SiteInfo* ProjectSite(int index) const;
    // The working site's record and a copy of its outlines into the
    // project's site at the edited index.
    void StoreWorkingSite();
    // The list string at the edited index replaced by `name`.
    void ReplaceListName(const std::string& name);
    // The working site, the buffer and the fields from the project's site
    // at the edited index; the edit flags cleared.
    void LoadEditedSite();
    void RedrawItem(int index);
    void FocusName();
    void EnablePaste();

    void CmObstruct();
    void CmMap();
    void CmAdd();
    void CmCopy();
    void CmPaste();
    void CmReplace();
    void CmDelete();
    void CmHelp();
    void LbnSelChange();
    LRESULT EvDrawItem(WPARAM wParam, LPARAM lParam);
    LRESULT EvNormalizeLimits(WPARAM wParam, LPARAM lParam);

    SiteDialogBuf buffer_;
    int edited_ = -1;
    SiteInfo working_;
    int siteEditFlags_ = 0;

    // In the order of the buffer's fields.
    owl::TEdit name_;
    owl::TEdit description_;
    std::unique_ptr<myTEdit> latitudeDegrees_;
    std::unique_ptr<myTEdit> latitudeMinutes_;
    std::unique_ptr<myTEdit> latitudeSeconds_;
    std::unique_ptr<myTEdit> latitudeHundredths_;
    owl::TComboBox northSouth_;
    std::unique_ptr<myTEdit> longitudeDegrees_;
    std::unique_ptr<myTEdit> longitudeMinutes_;
    std::unique_ptr<myTEdit> longitudeSeconds_;
    std::unique_ptr<myTEdit> longitudeHundredths_;
    owl::TComboBox eastWest_;
    std::unique_ptr<myTEditFloat> altitude_;
    std::unique_ptr<myTEditFloat> timeOffset_;
    TSiteListBox list_;
    owl::TButton paste_;
};

// The site clipboard of the program run (Copy and Paste of every Site
// Editor): null until the first Copy.
const SiteInfo* SiteClipboard();
// Empties it again, as at the start of the program.
void DropSiteClipboard();

}  // namespace vezlo
