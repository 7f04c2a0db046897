#pragma once
// Makes a folder the process's current directory for the object's life, as
// the download program does before engine calls in local mode (the engine
// opens local files by their bare names there).
#include <string>

class InDirectory {
public:
    explicit InDirectory(const std::string& dir);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;
    bool Entered() const { return entered_; }

private:
    std::string previous_;
    bool entered_ = false;
};
