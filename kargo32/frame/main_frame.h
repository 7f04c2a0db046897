#pragma once
// CMainFrame: the download program's one top-level window (resource 128:
// menu, keys, icon, title "Download", which is also its window class). A
// tool bar, a five-part status bar, and a splitter with the data source on
// the left (a receiver pane or a PC folder, by the "Configuration" setting)
// and the PC pane on the right. It routes the connection commands to the
// left pane, keeps the status bar, switches panes with Tab, opens the help
// document, defers closing while the program is busy and keeps its
// placement and splitter position for the next start.
#include <windows.h>

#include <string>

#include "afx_frame.h"
#include "afx_splitter.h"
#include "afx_statusbar.h"
#include "cool_menu_manager.h"
#include "main_tool_bar.h"
#include "pane_classes.h"

class CDirView;

class CMainFrame : public CFrameWnd {
public:
    // Status-bar parts: the text stretches; the item count, the byte count,
    // the port and the speed (pixels).
    static constexpr int kItemCountWidth = 130;
    static constexpr int kByteCountWidth = 70;
    static constexpr int kPortWidth = 50;
    static constexpr int kBaudWidth = 55;

    // `panes` the views it makes (the program's own unless a test gives
    // others).
    explicit CMainFrame(const MainFramePanes& panes = ProgramPanes());
    ~CMainFrame() override;

    // The window class becomes a copy of the framework's named after the
    // title, "Download": a second start finds the first by it.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // Escape sets the cancel flag and goes on as usual; F1 is dropped (the
    // keys' table would make it help); the rest as the framework does.
    BOOL PreTranslateMessage(MSG* message) override;
    // The splitter, the PC pane on the right and the left pane.
    BOOL OnCreateClient(CREATESTRUCTA* cs) override;
    BOOL OnFrameCommand(UINT id, CCmdUI* ui) override;

    // Makes the left pane anew by the configuration (1 a PC folder, else a
    // receiver), `size` (pixels) or, when null, the splitter's current size
    // of the pane; the active pane stays active unless it was the left one,
    // which the new left pane then replaces. 0 when the view cannot be made.
    int SetLeftPane(const SIZE* size);
    // Has the shell open the help document: 1 when it did, 0 without a
    // help document or when the shell failed.
    int OpenHelpDocument();

    CSplitterWnd& Splitter() { return splitter_; }
    CStatusBar& StatusBar() { return statusBar_; }
    CMainToolBar& ToolBar() { return toolBar_; }
    CDirView* LeftPane() const;
    CDirView* RightPane() const;

    // The help document's full path (the help file's with ".pdf") when it
    // exists and can be read; empty otherwise.
    std::string helpDocument;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int OnCreateFrame(CREATESTRUCTA* cs);
    bool CreateBars();
    void FindHelpDocument();
    void OnCloseRequest();
    void OnDestroyFrame();
    void OnStatusText(WPARAM id, LPARAM text);
    void OnSelectionStatus();
    void OnUsbDeviceRemoved(WPARAM device);
    void RefreshUsbDevicePresent();
    DWORD HelpContextAt(POINT clientPoint) const;
    // Before a connect command: a PC folder on the left gives way to a
    // receiver pane. False after telling the user it could not.
    bool SwitchToReceiver();
    void OnPcDrive();
    // Sends command `id` to the left pane.
    void ToLeftPane(UINT id);
    BOOL Connect(UINT leftPaneCommand, BOOL enabled, CCmdUI* ui);

    MainFramePanes panes_;
    CSplitterWnd splitter_;
    CStatusBar statusBar_;
    CMainToolBar toolBar_;
    CCoolMenuManager menuManager_;
    std::string className_;
    // Status-bar texts (strings 308 to 312), read when the frame is made.
    std::string itemCountText_, selectedCountText_, bytesText_, kbText_, mbText_;
};
