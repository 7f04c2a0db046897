#pragma once
// KARGO32's resource numbers: every control, string, menu, dialog and
// command id, with the documented numbers, sorted by number within a group.

// Dialogs.
#define IDD_ABOUTBOX 100
#define IDD_WILDCARD 141
#define IDD_PROGRESS 146
#define IDD_WAIT_BOX 147
#define IDD_OVERWRITE 161
#define IDD_ANTENNA_HEIGHT_PAGE 170
#define IDD_METEO_PAGE 171
#define IDD_COMMENT_PAGE 172
#define IDD_RECEIVER_SETUP 190
#define IDD_RECEIVER_INFO 191
#define IDD_SWITCH_SOURCE 197
#define IDD_RENAME 198

// The panes' context menu (pop-ups: a file's, a file's over the infrared
// link, the pane's, a right-button drop's).
#define IDR_PANE_MENU 104

// The main frame's resources (menu, accelerators, icon, title, tool bar).
#define IDR_MAINFRAME 128

// Icons: the overwrite prompt's, the file list's (one per kind of entry,
// IDI_ENTRY_KIND_FIRST + kind, 19 kinds) and the switch-source prompt's.
#define IDI_OVERWRITE 173
#define IDI_ENTRY_KIND_FIRST 177
#define IDI_ENTRY_KIND_LAST 195
#define IDI_SWITCH_SOURCE 198

// Bitmaps: the drive/source list's six images (96 x 16, magenta clear);
// the picture the tool bar repeats behind its empty part (56 x 20, magenta
// clear).
#define IDB_SOURCES 199
#define IDB_TOOLBAR_BANNER 200

// Animation clips (resource type "AVI").
#define IDR_CLIP_CONNECTING 145
#define IDR_CLIP_COPYING 149
#define IDR_CLIP_LISTING 192
#define IDR_CLIP_MOUNTING 202

// Controls of the dialogs. The overwrite prompt's buttons are also its
// results (with IDYES and IDCANCEL).
#define IDC_OVERWRITE_RENAME 3
#define IDC_WILDCARD 1002
#define IDC_PROGRESS_BAR 1005
#define IDC_PROGRESS_ANIMATION 1006
#define IDC_PROGRESS_TEXT 1007
#define IDC_PROGRESS_BYTES 1008
#define IDC_PROGRESS_PERCENT 1010
#define IDC_YES_TO_ALL 1012
#define IDC_OVERWRITE_MESSAGE 1013
#define IDC_SKIP_ALL 1014
#define IDC_WAIT_TEXT 1031
#define IDC_RECORDING_INTERVAL 1032
#define IDC_RECEIVER_TYPE 1035
#define IDC_SERIAL_NUMBER 1036
#define IDC_FIRMWARE_VERSION 1037
#define IDC_KINEMATIC_WARNING 1039
#define IDC_SKIP 1040
#define IDC_CABLE 1042
#define IDC_IR 1043
#define IDC_SWITCH_PROMPT 1044
#define IDC_KINEMATIC_LABEL 1045
#define IDC_NEW_NAME 1046
#define IDC_ABOUT_VERSION 1100

// Controls of the session-information pages: antenna heights; weather
// readings with their unit labels and unit radio buttons; identification.
#define IDC_ANTENNA_HEIGHT_BEFORE 1012
#define IDC_ANTENNA_HEIGHT_AFTER 1013
#define IDC_DRY_BEFORE 1014
#define IDC_DRY_BEFORE_UNIT 1015
#define IDC_WET_BEFORE 1016
#define IDC_WET_BEFORE_UNIT 1017
#define IDC_PRESSURE_BEFORE 1018
#define IDC_PRESSURE_BEFORE_UNIT 1019
#define IDC_CELSIUS 1020
#define IDC_FAHRENHEIT 1021
#define IDC_MILLIBAR 1022
#define IDC_INCH_OF_MERCURY 1023
#define IDC_HUMIDITY_BEFORE 1024
#define IDC_DRY_AFTER 1025
#define IDC_DRY_AFTER_UNIT 1026
#define IDC_WET_AFTER 1027
#define IDC_WET_AFTER_UNIT 1028
#define IDC_PRESSURE_AFTER 1029
#define IDC_PRESSURE_AFTER_UNIT 1030
#define IDC_HUMIDITY_AFTER 1031
#define IDC_RECEIVER_NUMBER 1025
#define IDC_ANTENNA_NUMBER 1026
#define IDC_OPERATOR 1027
#define IDC_COMMENT 1028

// Controls of a pane: its file list, the list's busy animation and the
// caption bar's drive/source combo box (both 100, in different parents),
// the caption bar.
#define IDC_DIR_LIST 1
#define IDC_LIST_ANIMATION 100
#define IDC_SOURCE_COMBO 100
#define IDW_PANE_CAPTION 0xE804

