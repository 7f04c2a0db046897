#pragma once
// KARGO32's resource numbers: every control, string, menu, dialog and
// command id, with the documented numbers, sorted by number within a group.

// The main frame's resources (menu, accelerators, icon, title, tool bar).
#define IDR_MAINFRAME 128

// Commands.
#define ID_VIEW_BRIEF 32771
#define ID_VIEW_FULL 32772
#define ID_CONNECT_CABLE 32779
#define ID_DELETE 32783
#define ID_NEW_DIRECTORY 32784
#define ID_CHANGE_PANE 32785
#define ID_SELECT 32790
#define ID_COPY_TO 32797
#define ID_FREE_SPACE 32803
#define ID_MOVE_TO 32804
#define ID_SESSION_INFORMATION 32811
#define ID_CONNECT_IR 32822
#define ID_SWITCH_SOURCE 32832
#define ID_CONNECT_USB 32842

// Strings of the application core, the link and the output files.
#define IDS_BAD_DESTINATION 176
#define IDS_CREATE_DISPATCH_FAILED 186
#define IDS_MOUNTING_PROGRESS 201
#define IDS_DISK_FULL 1009
#define IDS_CANNOT_OPEN_FILE 1010
#define IDS_IR_PORT_NOT_OPENED 1040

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

#ifdef RC_INVOKED
// The framework's command ids, which the code takes from the class
// library's headers.
#define ID_CONTEXT_HELP 57669
#define ID_HELP 57670
#endif
