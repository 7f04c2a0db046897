#pragma once
// Which of the engine's progress values (percent, 0..100) the status bar
// shows: a rise of more than 0.1 or any fall, so that the text changes
// only where its one decimal can change, yet a new scan shows at once.
class ProgressDisplay {
public:
    // True when `percent` is to be shown; it then becomes the last shown.
    bool Update(double percent);
    double LastShown() const { return lastShown_; }

private:
    double lastShown_ = 0;  // kept from one engine action to the next
};