// Strings.
#define IDS_OUT_OF_MEMORY 131
#define IDS_BAD_FILE_NAME_CHARACTER 133
#define IDS_FREE_SPACE 137
#define IDS_NO_ROOM 138
#define IDS_FILE_EXISTS 141
#define IDS_CONFIRM_DELETE 144
#define IDS_USB_DEVICE_REMOVED 149
#define IDS_DOWNLOAD_BUTTON 155
#define IDS_CHANNEL_BUSY 158
#define IDS_DELETING_FILE 159
#define IDS_NO_MATCHES 161
#define IDS_COPYING_FILE 162
#define IDS_MOVING_FILE 163
#define IDS_FILES_ONLY 164
#define IDS_SELECT_FILES 165
#define IDS_UNSELECT_FILES 166
#define IDS_SESSION_EXISTS 168
#define IDS_SWITCH_SOURCE_PROMPT 175
#define IDS_DISCONNECTING 181
#define IDS_ABORTING_TRANSFER 184
#define IDS_DUMPING_MEMORY 190
#define IDS_MEMORY_DUMP 191
#define IDS_ENUMERATING_PORTS 203
#define IDS_UP_DIRECTORY 300
#define IDS_SUB_DIRECTORY 301
#define IDS_COLUMN_NAME 302
#define IDS_COLUMN_SIZE 303
#define IDS_COLUMN_MODIFIED 304
#define IDS_NEW_DIRECTORY_NAME 305
#define IDS_SESSION_CAPTION 307
#define IDS_ENTER_VALID_NAME 315
#define IDS_ENTER_NEW_NAME 316
#define IDS_NAME_EXISTS 317
#define IDS_DRIVE_ACCESS_ERROR 1007
#define IDS_COPY_TO_ITSELF 1013
// Not a documented text: why a drop's data was refused ("%s" the reason).
#define IDS_DROP_REFUSED 2060
// Not documented texts either: why the rename prompt refuses a name ("%1"
// the name).
#define IDS_NAME_HAS_DOUBLE_DOT 2081
#define IDS_NAME_ENDS_IN_DOT_OR_BLANK 2082
#define IDS_NAME_OF_A_DEVICE 2083
// Not a documented text: the receiver setup's refusal of an interval the
// receiver cannot be told ("%1" to "%2" the range, "%3" the step, seconds).
#define IDS_INTERVAL_STEPS 2061
// Not a documented text: the status after a memory dump that wrote all.
#define IDS_MEMORY_DUMP_COMPLETE 2065
#define IDS_READY 57345

// Strings of the PC file-system pane.
#define IDS_PC_TITLE_SUFFIX 129
#define IDS_DELETE_READ_ONLY 132
#define IDS_FLOPPY 306
#define IDS_RAM_DISK 318
#define IDS_CD_ROM 319
#define IDS_REMOVABLE 320
#define IDS_UNEXPECTED_ERROR 1002
#define IDS_CANNOT_CREATE 1003
#define IDS_CANNOT_REMOVE_DIRECTORY 1004
#define IDS_INVALID_PATH 1005
#define IDS_FILE_NOT_FOUND 1006
#define IDS_NO_WORKING_DIRECTORY 1012
#define IDS_ALREADY_EXISTS 1015
#define IDS_WRITE_PROTECTED 1033
#define IDS_READ_ERROR 1034
#define IDS_CANNOT_WRITE 1036
#define IDS_TOO_MANY_OPEN_FILES 1037

// Commands.
#define ID_VIEW_BRIEF 32771
#define ID_VIEW_FULL 32772
#define ID_SORT_SIZE 32775
#define ID_SORT_DATE 32776
#define ID_SORT_TYPE 32777
#define ID_SORT_NAME 32778
#define ID_CONNECT_CABLE 32779
#define ID_DISCONNECT 32780
#define ID_DELETE 32783
#define ID_NEW_DIRECTORY 32784
#define ID_CHANGE_PANE 32785
#define ID_RENAME 32786
#define ID_SELECT 32790
#define ID_REFRESH 32793
#define ID_COPY_TO 32797
#define ID_FREE_SPACE 32803
#define ID_DROP_CANCEL 32805
#define ID_DROP_COPY 32806
#define ID_DROP_MOVE 32807
#define ID_MOVE_TO 32804
#define ID_UNSELECT 32809
#define ID_SESSION_INFORMATION 32811
#define ID_SESSION_ON_DOWNLOADING 32812
#define ID_LEFT_SOURCE_LIST 32813
#define ID_RIGHT_SOURCE_LIST 32814
#define ID_PC_DRIVE 32816
#define ID_CONNECT_IR 32822
#define ID_RECEIVER_SETUP 32824
#define ID_RECEIVER_INFO 32826
#define ID_SWITCH_SOURCE 32832
#define ID_MEMORY_DUMP 32836
#define ID_HANDHELD_CABLE 32838
#define ID_HANDHELD_IR 32839
#define ID_CONNECT_USB 32842

