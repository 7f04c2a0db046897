#pragma once
// Resource numbers of the facade's test program.
#define IDD_AFX_TEST 200
#define IDC_AFX_BITMAP_BUTTON 1
#define IDC_AFX_LIST 1001
#define IDC_AFX_COMBO 1002
#define IDB_AFX_NORMAL 300
#define IDB_AFX_SELECTED 301
#define IDB_AFX_FOCUS 302
#define IDB_AFX_DISABLED 303

// The sample frame: its menu, accelerators, title, tool bar and commands.
#define IDR_AFX_FRAME 400
#define IDM_AFX_PING 32800
#define IDM_AFX_FRAME_ONLY 32801
#define IDM_AFX_DISABLED 32802
#define IDM_AFX_CHECKED 32803
#define IDM_AFX_RADIO 32804
#define IDM_AFX_NOBODY 32805
#define IDS_AFX_FILLED 410
#define IDS_AFX_IDLE 0xE001

// Property pages laid out in fonts of several widths (afx_propsheet_test).
#define IDD_AFX_PAGE_NARROW 210
#define IDD_AFX_PAGE_WIDE 211
#define IDD_AFX_PAGE_LARGE 212
#define IDD_AFX_PAGE_EXTENDED 213
#define IDC_AFX_PAGE_CORNER 1010

// Dialog data exchange (afx_test.cpp): an edit per kind of member.
#define IDD_AFX_DATA 220
#define IDC_AFX_INT 1020
#define IDC_AFX_FLOAT 1021
#define IDC_AFX_DOUBLE 1022
#define IDC_AFX_TEXT 1023
