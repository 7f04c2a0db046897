#pragma once
// The main window's placement as the profile keeps it ("MainFrame"): five
// decimal integers "left,top,right,bottom,show" (screen pixels and the
// show command).
#include <string>

struct MainFramePlacement {
    int left = 0;
    int top = 0;
    int width = 0;   // right - left
    int height = 0;  // bottom - top
    int show = 1;    // 1 normal or 3 maximised; any other command reads as 1
};

// False, and `placement` untouched, unless all five numbers read.
bool ParseMainFramePlacement(const std::string& text, MainFramePlacement& placement);
