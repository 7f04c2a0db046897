#pragma once
// The views the main frame puts in its two panes: the PC pane on the right,
// and on the left a receiver pane or a PC folder used as the data source.
// The frame asks these records, so that a test can give it other views.
#include "afx_object.h"

class CDirView;

struct MainFramePanes {
    const CRuntimeClass* right = nullptr;     // a PC pane on the "PC" settings
    const CRuntimeClass* receiver = nullptr;  // a receiver pane on the "Receiver" settings
    const CRuntimeClass* pcFolder = nullptr;  // a PC folder as data source on the "PCLeft" settings
};

// The program's own panes, on the running application's settings.
MainFramePanes ProgramPanes();
// Whether `view` is a pane of the PC's file system (the right pane's kind).
bool IsPcPane(const CDirView* view);
