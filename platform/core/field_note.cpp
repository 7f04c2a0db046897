#include "field_note.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>

#include "window_text.h"

namespace wincore {
namespace {
std::atomic<FieldNoteRecorder*> g_recorder{nullptr};

// How often a note looks whether its field was typed into or left,
// milliseconds: fast enough that it seems to come and go at once.
constexpr UINT kWatchMs = 100;
// Apart from the numbers the tooltip control uses for its own timers.
constexpr UINT_PTR kWatchTimer = 0x4E4F;
// The widest balloon, pixels: longer texts (a refused path) wrap.
constexpr int kMaxNoteWidth = 320;

// The note shown, if any. Only the GUI thread that shows notes touches it.
struct ShownNote {
    HWND balloon = nullptr;
    HWND field = nullptr;
    std::string fieldText;  // as it was when the note came
    bool paused = false;    // hidden while the focus is in another window
    DWORD lastTick = 0;     // GetTickCount at the last look
    DWORD shownFor = 0;     // milliseconds on screen so far
    DWORD shownMs = 0;      // milliseconds it may stay on screen
};
ShownNote g_note;

void HideNote() {
    if (g_note.balloon && IsWindow(g_note.balloon)) DestroyWindow(g_note.balloon);  // its timer goes with it
    g_note = ShownNote();
}

// The balloon's one tool: the note on `field`.
TOOLINFOA NoteTool(HWND field) {
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = field;
    tool.uId = 1;
    return tool;
}

// Shows or hides the balloon of the note without ending it.
void SetBalloonShown(bool shown) {
    TOOLINFOA tool = NoteTool(g_note.field);
    SendMessageA(g_note.balloon, TTM_TRACKACTIVATE, shown, reinterpret_cast<LPARAM>(&tool));
    g_note.paused = !shown;
}

// The field is watched rather than subclassed: it already routes to its
// class-library object, and a second subclass on top would have to be
// undone in order. Typing into the field or moving the focus to another
// window of its window ends the note; while the focus is in another
// window altogether (a message box, another program) the note waits
// hidden, and its time runs only while it is shown.
void CALLBACK WatchNote(HWND, UINT, UINT_PTR, DWORD) {
    const HWND field = g_note.field;
    if (!field || !IsWindow(field) || !IsWindowVisible(field) || WindowText(field) != g_note.fieldText) {
        HideNote();
        return;
    }
    const DWORD now = GetTickCount();
    const DWORD elapsed = now - g_note.lastTick;
    g_note.lastTick = now;
    const HWND focus = GetFocus();
    if (focus == field) {
        if (g_note.paused) SetBalloonShown(true);
        else g_note.shownFor += elapsed;
        if (g_note.shownFor >= g_note.shownMs) HideNote();
    } else if (focus && GetAncestor(focus, GA_ROOT) == GetAncestor(field, GA_ROOT)) {
        HideNote();
    } else if (!g_note.paused) {
        SetBalloonShown(false);
    }
}

HWND CreateBalloon(HWND field, const std::string& text) {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    // Owned by the field's top-level window: above it, and destroyed with it.
    HWND balloon = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                   WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(field, GA_ROOT),
                                   nullptr, nullptr, nullptr);
    if (!balloon) return nullptr;
    SendMessageA(balloon, TTM_SETMAXTIPWIDTH, 0, kMaxNoteWidth);
    TOOLINFOA tool = NoteTool(field);
    tool.lpszText = const_cast<char*>(text.c_str());  // copied by the control
    SendMessageA(balloon, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // The stem points at the field's lower edge, a little in from its left.
    RECT rect = {};
    GetWindowRect(field, &rect);
    const int x = rect.left + std::min(16, static_cast<int>(rect.right - rect.left) / 2);
    SendMessageA(balloon, TTM_TRACKPOSITION, 0, MAKELPARAM(x, rect.bottom));
    return balloon;
}
}  // namespace

void ShowFieldNote(HWND field, const std::string& text, DWORD shownMs) {
    if (!field || !IsWindow(field)) return;
    HideNote();
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    if (IsWindowVisible(field)) {
        g_note.balloon = CreateBalloon(field, text);
        if (g_note.balloon) {
            g_note.field = field;
            g_note.fieldText = WindowText(field);
            g_note.lastTick = GetTickCount();
            g_note.shownMs = shownMs;
            // Shown at the first look, once the focus change has settled: a
            // balloon shown at once can end up below its dialog when the
            // dialog is raised afterwards (seen on Wine's virtual desktop).
            g_note.paused = true;
            SetTimer(g_note.balloon, kWatchTimer, kWatchMs, WatchNote);
        }
    }
    if (FieldNoteRecorder* recorder = g_recorder.load()) {
        recorder->Add(FieldNoteCall{field, GetDlgCtrlID(field), text});
    }
}

FieldNoteRecorder::FieldNoteRecorder() { g_recorder.store(this); }
FieldNoteRecorder::~FieldNoteRecorder() { g_recorder.store(nullptr); }

std::vector<FieldNoteCall> FieldNoteRecorder::Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void FieldNoteRecorder::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void FieldNoteRecorder::Add(const FieldNoteCall& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
}

}  // namespace wincore
