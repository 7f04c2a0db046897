#pragma once
// The list line that presents one file of a PC folder to the download
// engine as if a file-system receiver had listed it, and the rules of the
// engine's conversion loop over such a file. Free of windows.
#include <ctime>
#include <string>

// "OK,1,<name>,hhmmss.00,dd,mm,yy,<attribute>,<size>*" for one folder
// entry: a file's name in upper case (ASCII letters), a directory's as it
// is; the last write in the caller's local time (`lastWrite`; null when
// the file's time is negative: 000000.00 on 01,01,80); the year as years
// since 1900, less 100 from 2000 on; attribute 110000 for a directory,
// 100000 for a file; the size in bytes. "." gives an empty line.
std::string LocalListLine(const std::string& name, bool directory, const std::tm* lastWrite, long size);

// The step loop of a local conversion (engine action 5 in local mode):
// which step comes after the one that answered `rc`. 2 repeats the step;
// 1 marks the loop's start at its first occurrence and, at the last step,
// goes back there; anything else goes on. `steps` is the action's count.
class LocalConversionSteps {
public:
    explicit LocalConversionSteps(int steps) : steps_(steps) {}
    // The next step after `step` answered `rc` (2, 1 or any other code
    // below 12; an epoch skipped for a bad checksum counts as 2).
    int Next(int step, int rc);

private:
    int steps_;
    int marker_ = -1;
};
