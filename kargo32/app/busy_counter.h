#pragma once
// The program's busy state: every long operation of every pane runs inside
// it (nested), the wait cursor shows meanwhile, and every pane command is
// refused while it is above 0. A close request that came while busy is
// carried out when the last operation leaves.
class BusyCounter {
public:
    // Begins the wait cursor at the first level, shows it again otherwise.
    void Enter();
    // Ends the wait cursor at the last level; then, when the user asked to
    // quit and the main window exists, posts it a close request.
    void Leave();
    int Level() const { return level_; }
    bool Busy() const { return level_ > 0; }
    // When busy: the exclamation beep, and true (the caller does nothing).
    bool RefuseWhenBusy() const;

private:
    int level_ = 0;
};

extern BusyCounter theBusyCounter;