// Strings of the main frame: the status bar's counts.
#define IDS_ITEM_COUNT 308
#define IDS_SELECTED_COUNT 309
#define IDS_BYTE_COUNT 310
#define IDS_KB_COUNT 311
#define IDS_MB_COUNT 312

// Strings of the application core, the link, the action driver and the
// output files.
#define IDS_UNSTABLE_CONNECTION 145
#define IDS_COLLECTING_ALMANAC 160
#define IDS_BAD_DESTINATION 176
#define IDS_EPOCHS_SKIPPED 177
#define IDS_CREATE_DISPATCH_FAILED 186
#define IDS_PARSING_DATA 189
#define IDS_MOUNTING_PROGRESS 201
#define IDS_NO_RESPONSE 1008
#define IDS_DISK_FULL 1009
#define IDS_CANNOT_OPEN_FILE 1010
#define IDS_IR_PORT_NOT_OPENED 1040

// Strings of the receiver pane.
#define IDS_LISTING_PERCENT 146
#define IDS_DIRECTORY_LISTED 147
#define IDS_PREPARING_LISTING 148
#define IDS_NO_REMOTE_FILES 156
#define IDS_ALMANAC_NOT_DELETABLE 157
#define IDS_INITIALIZATION_ERROR 169
#define IDS_CANNOT_SETUP_RECEIVER 174
#define IDS_LISTING_DIRECTORY 182
#define IDS_NO_EPHEMERIS_QUESTION 183
#define IDS_PHOTO_NOT_DELETABLE 192
#define IDS_IONO_NOT_DELETABLE 193
#define IDS_FILE_NOT_DELETABLE 194
#define IDS_RAM_LABEL 313
#define IDS_FLASH_DISK_LABEL 314
#define IDS_NO_PCMCIA_CARD 1011
#define IDS_CANNOT_DELETE_SESSION 1014
#define IDS_TRANSFER_PROBLEM 1038

// The engine's error texts (engine_error_ids.h).
#define IDS_ENGINE_NO_ACTION 2000
#define IDS_ENGINE_NO_HOSE_MODE 2001
#define IDS_ENGINE_NO_DOWNLOAD_MODE 2002
#define IDS_ENGINE_NO_FILE_COUNT 2003
#define IDS_ENGINE_NO_CARD 2004
#define IDS_ENGINE_NO_RECEIVER_TYPE 2005
#define IDS_ENGINE_CHECKSUM_ERRORS 2006
#define IDS_ENGINE_NO_PHOTO_DATA 2007
#define IDS_ENGINE_QUESTIONABLE_FAT 2008
#define IDS_ENGINE_UNSUPPORTED_DATA 2009
#define IDS_ENGINE_NOT_DELETED 2010
#define IDS_ENGINE_TOLVAR1_LENGTH 2011
#define IDS_ENGINE_TOLVAR2_LENGTH 2012
#define IDS_ENGINE_TOLVAR_FORMAT 2013
#define IDS_ENGINE_MEASUREMENT_COUNT 2014
#define IDS_ENGINE_COMPRESSED_LENGTH 2015
#define IDS_ENGINE_CAPABILITY_UNKNOWN 2016
#define IDS_ENGINE_NO_ALMANAC 2017
#define IDS_ENGINE_NO_FREE_SPACE 2018
#define IDS_ENGINE_NO_DIRECTORY_CHANGE 2019
#define IDS_ENGINE_ABNORMAL_TIME 2020
#define IDS_ENGINE_NO_HEADER_FILE 2021
#define IDS_ENGINE_NO_EPHEMERIS_FILE 2022
#define IDS_ENGINE_NO_MEASUREMENT_FILE 2023
#define IDS_ENGINE_NO_IONO_DATA 2024
#define IDS_ENGINE_GENERAL_ERROR 2031

// Strings of the PC folder as data source (147, 183 and 1014 are the
// receiver pane's, above).
#define IDS_CANCELED_BY_USER 187

// Strings of the receiver connection and link speed.
#define IDS_NO_COMM_PORTS 135
#define IDS_NOT_CONNECTED 136
#define IDS_NO_USB_DEVICE 140
#define IDS_CONNECT_CABLE_CAPTION 142
#define IDS_BAUD_NOT_SUPPORTED 143
#define IDS_LOOKING_FOR_REMOTE 150
#define IDS_CONNECTED 151
#define IDS_NO_RECEIVER_PORT 154
#define IDS_MORVA_BAUD_LIMIT 167
#define IDS_CONNECT_IR_CAPTION 172
#define IDS_SETTING_BAUD 178
#define IDS_DISCONNECTED 179
#define IDS_CONNECT_USB_CAPTION 180
#define IDS_BAUD_NOT_SUPPORTED_BY_REMOTE 185
#define IDS_OPENING_PORT 188
#define IDS_MOUNTING_FILE_SYSTEM 200
#define IDS_NO_SD_CARD 202

#ifdef RC_INVOKED
// The framework's ids, which the code takes from the class library's
// headers.
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_CONTEXT_HELP 57669
#define ID_HELP 57670
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393
#endif
