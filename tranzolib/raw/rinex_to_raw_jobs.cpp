/*
 * Runs the conversions that produce the E-, S- and B-File, each by building a writer, running it
 * and passing on its message number. ConvertNavToEFile hands the success of the GPS part to the
 * GLONASS part, which then appends. ConvertObsToBFile takes its ephemerides from an E-File, so
 * that file has to be made first.
 */
#include "rinex_to_raw_jobs.h"

#include <cstdio>

#include "bfile_writer.h"
#include "efile_writer.h"
#include "engine_message_id.h"
#include "sfile_writer.h"

namespace {

bool IsGiven(const char* path) { return path && *path; }

// Deletes the output of a failed write unless the code says it was kept or
// never opened.
int KeepOnlyGoodOutput(int code, const char* path, int openCode) {
    // A kept file belongs to the user and a failed open wrote nothing, so in both cases whatever
    // stands at the path stays.
    if (code != 0 && code != kMsgFileExists && code != openCode) std::remove(path);
    return code;
}

}  // namespace

int ConvertNavToEFile(const char* gpsNavPath, const char* glonassNavPath, const char* eFilePath,
                      int overwriteMode, int useGps, int useGlonass, WriterHost& host) {
    bool gpsWritten = false;
    bool anyRun = false;
    if (IsGiven(gpsNavPath) && useGps) {
        GpsEFileWriter writer(gpsNavPath);
        if (writer.Status() != 0) return writer.Status();
        int code = KeepOnlyGoodOutput(writer.Write(eFilePath, overwriteMode, host), eFilePath, kMsgOpenEFile);
        if (code != 0) return code;
        gpsWritten = anyRun = true;
    }
    if (IsGiven(glonassNavPath) && useGlonass) {
        GlonassEFileWriter writer(glonassNavPath);
        if (writer.Status() != 0) return writer.Status();
        // When this part appends, a failed write removes the whole E-File, including the GPS
        // records written above.
        int code = KeepOnlyGoodOutput(writer.Write(eFilePath, gpsWritten, overwriteMode, host), eFilePath,
                                      kMsgOpenEFile);
        if (code != 0) return code;
        anyRun = true;
    }
    return anyRun ? 0 : kMsgNavNotFound;
}

int ConvertMetToSFile(const char* metPath, const char* sFilePath, const char* obsPath, int overwriteMode,
                      WriterHost& host) {
    SFileWriter writer(metPath ? metPath : "");
    return KeepOnlyGoodOutput(writer.Write(sFilePath, obsPath, overwriteMode, host), sFilePath,
                              kMsgOpenSFile);
}

int ConvertObsToBFile(const char* obsPath, const char* bFilePath, const char* eFilePath, RinBase& job,
                      WriterHost& host) {
    int always = 0, ask = 0, never = 0;
    job.GetOverwriteMode(&always, &ask, &never);
    // The flags collapse into one mode: always wins over ask, and with neither set an existing
    // file is kept.
    const int mode = always ? kOverwriteAlways : ask ? kOverwriteAsk : kOverwriteNever;
    BFileWriter writer(obsPath, bFilePath, eFilePath, job.GetUseGps(), job.GetUseGlonass(), mode, job, host);
    // Leaving before Run keeps a failed open or a kept B-File away from the removal below, which
    // acts on every nonzero code.
    if (writer.Status() != 0) return writer.Status();
    const int code = writer.Run();
    if (code != 0) std::remove(bFilePath);
    return code;
}
