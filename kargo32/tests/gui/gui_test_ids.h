#pragma once
// Resource numbers of the in-process tests' own resources (the program's
// come from kargo32_ids.h).
#define IDR_MENU_TEST 900        // the test frame's menu, accelerators and title
#define IDR_EXTRA_TOOLBAR 901    // one more tool bar of the program's image size
#define IDR_OTHER_SIZE 902       // a tool bar of another image size
#define IDM_FILES 33000          // a command without a button
#define IDM_REFRESH 33001
#define IDM_SORT_NAME 33002
