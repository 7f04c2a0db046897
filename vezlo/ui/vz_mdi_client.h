#pragma once
// VzMDIClient: the MDI client inside the planner's frame and its command
// hub. It owns the settings record, the dialogs' transfer buffers, the time
// interval and the record of the almanac in use; it answers the menu,
// tool-bar and internal commands, collects pending changes in ChangeFlags
// and turns them into one Calculator::Compute at the cheapest level.
//
// The module also holds the program-wide objects the rest of the planner
// reaches by name: TheMDIClient, TheProject, TheCalculator, the numbers of
// the two registered messages and the help-context table.
#include <windows.h>

#include <memory>

#include "almanac_stamp.h"
#include "calculator.h"
#include "change_flags.h"
#include "file_configuration.h"
#include "option_buffers.h"
#include "owl_file_dialog.h"
#include "owl_gadget_window.h"
#include "owl_help.h"
#include "owl_mdi.h"
#include "owl_printer.h"
#include "site_list.h"
#include "time_interval.h"

namespace vezlo {

class VzMDIClient;
class TSkyPlotWin;
class TChartWin;
class TSatVisibilityWin;

extern VzMDIClient* TheMDIClient;  // the one client while it exists
extern project* TheProject;        // the open site list, null when none
extern Calculator TheCalculator;
// RegisterWindowMessageA numbers of "CM_REDROW_AND_PAR" and
// "CM_REDROW_AND_PAR_FLOAT", set by the client's constructor.
extern UINT RedrawMessage;
extern UINT RedrawFloatMessage;
// The 22 (help context, menu command) entries and an all-zero end.
extern const owl::THelpContext HelpContextTable[];
// True for the 22 commands that HelpContextTable names.
bool IsHelpedCommand(int command);

// Compute for the open site list's current site at the level the pending
// changes ask for; clears ChangeFlags. 1 without pending changes (nothing
// computed); 0 without an open site list.
int RecomputeIfChanged();

class VzMDIClient : public owl::TMDIClient {
public:
    VzMDIClient();
    ~VzMDIClient() override;

    bool CanClose() override;
    owl::TMDIChild* InitChild() override { return nullptr; }

    TimeInterval* GetTimeInterval() { return &interval; }
    void PositionTimeBar();
    void UpdateCutOffGadget();
    void UpdateObstructionGadget(bool on);
    void UpdateSiteGadget();
    void ShowFullToolBar();
    void ShowReducedToolBar();
    // The save prompt before the open site list is dropped: 1 to go on
    // (nothing to save, No, or Yes and written), 0 to stop (Cancel, or
    // the write failed).
    int QuerySaveSiteList();
    // No site list any more: views closed, empty site text, the program's
    // title as the caption, the reduced tool bar.
    void ResetToNoSiteList();
    bool AnyViewOpen() const { return skyPlot || chart || visibility; }

    // Set by the application while it builds the main window.
    owl::TStatusBar* statusBar = nullptr;
    owl::TGadgetWindow* toolBar = nullptr;

    int savedTopOffset = 0;             // the client's top offset before the time bar
    wincore::WindowObject* timeBar = nullptr;  // the time control bar while shown
    std::unique_ptr<owl::TPrinter> printer;
    TSkyPlotWin* skyPlot = nullptr;     // the open views, null when closed
    TChartWin* chart = nullptr;
    TSatVisibilityWin* visibility = nullptr;
    fileConfiguration settings;
    BufferForConfiguration configBuffer;
    OptionsBuffer options;
    TimeInterval interval;
    AlmanacFileStamp almanacStamp;
    std::unique_ptr<owl::TOpenSaveDialog::TData> fileData;

    static const owl::TResponseTableBase& Table();

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }

    void ApplySettings();
    int LoadAlmanacFiles(const char* path, int loadLast);
    void StampAlmanacFile(const char* path);
    void UpdateCaption(const char* path);
    void MakeRoomForTimeBar();
    // Moves and sizes the views in proportion from a client area of size
    // `before` to the current one, so that views tiled or cascaded over the
    // area still fill it, none cut off, when the time bar comes or goes.
    void RefitChildren(SIZE before);
    SIZE ClientSize() const;
    owl::TDecoratedMDIFrame* Frame() const;
    void CheckTimeBarMenuItem(bool checked);
    // Adopts an opened or new site list: caption, full tool bar, views
    // closed, site text, everything pending, then the Site Editor.
    void AdoptSiteList(project* list);

    void CmNewSiteList();
    void CmOpenSiteList();
    void CmSaveSiteList();
    void CmSaveSiteListAs();
    void CmSites();
    void CmObstructions();
    void CmRecompute();
    void CmViewVisibility();
    void CmViewDop();
    void CmViewSkyPlot();
    void CmCloseAll();
    void CmSatelliteConfiguration();
    void CmOptions();
    void CmToggleTimeBar();
    void CmShowTimeBar();
    void CmHideTimeBar();
    void CmPrintGraph();
    void CmPrintTable();
    void CmPrintSetup();
    void CmHelpTopics();
    void CmAbout();
    void CmShowSplash();
    void CmNoAlmanac();
    void CmAlmanacAge();
    void CeSiteListOpen(owl::TCommandEnabler& enabler);
    void CeViewsPossible(owl::TCommandEnabler& enabler);
    void CeViewOpen(owl::TCommandEnabler& enabler);
    LRESULT EvRedrawRequest(WPARAM wParam, LPARAM lParam);
    LRESULT EvMDIDestroy(WPARAM wParam, LPARAM lParam);

private:
    // Opens the view in `slot` (or focuses it when open).
    template <class View>
    void OpenView(View*& slot, int titleId);
};

}  // namespace vezlo
