#pragma once
// TRANZO's resource numbers, control ids and help contexts, in one place for
// the program, its resource script and its tests.

// Icons, bitmaps
#define IDR_MAINFRAME 128
#define IDB_ABOUT_PICTURE 149

// Dialogs
#define IDD_RAW_TO_RINEX_PAGE 104
#define IDD_RINEX_TO_RAW_PAGE 105
#define IDD_CONVERSION_STATUS 139
#define IDD_ABOUT 142
#define IDD_HANDHELD_TO_RINEX_PAGE 165
#define IDD_RINEX_TO_HANDHELD_PAGE 167

// Strings
#define IDS_SHEET_CAPTION 103
#define IDS_SET_OUTPUT_DIRECTORY 729
#define IDS_SET_INPUT_DIRECTORY 766
#define IDS_FILES_OF_TYPE 777
#define IDS_EXIT 779
#define IDS_ABOUT 780
#define IDS_HELP 781
#define IDS_LOG_EXTENSION 786
#define IDS_SETTINGS_EXTENSION 787
#define IDS_MINIMIZE 788
#define IDS_HELP_FILE 789
#define IDS_VERSION 815
// Texts of a raw-to-RINEX run: the end after Cancel All, a result, the log
// line, the four row captions, the two headings, the log failure, and the
// line of a set whose job could not be created.
#define IDS_CANCEL_ALL_PRESSED 718
#define IDS_OKAY 719
#define IDS_WRITE_LOGFILE 765
#define IDS_OBS_FILE 770
#define IDS_NAV_FILE 771
#define IDS_NAVG_FILE 772
#define IDS_MET_FILE 773
#define IDS_INPUT_FILES 774
#define IDS_OUTPUT_FILES 775
#define IDS_WRITE_ON_DISK_ERROR 785
#define IDS_NO_CONVERSION_JOB 790

// Controls of the main sheet (comctl32's own ids)
#define IDC_SHEET_OK 1
#define IDC_SHEET_EXIT 2
#define IDC_SHEET_HELP 9
#define IDC_SHEET_ABOUT 12321

// Controls of the pages
#define IDC_RAW_INPUT_DIR_LABEL 1114
#define IDC_RAW_OUTPUT_DIR_LABEL 1115
#define IDC_RINEX_INPUT_DIR_LABEL 1116
#define IDC_RINEX_OUTPUT_DIR_LABEL 1117

// Controls of the "Conversion status" window: OK and Cancel are the
// standard 1 and 2; rows 1..4 are caption, file name and percent.
#define IDC_STATUS_OK 1
#define IDC_STATUS_CANCEL 2
#define IDC_STATUS_PERCENT_HEADING 1159
#define IDC_STATUS_CAPTION1 1108
#define IDC_STATUS_CAPTION2 1109
#define IDC_STATUS_CAPTION3 1110
#define IDC_STATUS_CAPTION4 1111
#define IDC_STATUS_NAME1 1093
#define IDC_STATUS_NAME2 1027
#define IDC_STATUS_NAME3 1105
#define IDC_STATUS_NAME4 1028
#define IDC_STATUS_PERCENT1 1090
#define IDC_STATUS_PERCENT2 1091
#define IDC_STATUS_PERCENT3 1104
#define IDC_STATUS_PERCENT4 1092
#define IDC_STATUS_LINES_HEADING 1158
#define IDC_STATUS_LINES 1089
#define IDC_STATUS_CANCEL_ALL 1094

// Controls of the About box
#define IDC_ABOUT_VERSION 1169

// Help contexts
#define HELP_SHEET_ABOUT 63
#define HELP_SHEET_HELP 64
#define HELP_SHEET_EXIT 66
#define HELP_RINEX_TO_RAW_PAGE 2001
#define HELP_RAW_TO_RINEX_PAGE 2002
// F1 in the "Conversion status" window, by the page that opened it.
#define HELP_STATUS_RINEX_TO_RAW 5000
#define HELP_STATUS_RAW_TO_RINEX 4000
#define HELP_STATUS_RINEX_TO_HANDHELD 6000
#define HELP_STATUS_HANDHELD_TO_RINEX 7000
