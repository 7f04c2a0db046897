/*
 * Carries global memory blocks through OLE drag and drop, on both the giving and the receiving
 * side. COleDataSource keeps its blocks in a reference-counted Object that OLE drives during the
 * drag and that hands out copies. On the receiving side COleDropTarget's Object turns OLE's calls
 * into calls of the registered view, wrapping the data in a COleDataObject that borrows the
 * reference. A drop target has to be revoked before its Object is deleted, because OLE's
 * references do not keep that Object alive.
 */
#include "afx_ole.h"

#include <shlobj.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// A copy of a global block, movable as OLE hands blocks on; null on failure.
HGLOBAL CopyGlobal(HGLOBAL source) {
    // The size is that of the allocated block, which may be larger than what was once asked for,
    // so a receiver can find extra bytes behind the data.
    const SIZE_T size = ::GlobalSize(source);
    const void* from = ::GlobalLock(source);
    if (!from) return nullptr;
    // At least one byte is asked for, because a movable block of size 0 is created discarded and
    // could not be locked.
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size ? size : 1);
    if (copy) {
        void* to = ::GlobalLock(copy);
        if (to) {
            std::memcpy(to, from, size);
            ::GlobalUnlock(copy);
        } else {
            ::GlobalFree(copy);
            copy = nullptr;
        }
    }
    ::GlobalUnlock(source);
    return copy;
}

// The one form of request used here: the full content (not an icon or thumbnail), all of it
// (lindex -1), in global memory. IsDataAvailable, GetGlobalData and EnumFormatEtc share it, so
// what is offered and what is asked for agree.
FORMATETC GlobalFormat(CLIPFORMAT format) {
    FORMATETC etc = {};
    etc.cfFormat = format;
    etc.dwAspect = DVASPECT_CONTENT;
    etc.lindex = -1;
    etc.tymed = TYMED_HGLOBAL;
    return etc;
}

}  // namespace

// --- COleDataObject -----------------------------------------------------------

void COleDataObject::Attach(IDataObject* object, BOOL autoRelease) {
    // The object held before is let go first, under the autoRelease_ it was attached with; only
    // then are both fields replaced.
    Release();
    object_ = object;
    autoRelease_ = autoRelease;
}

