/*
 * Keeps the status window's cancel requests and finished state, and supplies row texts and help
 * numbers. A button press raises a flag, and the run polls it through TestCancel or TestCancelAll,
 * which clear it on reading. Once Finish has been called, Cancel raises no flag and reports that
 * it acts as OK.
 */
#include "status_dialog_logic.h"

#include <cstdio>

#include "tranzo_ids.h"

bool StatusDialogLogic::PressCancel() {
    if (finished_) return true;
    // Several presses before the next reading merge into one request.
    cancelRequested_ = 1;
    return false;
}

int StatusDialogLogic::TestCancel() {
    int value = cancelRequested_;
    cancelRequested_ = 0;
    return value;
}

// Independent of TestCancel: reading one flag leaves the other pending, so a run has to poll both.
int StatusDialogLogic::TestCancelAll() {
    int value = cancelAllRequested_;
    cancelAllRequested_ = 0;
    return value;
}

std::string RowPercentText(int percent, const char* fileName) {
    if (fileName == nullptr || *fileName == '\0') return std::string();
    char text[16];
    // 7 gives "  7" and 100 gives "100"; 16 bytes hold any 32-bit int.
    std::snprintf(text, sizeof text, "%3d", percent);
    return text;
}

unsigned HelpContextForKind(int kind) {
    switch (kind) {
    case kStatusRinexToRaw: return HELP_STATUS_RINEX_TO_RAW;
    case kStatusRawToRinex: return HELP_STATUS_RAW_TO_RINEX;
    case kStatusRinexToHandheld: return HELP_STATUS_RINEX_TO_HANDHELD;
    case kStatusHandheldToRinex: return HELP_STATUS_HANDHELD_TO_RINEX;
    default: return 0;
    }
}

std::vector<StatusHelpPair> StatusHelpTableForKind(int kind) {
    if (kind == kStatusRawToRinex)
        return {{IDC_STATUS_CANCEL, 104}, {IDC_STATUS_CAPTION1, 95}, {IDC_STATUS_CAPTION2, 96},
                {IDC_STATUS_CAPTION4, 98}, {IDC_STATUS_LINES, 103}, {IDC_STATUS_LINES_HEADING, 103},
                {IDC_STATUS_CANCEL_ALL, 105}, {IDC_STATUS_OK, 106}, {IDC_STATUS_PERCENT_HEADING, 102},
                {IDC_STATUS_CAPTION3, 97}, {IDC_STATUS_NAME1, 95}, {IDC_STATUS_NAME2, 96},
                {IDC_STATUS_NAME3, 97}, {IDC_STATUS_NAME4, 98}, {IDC_STATUS_PERCENT1, 102},
                {IDC_STATUS_PERCENT2, 102}, {IDC_STATUS_PERCENT3, 102}, {IDC_STATUS_PERCENT4, 102},
                {0, 0}};
    // Only three rows have caption and name help here, 99 to 101; the fourth caption and name have
    // no entry.
    if (kind == kStatusRinexToRaw)
        return {{IDC_STATUS_CANCEL, 104}, {IDC_STATUS_CAPTION1, 99}, {IDC_STATUS_CAPTION2, 100},
                {IDC_STATUS_LINES, 103}, {IDC_STATUS_LINES_HEADING, 103},
                {IDC_STATUS_CANCEL_ALL, 105}, {IDC_STATUS_OK, 106}, {IDC_STATUS_PERCENT_HEADING, 102},
                {IDC_STATUS_CAPTION3, 101}, {IDC_STATUS_NAME1, 99}, {IDC_STATUS_NAME2, 100},
                {IDC_STATUS_NAME3, 101}, {IDC_STATUS_PERCENT1, 102}, {IDC_STATUS_PERCENT2, 102},
                {IDC_STATUS_PERCENT3, 102}, {IDC_STATUS_PERCENT4, 102}, {0, 0}};
    // This result lacks even the closing 0, 0 pair, so code that walks to that pair must test for
    // empty first.
    return {};
}
