#pragma once
// What the conversion-run tests over the stand-in library share: a status
// that records what the window would be told, the stand-in's jobs, and the
// journal's lines of one kind.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "raw_conversion_run.h"
#include "standin_control.h"
#include "tranzolib.h"

// Records every call as one event text; presses Cancel or Cancel All once
// during the set numbered `cancelInSet` / `cancelAllInSet` (1 = the first).
class RecordingStatus : public RawRunStatus {
public:
    void SetRowCaption(int row, const std::string& caption) override {
        events.push_back("caption " + std::to_string(row) + " " + caption);
    }
    void ShowRow(int row, bool shown) override {
        events.push_back("showrow " + std::to_string(row) + " " + (shown ? "1" : "0"));
    }
    void SetRow(int row, int percent, const std::string& fileName) override {
        events.push_back("row " + std::to_string(row) + " " + std::to_string(percent) + " " + fileName);
    }
    void AddLine(const std::string& line) override {
        // The run adds this line once for each set, so it serves as the set counter that PressOnce
        // compares with.
        if (line == "Input files") ++set_;
        events.push_back("line " + line);
    }
    bool TestCancel() override { return PressOnce(cancelInSet, cancelGiven_); }
    bool TestCancelAll() override { return PressOnce(cancelAllInSet, cancelAllGiven_); }
    int WriteLog(const std::string& logPath) override {
        events.push_back("log " + logPath);
        return writeLogResult;
    }
    void Finished() override { events.push_back("finished"); }

    // Counts by prefix where Has wants the whole event. End a prefix such as "row 1 " with its
    // blank, so that it matches that row alone.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& event) {
            return event.compare(0, prefix.size(), prefix) == 0;
        }));
    }
    bool Has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    std::vector<std::string> events;
    int cancelInSet = 0;
    int cancelAllInSet = 0;
    int writeLogResult = 0;

private:
    // True once at most, like a button press that is used up when it is asked for. From the first
    // set on the counter is at least 1, so the default 0 presses nothing.
    bool PressOnce(int inSet, bool& given) {
        if (given || set_ != inSet) return false;
        given = true;
        return true;
    }
    int set_ = 0;
    bool cancelGiven_ = false;
    bool cancelAllGiven_ = false;
};

inline RawRunJobs StandInJobs() {
    RawRunJobs jobs;
    jobs.create = [] { return CreateRinexBaseA(); };
    jobs.destroy = [](RinexBaseA* job) { DestroyRinexBaseA(job); };
    // Keeps the polling short against the delays in the scripts.
    jobs.pausePolling = [] { Sleep(10); };
    return jobs;
}

inline std::vector<std::string> JournalLinesStartingWith(const std::string& prefix) {
    std::vector<std::string> lines;
    std::string journal = StandInJournal();
    // Only lines closed by a newline are taken, without the newline.
    for (size_t start = 0, end; (end = journal.find('\n', start)) != std::string::npos; start = end + 1)
        if (journal.compare(start, prefix.size(), prefix) == 0) lines.push_back(journal.substr(start, end - start));
    return lines;
}
