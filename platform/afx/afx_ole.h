#pragma once
// OLE drag and drop as the framework offers it, as far as the programs use
// it: a data source holding global blocks under clipboard formats that
// runs a drag (COleDataSource), the receiving side's view of the data
// (COleDataObject), and a drop target registered on a view that passes
// enter, over, leave and drop to the view's virtual operations
// (COleDropTarget, CView::OnDragEnter ...). OLE itself is started by the
// program (OleInitialize) on the thread that owns the windows.
#include <windows.h>
#include <ole2.h>

#include "afx_view.h"

// The receiving side's view of a data object (a drop's, or the source's
// own). Attach does not add a reference; the object releases what it holds
// at the end when told to.
class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // `autoRelease`: Release (and the destructor) release `object`.
    void Attach(IDataObject* object, BOOL autoRelease = TRUE);
    void Release();

    // Whether the object offers `format` in global memory.
    BOOL IsDataAvailable(CLIPFORMAT format) const;
    // A global block of `format` that the caller owns and frees (a copy when
    // the object keeps its own); null when there is none.
    HGLOBAL GetGlobalData(CLIPFORMAT format) const;

private:
    IDataObject* object_ = nullptr;
    BOOL autoRelease_ = FALSE;
};

// The source of a drag: global blocks under their formats, handed out as
// copies to whoever asks for them.
class COleDataSource {
public:
    COleDataSource();
    ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source takes `data` (GlobalAlloc'd, movable) and frees it when it
    // ends; a block cached before under `format` is freed now.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL data);
    // Runs the drag until the drop or the cancel, with the effects allowed
    // (DROPEFFECT_COPY | DROPEFFECT_MOVE ...). The drag starts at once: a
    // start rectangle, when given, must be empty (the programs start their
    // drags from the list's own drag notification, which has waited for the
    // mouse to move already). The effect the target chose, DROPEFFECT_NONE
    // on a cancel.
    DWORD DoDragDrop(DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE, const RECT* startRect = nullptr);
    // The source as a data object (a reference is added; the caller
    // releases it).
    IDataObject* GetDataObject();

private:
    class Object;
    Object* object_;
};

// A view's registration as a drop target. What the system reports is passed
// to the view's OnDragEnter, OnDragOver, OnDragLeave and OnDrop, with the
// point in the view's client coordinates.
class COleDropTarget {
public:
    COleDropTarget();
    ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Registers `view`'s window; false when OLE refuses (OLE not started on
    // this thread, the window already registered).
    BOOL Register(CView* view);
    // Ends the registration (before the window goes).
    void Revoke();
    BOOL IsRegistered() const { return view_ != nullptr; }
    // The target as the system sees it (no reference added): tests drive a
    // drop through it as OLE would.
    IDropTarget* GetInterface();

private:
    class Object;
    friend class Object;
    CView* view_ = nullptr;
    HWND window_ = nullptr;
    Object* object_;
};