void COleDataObject::Release() {
    if (object_ && autoRelease_) object_->Release();
    object_ = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const {
    if (!object_) return FALSE;
    FORMATETC etc = GlobalFormat(format);
    return object_->QueryGetData(&etc) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const {
    if (!object_) return nullptr;
    FORMATETC etc = GlobalFormat(format);
    STGMEDIUM medium = {};
    if (object_->GetData(&etc, &medium) != S_OK) return nullptr;
    // A medium of another kind still belongs to the caller after a successful GetData, so it has
    // to be released before giving up.
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
        ::ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A null pUnkForRelease means that the receiver frees the medium, so the handle can be passed
    // on without a copy. COleDataSource's GetData answers this way.
    if (!medium.pUnkForRelease) return medium.hGlobal;  // ours now
    // The object keeps the block: take a copy and give it back.
    HGLOBAL copy = CopyGlobal(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    return copy;
}

// --- COleDataSource -------------------------------------------------------------

// The data object and drop source that OLE drives during the drag.
class COleDataSource::Object final : public IDataObject, public IDropSource {
public:
    // Runs when the last reference goes, which may be after the COleDataSource has ended if a
    // receiver still holds the data object.
    virtual ~Object() {
        for (auto& cached : blocks_) ::GlobalFree(cached.second);
    }

    // Keeps one block per format: a second block under the same format replaces the first, which
    // is freed. From here on `data` belongs to this object.
    void Cache(CLIPFORMAT format, HGLOBAL data) {
        for (auto& cached : blocks_) {
            if (cached.first == format) {
                ::GlobalFree(cached.second);
                cached.second = data;
                return;
            }
        }
        blocks_.emplace_back(format, data);
    }

    // IUnknown.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // Both bases bring an IUnknown of their own. COM tells objects apart by that pointer, so a
        // query for IUnknown has to give the same one each time, here the IDataObject side.
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *out = static_cast<IDataObject*>(this);
        } else if (iid == IID_IDropSource) {
            *out = static_cast<IDropSource*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local, since references_ is gone once the object has deleted
        // itself.
        const LONG left = ::InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDataObject: every block as a fresh copy that the receiver owns.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!format || !medium) return E_INVALIDARG;
        HGLOBAL block = Find(*format);
        if (!block) return DV_E_FORMATETC;
        // A copy, so that the receiver can free its block while the cached one stays for further
        // requests and for the destructor.
        HGLOBAL copy = CopyGlobal(block);
        if (!copy) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        if (!format) return E_INVALIDARG;
        return Find(*format) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        // The data does not depend on a target device, so the canonical format has none, and the
        // return code says that it otherwise equals the one asked about.
        if (out) out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (direction != DATADIR_GET) return E_NOTIMPL;
        std::vector<FORMATETC> formats;
        // The list is taken at this moment: a format cached later is not in an enumerator handed
        // out before.
        for (const auto& cached : blocks_) formats.push_back(GlobalFormat(cached.first));
        return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    // IDropSource: Escape cancels; the drop comes when no mouse button is
    // down any more.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keyState) override {
        // Escape is looked at first, so it cancels even when the buttons are released at the same
        // moment.
        if (escape) return DRAGDROP_S_CANCEL;
        if (!(keyState & (MK_LBUTTON | MK_RBUTTON))) return DRAGDROP_S_DROP;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    HGLOBAL Find(const FORMATETC& format) const {
        // tymed is a set of bits, and it is enough that global memory is among them: TYMED_HGLOBAL
        // | TYMED_ISTREAM (1 | 4 = 5) matches, TYMED_ISTREAM alone (4) does not.
        if (!(format.tymed & TYMED_HGLOBAL) || format.dwAspect != DVASPECT_CONTENT) return nullptr;
        for (const auto& cached : blocks_) {
            if (cached.first == format.cfFormat) return cached.second;
        }
        return nullptr;
    }

    // Starts at 1, the reference of the COleDataSource, which its destructor gives back.
    LONG references_ = 1;
    std::vector<std::pair<CLIPFORMAT, HGLOBAL>> blocks_;
};

COleDataSource::COleDataSource() : object_(new Object) {}

COleDataSource::~COleDataSource() { object_->Release(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL data) { object_->Cache(format, data); }

DWORD COleDataSource::DoDragDrop(DWORD allowedEffects, const RECT* startRect) {
    (void)startRect;  // only the empty rectangle is offered: the drag starts now
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(static_cast<IDataObject*>(object_), static_cast<IDropSource*>(object_),
                                        allowedEffects, &effect);
    // `effect` counts only after a real drop. A cancel or an error gives DROPEFFECT_NONE, whatever
    // the target last answered.
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

IDataObject* COleDataSource::GetDataObject() {
    // This reference is the caller's, so the data object stays usable after the COleDataSource has
    // ended.
    object_->AddRef();
    return static_cast<IDataObject*>(object_);
}

// --- COleDropTarget ----------------------------------------------------------------

// What OLE calls on the window; it passes each call to the registered view.
class COleDropTarget::Object final : public IDropTarget {
public:
    explicit Object(COleDropTarget* owner) : owner_(owner) {}
    virtual ~Object() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *out = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The target lives as long as its COleDropTarget; OLE's references only
    // count while it is registered.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
    // Never deletes at zero: COleDropTarget's destructor does that.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(::InterlockedDecrement(&references_)); }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* object, DWORD keyState, POINTL point, DWORD* effect) override {
        if (!effect) return E_INVALIDARG;
        // On entry `effect` holds what the source allows, on return what the target chose. It is
        // read before being set to DROPEFFECT_NONE, the answer of each early return.
        const DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        CView* view = owner_->view_;
        if (!view) return S_OK;
        current_ = object;
        // DragOver is not given the data object, so a reference is kept from here until Forget,
        // after the leave or the drop.
        if (current_) current_->AddRef();
        COleDataObject data;
        // FALSE: the wrapper only borrows the pointer, and its destructor must not release OLE's
        // reference. The view's answer is then cut to the allowed effects: DROPEFFECT_MOVE (2)
        // where only DROPEFFECT_COPY (1) is allowed gives 0, no drop.
        data.Attach(object, FALSE);
        *effect = view->OnDragEnter(&data, keyState, ClientPoint(point)) & allowed;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override {
        if (!effect) return E_INVALIDARG;
        const DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        CView* view = owner_->view_;
        if (!view || !current_) return S_OK;
        COleDataObject data;
        data.Attach(current_, FALSE);
        *effect = view->OnDragOver(&data, keyState, ClientPoint(point)) & allowed;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        if (CView* view = owner_->view_) view->OnDragLeave();
        Forget();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* object, DWORD keyState, POINTL point, DWORD* effect) override {
        if (!effect) return E_INVALIDARG;
        const DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        CView* view = owner_->view_;
        if (view) {
            // The last answer to DragOver is the effect the drop gets.
            COleDataObject data;
            data.Attach(object, FALSE);
            const POINT at = ClientPoint(point);
            const DWORD chosen = view->OnDragOver(&data, keyState, at) & allowed;
            // The effect is reported only when OnDrop accepts, so the source does not take a
            // refused drop for a finished one. When no effect was possible the view gets
            // OnDragLeave instead, as if the mouse had left.
            if (chosen != DROPEFFECT_NONE && view->OnDrop(&data, chosen, at)) *effect = chosen;
            else if (chosen == DROPEFFECT_NONE) view->OnDragLeave();
        }
        Forget();
        return S_OK;
    }

private:
    POINT ClientPoint(POINTL screen) const {
        POINT point = {screen.x, screen.y};
        if (owner_->window_) ::ScreenToClient(owner_->window_, &point);
        return point;
    }
    void Forget() {
        if (current_) current_->Release();
        current_ = nullptr;
    }

    COleDropTarget* owner_;
    IDataObject* current_ = nullptr;
    LONG references_ = 0;
};

COleDropTarget::COleDropTarget() : object_(new Object(this)) {}

COleDropTarget::~COleDropTarget() {
    // Has to come before the delete: while registered, OLE holds a pointer to the Object.
    Revoke();
    delete object_;
}

BOOL COleDropTarget::Register(CView* view) {
    // One view at a time: a second Register fails until Revoke. view_ is set only after OLE has
    // accepted, so IsRegistered tells the real state.
    if (!view || !view->m_hWnd || view_) return FALSE;
    if (FAILED(::RegisterDragDrop(view->m_hWnd, object_))) return FALSE;
    view_ = view;
    window_ = view->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!view_) return;
    // Uses the handle kept at registration, so it does not depend on the view still having its
    // m_hWnd.
    if (::IsWindow(window_)) ::RevokeDragDrop(window_);
    view_ = nullptr;
    window_ = nullptr;
}

IDropTarget* COleDropTarget::GetInterface() { return object_; }
