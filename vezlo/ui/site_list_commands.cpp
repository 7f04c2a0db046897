// The document side of the MDI client: New, Open, Save and Save As of the
// one open site list, the save prompt that guards dropping a modified list,
// the Site and Obstruction Editors with their undo copies, the caption and
// the exit check that hands the settings back for storing.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "message_box.h"
#include "owl_application.h"
#include "path_helpers.h"
#include "planner_dialogs.h"
#include "planner_host.h"
#include "resource_text.h"
#include "text_helpers.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"
#include "wait_cursor.h"

namespace vezlo {
namespace {
constexpr int kCaptionSize = 20;  // message-box captions: at most 19 characters

std::string Caption(int id) {
    char caption[kCaptionSize];
    BoundedCopy(caption, LoadResourceText(id), sizeof caption);
    return caption;
}

// A text of the program's own string table, whatever the language library
// holds.
std::string OwnText(int id) {
    if (owl::TApplication* app = owl::TApplication::Current()) return app->Resources().OwnString(id);
    return LoadResourceText(id);
}

int ProbeQuietly(const char* path) {
    QuietFileErrorScope quiet;
    return ProbeSiteListFormat(path);
}

bool WriteQuietly(const project& list, const char* path) {
    QuietFileErrorScope quiet;
    return list.WriteSiteList(path);
}

// A box of string-table texts; both are copied before the box shows, as
// the texts share one buffer.
int ShowTextBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return wincore::MessageBoxSeam(owner, text.c_str(), caption.c_str(), type);
}

int ShowBox(HWND owner, int textId, int captionId, UINT type) {
    std::string text = LoadResourceText(textId);
    return ShowTextBox(owner, text, Caption(captionId), type);
}

// The site-list choices of the file dialogs: filter and default extension.
std::unique_ptr<owl::TOpenSaveDialog::TData> SiteListFileData(DWORD flags) {
    std::unique_ptr<owl::TOpenSaveDialog::TData> data(new owl::TOpenSaveDialog::TData);
    data->flags = flags;
    data->filter = LoadResourceText(IDS_SITE_LIST_FILTER);
    data->defaultExt = Caption(IDS_SITE_LIST_EXTENSION);
    return data;
}

SiteInfo* CurrentSite() { return TheProject ? TheProject->sites.At(TheProject->currentSite) : nullptr; }
}  // namespace

void VzMDIClient::UpdateCaption(const char* path) {
    char caption[kResourceTextSize + kPathSize];
    std::snprintf(caption, sizeof caption, LoadResourceText(IDS_TITLE_WITH_FILE), FileNameOnly(path));
    if (parent_) parent_->SetCaption(caption);
}

int VzMDIClient::QuerySaveSiteList() {
    if (!TheProject || !TheProject->modified) return 1;
    char text[kResourceTextSize + kPathSize];
    std::snprintf(text, sizeof text, LoadResourceText(IDS_SAVE_CHANGES), FileNameOnly(TheProject->fileName));
    std::string prompt = text;
    if (ProbeQuietly(TheProject->fileName) == 0) {
        prompt += "\n";
        prompt += LoadResourceText(IDS_OLD_LAYOUT);
    }
    int answer = ShowTextBox(GetHandle(), prompt, Caption(IDS_QUESTION), MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer == IDCANCEL) return 0;
    if (answer == IDNO) return 1;
    if (WriteQuietly(*TheProject, TheProject->fileName)) {
        TheProject->modified = 0;
        return 1;
    }
    ShowBox(GetHandle(), IDS_WRITE_FAILED, IDS_ERROR, MB_ICONWARNING);
    return 0;
}

void VzMDIClient::AdoptSiteList(project* list) {
    delete TheProject;
    TheProject = list;
    UpdateCaption(TheProject->fileName);
    ShowFullToolBar();
    SendMessage(WM_COMMAND, CM_CLOSE_ALL);
    UpdateSiteGadget();
    ChangeFlags = kChangedEverything;
    PostMessage(WM_COMMAND, CM_SITES);
}

void VzMDIClient::CmNewSiteList() {
    if (!QuerySaveSiteList()) return;
    AdoptSiteList(new project());
}

