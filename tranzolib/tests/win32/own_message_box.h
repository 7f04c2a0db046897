#pragma once
// Finds a message box captioned "Message" that this process shows. Test
// programs run side by side under one Wine server, each answering its own
// boxes: a box of another process is never touched.
#include <windows.h>

inline HWND FindOwnMessageBox() {
    HWND box = nullptr;
    while ((box = FindWindowExA(nullptr, box, "#32770", "Message")) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        if (process == GetCurrentProcessId()) return box;
    }
    return nullptr;
}
