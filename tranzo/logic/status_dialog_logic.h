#pragma once
// The state and rules of the "Conversion status" window that need no window:
// its kind, the one-shot cancel flags, the copied log lines, the finished
// state, the percent text of a row and the help contexts by kind. The
// dialog class binds controls to this.
#include <string>
#include <vector>

// Which page opened the status window; chooses its help.
enum StatusDialogKind : int {
    kStatusKindNone = -1,
    kStatusRinexToRaw = 0,
    kStatusRawToRinex = 1,
    kStatusRinexToHandheld = 2,
    kStatusHandheldToRinex = 3,
};

// One (control id, help id) pair of a right-click help table.
struct StatusHelpPair {
    unsigned control;
    unsigned helpId;
};

class StatusDialogLogic {
public:
    void SetKind(int kind) { kind_ = kind; }
    int Kind() const { return kind_; }

    // Cancel pressed: true when the run is over and Cancel acts as OK;
    // otherwise it only sets the cancel flag.
    bool PressCancel();
    void PressCancelAll() { cancelAllRequested_ = 1; }
    // The flag's value (0 or 1), cleared by the reading.
    int TestCancel();
    int TestCancelAll();

    void Finish() { finished_ = true; }
    bool Finished() const { return finished_; }

    void SetCopiedLines(const std::vector<std::string>& lines) { copiedLines_ = lines; }
    const std::vector<std::string>& CopiedLines() const { return copiedLines_; }

private:
    int kind_ = kStatusKindNone;
    int cancelRequested_ = 0;
    int cancelAllRequested_ = 0;
    bool finished_ = false;
    std::vector<std::string> copiedLines_;
};

// Text of a row's percent field: percent right-aligned in three characters
// ("%3d"), empty when the row's file name is empty.
std::string RowPercentText(int percent, const char* fileName);

// F1 help context by kind: 0 gives 5000, 1 4000, 2 6000, 3 7000, others 0.
unsigned HelpContextForKind(int kind);

// The right-click help pairs of a kind, ending with the pair 0, 0; empty for
// kinds without a table (2, 3 and unset).
std::vector<StatusHelpPair> StatusHelpTableForKind(int kind);