void VzMDIClient::CmOpenSiteList() {
    if (!QuerySaveSiteList()) return;
    fileData = SiteListFileData(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    if (owl::TOpenSaveDialog::Execute(GetHandle(), *fileData, owl::TOpenSaveDialog::Open) != IDOK) return;
    project* opened;
    {
        WaitCursor wait;
        // A path longer than the list's name field fails to load here
        // rather than being cut to a name of another file.
        opened = new project(fileData->fileName.c_str());
    }
    if (opened->loadFailed) {
        delete opened;
        ShowBox(GetHandle(), IDS_BAD_FORMAT, IDS_ERROR, MB_ICONWARNING);
        return;
    }
    AdoptSiteList(opened);
}

void VzMDIClient::CmSaveSiteList() {
    if (!TheProject) return;
    if (ProbeQuietly(TheProject->fileName) == 0 &&
        ShowBox(GetHandle(), IDS_OLD_LAYOUT, IDS_INFORMATION, MB_ICONWARNING | MB_OKCANCEL) == IDCANCEL) {
        return;
    }
    bool written;
    {
        WaitCursor wait;
        written = WriteQuietly(*TheProject, TheProject->fileName);
    }
    if (written) TheProject->modified = 0;
    else ShowTextBox(GetHandle(), OwnText(IDS_WRITE_FAILED), OwnText(IDS_ERROR).substr(0, kCaptionSize - 1), MB_ICONWARNING);
}

void VzMDIClient::CmSaveSiteListAs() {
    if (!TheProject) return;
    fileData = SiteListFileData(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    for (;;) {
        if (owl::TOpenSaveDialog::Execute(GetHandle(), *fileData, owl::TOpenSaveDialog::Save) != IDOK) return;
        const char* chosen = fileData->fileName.c_str();
        if (lstrcmpiA(chosen, TheProject->fileName) != 0) break;
        if (ProbeQuietly(chosen) != 0) break;
        if (ShowBox(GetHandle(), IDS_OLD_LAYOUT, IDS_INFORMATION, MB_ICONWARNING | MB_OKCANCEL) == IDOK) {
            break;
        }
    }
    const std::string chosen = fileData->fileName;
    // A name that the list cannot keep whole is refused: cut, it would name
    // another file than the one written.
    bool fits = chosen.size() < sizeof TheProject->fileName;
    bool written = false;
    if (fits) {
        WaitCursor wait;
        written = WriteQuietly(*TheProject, chosen.c_str());
    }
    if (!written) {
        ShowBox(GetHandle(), IDS_WRITE_FAILED, IDS_ERROR, MB_ICONWARNING);
        return;
    }
    TheProject->modified = 0;
    if (lstrcmpiA(chosen.c_str(), TheProject->fileName) != 0) {
        BoundedCopy(TheProject->fileName, chosen.c_str(), sizeof TheProject->fileName);
        UpdateCaption(TheProject->fileName);
    }
}

void VzMDIClient::CmSites() {
    if (!TheProject) return;
    std::unique_ptr<project> backup;
    try {
        backup.reset(new project(*TheProject));
        const SiteInfo* current = CurrentSite();
        std::unique_ptr<SiteInfo> oldSite(current ? new SiteInfo(*current) : new SiteInfo());
        INT_PTR result = CurrentPlannerDialogs().RunSites(GetHandle());
        if (result != IDOK) {
            // Every change the dialog made to the open list is undone.
            delete TheProject;
            TheProject = backup.release();
            return;
        }
        backup.reset();
        if (TheProject->sites.Count() > 0) {
            ChangeFlags |= oldSite->Compare(*CurrentSite());
            PostMessage(WM_COMMAND, CM_RECOMPUTE);
            UpdateSiteGadget();
        } else {
            delete TheProject;
            TheProject = nullptr;
            ResetToNoSiteList();
        }
    } catch (const std::bad_alloc&) {
        // A dialog cut short may have left the list half edited: the copy
        // made before it is the list the user had.
        if (backup) {
            delete TheProject;
            TheProject = backup.release();
        }
        ShowBox(nullptr, IDS_NO_MEMORY, IDS_ERROR, MB_OK);
    }
}

void VzMDIClient::ResetToNoSiteList() {
    SendMessage(WM_COMMAND, CM_CLOSE_ALL);
    UpdateSiteGadget();
    if (parent_) parent_->SetCaption(LoadResourceText(IDS_APP_TITLE));
    ShowReducedToolBar();
}

void VzMDIClient::CmObstructions() {
    SiteInfo* site = CurrentSite();
    if (!site) return;
    AList<Obstruction> outlines(site->obstructions);
    if (CurrentPlannerDialogs().RunObstructions(GetHandle(), outlines) != IDOK) return;
    site = CurrentSite();
    if (!site) return;
    site->obstructions.Clear();
    for (int i = 0; i < outlines.Count(); ++i) site->obstructions.Append(*outlines.At(i));
    TheProject->modified = 1;
    ChangeFlags |= kChangedObstructions;
    PostMessage(WM_COMMAND, CM_RECOMPUTE);
}

bool VzMDIClient::CanClose() {
    if (!QuerySaveSiteList()) return false;
    settings.SetValues(options.mode3D, options.step5, std::atol(options.cutOff), options.obstructions,
                       settings.settings.timeBar, configBuffer.gps, configBuffer.glonass, almanacStamp.path,
                       options.loadLast);
    return true;
}

}  // namespace vezlo
