#pragma once
// MDI: the decorated frame (tool bar on top, status bar below, the client
// between them with an extra top offset for a bar of the program's own),
// the MDI client and MDI children.
//
// Commands from menus and tool-bar buttons reach the active child first,
// then the client, then the frame; the same road answers command enablers,
// which the frame asks when a menu opens and at idle time for the buttons.
#include <windows.h>

#include <memory>

#include "owl_gadget_window.h"
#include "owl_window.h"

namespace owl {

class TMDIChild;

class TMDIClient : public TWindow {
public:
    TMDIClient();
    // Creates the "MDICLIENT" window in the frame (windowMenu: the popup
    // that lists the children), routes it here, then SetupWindow.
    bool CreateIn(TWindow& frame, HMENU windowMenu);
    TMDIChild* GetActiveMDIChild() const;
    // The class library's hook for a new child; the default makes none.
    virtual TMDIChild* InitChild() { return nullptr; }

    static const TResponseTableBase& Table();

protected:
    const TResponseTableBase* ResponseTable() const override { return &Table(); }
    void CmCascadeChildren();
    void CmTileChildren();
    void CmArrangeIcons();
};

class TMDIChild : public TWindow {
public:
    TMDIChild(TMDIClient& client, const char* title);
    // WM_MDICREATE in the client, routes the child here, SetupWindow.
    bool Create() override;
    TMDIClient& GetClient() const { return client_; }

protected:
    // The child's window class (registered on first use with the icon
    // below); Attr.x, y, w and h give the first position and size in the
    // client (CW_USEDEFAULT: the client chooses).
    const char* ClassName() const override { return "OwlMDIChild"; }
    // The class icon: a named icon resource of the program, or null.
    virtual const char* IconName() const { return nullptr; }
    // WM_CLOSE: CanClose, then the client destroys the child.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TMDIClient& client_;
};

class TDecoratedMDIFrame : public TWindow {
public:
    enum TLocation { Top, Bottom };
    // The frame owns the client and the bars inserted into it. menuId: the
    // menu resource (looked up through the application's chain);
    // trackMenuSelection: menu hints are shown in the status bar.
    TDecoratedMDIFrame(const char* title, UINT menuId, TMDIClient* client, bool trackMenuSelection);
    ~TDecoratedMDIFrame() override;

    // Creates the frame, then the client and the bars, then SetupWindow.
    bool Create() override;
    void Insert(TGadgetWindow* bar, TLocation location);
    TMDIClient* GetClientWindow() const { return client_.get(); }
    TStatusBar* GetStatusBar() const;
    TGadgetWindow* GetToolBar() const { return top_; }

    // Pixels kept free above the client inside the frame's client area
    // (below the tool bar); 0 by default.
    int GetClientTopOffset() const { return clientTopOffset_; }
    void SetClientTopOffset(int pixels) { clientTopOffset_ = pixels; }
    // Places the bars and the client in the frame's client area.
    void Layout();

    // Routes a command along active child, client, frame; false when nobody
    // answered it.
    bool RouteCommand(UINT id);
    // The enablers along the same road; true when no enabler answered.
    bool IsCommandEnabled(UINT id);
    // Shows the hint of a command (its string) in the status bar; 0 puts
    // the message back.
    void ShowHint(UINT id);
    void IdleAction(long idleCount);
    void SetIcon(HICON icon);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void EnableMenuItems(HMENU popup);

    std::unique_ptr<TMDIClient> client_;
    UINT menuId_;
    bool trackMenuSelection_;
    TGadgetWindow* top_ = nullptr;
    TGadgetWindow* bottom_ = nullptr;
    std::unique_ptr<TGadgetWindow> ownedTop_;
    std::unique_ptr<TGadgetWindow> ownedBottom_;
    int clientTopOffset_ = 0;
    HICON icon_ = nullptr;
};

}  // namespace owl
