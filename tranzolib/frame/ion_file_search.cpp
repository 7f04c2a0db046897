/*
 * Picks the Ion-file for a B-File in two stages: a name built from the B-File's own name, then a
 * scan of the folder for the file nearest in time. Either way a candidate counts only when the
 * Ion-file reader accepts it. Times are compared as week and seconds joined into one number, so
 * distances hold across a week boundary.
 */
#include "ion_file_search.h"

#include <windows.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "bfile_reader.h"
#include "engine_message_id.h"
#include "ionfile_reader.h"
#include "path_utils.h"

namespace {
constexpr double kSecondsPerWeek = 604800.0;

bool IsIonFile(const std::string& path) { return IonFileReader(path.c_str()).Status() == kMsgOk; }

// Week and seconds of an accepted Ion-file as one time, s.
double IonFileTime(const std::string& path) {
    // The status is not tested here, so call this only for a path that IsIonFile has accepted.
    IonFileReader reader(path.c_str());
    const IonFileRecord& record = reader.Record();
    // The seconds field is taken unsigned, as the week's seconds are.
    return record.week * kSecondsPerWeek + static_cast<uint32_t>(record.secondsOfWeek);
}
}  // namespace

std::string FindIonFileForBFile(const char* bFile) {
    BFileReader reader(bFile);
    if (reader.Status() != kMsgOk) return std::string();
    int week = reader.Header().week;
    const BFileEpoch* first = reader.EpochAt(0);
    if (!first) return std::string();
    double t0 = week * kSecondsPerWeek + first->time;

    std::string directory = PathDirectory(bFile);
    std::string name = PathFileName(bFile);
    if (IsShortRawName(bFile)) {
        // For example "RABCD197.045" leads to "ION97.045" in the same folder.
        std::string candidate = directory + "ION" + name.substr(6, 2) + "." + name.substr(name.size() - 3);
        if (IsIonFile(candidate)) return candidate;
    }

    std::string best;
    double bestDistance = DBL_MAX;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((directory + "ion*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return best;
    do {
        const DWORD skipped = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
        // In a do-while loop `continue` jumps to the FindNextFileA condition, so a skipped entry
        // still advances the search.
        if (entry.dwFileAttributes & skipped) continue;
        std::string candidate = directory + entry.cFileName;
        if (!IsIonFile(candidate)) continue;
        double distance = std::fabs(t0 - IonFileTime(candidate));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return best;
}
