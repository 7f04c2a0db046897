// The conversion run: the groups one after another, each by the jobs of its
// direction, under the "C" locale, ending with the job's final status.
#include "conversion_run.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "caller_buffers.h"
#include "conversion_job.h"
#include "engine_message_id.h"
#include "group_names.h"
#include "job_writer_host.h"
#include "glonass_nav_writer.h"
#include "gps_nav_writer.h"
#include "message_text.h"
#include "met_writer.h"
#include "obs_writer.h"
#include "path_utils.h"
#include "rinex_to_raw_jobs.h"
#include "thread_c_locale.h"

namespace {
// Name buffers of a group: longer names are cut to 260 characters.
constexpr int kNameSize = 261;

// The eight names of the group being converted.
struct GroupFiles {
    std::string inputs[4];
    std::string outputs[4];
};

bool ReadGroup(ConversionJob& job, int group, GroupFiles& files) {
    char buffers[8][kNameSize] = {};
    char* in[4] = {buffers[0], buffers[1], buffers[2], buffers[3]};
    char* out[4] = {buffers[4], buffers[5], buffers[6], buffers[7]};
    if (!job.GetGroupFiles(group, in, out, kNameSize)) return false;
    for (int i = 0; i < 4; ++i) {
        files.inputs[i] = in[i];
        files.outputs[i] = out[i];
    }
    return true;
}

int OverwriteModeOf(RinBase& job) {
    int always = 0, ask = 0, never = 0;
    job.GetOverwriteMode(&always, &ask, &never);
    return always ? kOverwriteAlways : ask ? kOverwriteAsk : kOverwriteNever;
}

// True when both names lead to one file: the same full path (ignoring
// case), or, when both exist, the same file of the same volume (a short
// name, a link).
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    char fullA[MAX_PATH * 2], fullB[MAX_PATH * 2];
    DWORD lengthA = GetFullPathNameA(a.c_str(), sizeof fullA, fullA, nullptr);
    DWORD lengthB = GetFullPathNameA(b.c_str(), sizeof fullB, fullB, nullptr);
    if (lengthA > 0 && lengthA < sizeof fullA && lengthB > 0 && lengthB < sizeof fullB &&
        lstrcmpiA(fullA, fullB) == 0)
        return true;
    auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        bool known = GetFileInformationByHandle(file, &info) != 0;
        CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION infoA, infoB;
    return identify(a, infoA) && identify(b, infoB) && infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
           infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

// An output that would replace one of the files its group reads: its job
// fails as if the output could not be opened, and the input stays whole.
bool NamesAnInput(const std::string& output, const GroupFiles& files, const std::string& alsoRead = "") {
    for (const std::string& input : files.inputs)
        if (SameFile(output, input)) return true;
    return SameFile(output, alsoRead);
}

// The E-File that a B-File is made with when no E-File is wanted: a name
// of the B-File's folder ("~~~" prefix), deleted when the group is done,
// whichever way it ends.
class TemporaryEFile {
public:
    explicit TemporaryEFile(const std::string& bFile) {
        char name[MAX_PATH] = {};
        if (GetTempFileNameA(PathDirectory(bFile.c_str()).c_str(), "~~~", 0, name) == 0) return;
        DeleteFileA(name);  // only the name is wanted
        path_ = name;
    }
    ~TemporaryEFile() { Remove(); }
    TemporaryEFile(const TemporaryEFile&) = delete;
    TemporaryEFile& operator=(const TemporaryEFile&) = delete;

    // Empty when no name could be had.
    const std::string& Path() const { return path_; }
    void Remove() {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }

private:
    std::string path_;
};

// A failed RINEX output is deleted unless it was kept (723) or never
// created (its open code). Each writer is closed before the deletion.
void DeleteFailedOutput(int code, int openCode, const std::string& output) {
    if (code != kMsgOk && code != kMsgFileExists && code != openCode) std::remove(output.c_str());
}

// The observation file from the B-, E- and S-File; deleted unless it was
// written, kept (723) or never created (708).
int ConvertBFileToObs(const std::string& obs, const std::string& b, const std::string& e, const std::string& s,
                      const ObsAdditionalData& data, RinBase& job, WriterHost& host) {
    int code;
    {
        ObsWriter writer(data, obs.c_str(), b.c_str(), job.GetUseGps(), job.GetUseGlonass(), OverwriteModeOf(job),
                         job, e.c_str(), s.c_str(), host);
        code = writer.Status();
        if (code == kMsgOk) code = writer.Run();
    }
    DeleteFailedOutput(code, kMsgOpenObsFile, obs);
    return code;
}

int ConvertEFileToNav(const std::string& nav, const std::string& e, const std::string& ion,
                      const NavAdditionalData& data, int mode, WriterHost& host) {
    int code;
    {
        GpsNavWriter writer(data, nav.c_str(), e.c_str(), ion.c_str(), mode, host);
        code = writer.Status();
        if (code == kMsgOk) code = writer.Run();
    }
    DeleteFailedOutput(code, kMsgOpenNavFile, nav);
    return code;
}

int ConvertEFileToGlonassNav(const std::string& nav, const std::string& e, const NavAdditionalData& data,
                             int mode, WriterHost& host) {
    int code;
    {
        GlonassNavWriter writer(data, nav.c_str(), e.c_str(), mode, host);
        code = writer.Status();
        if (code == kMsgOk) code = writer.Run();
    }
    DeleteFailedOutput(code, kMsgOpenGlonassNavFile, nav);
    return code;
}

int ConvertSFileToMet(const std::string& met, const std::string& s, const MetAdditionalData& data, int mode,
                      WriterHost& host) {
    int code;
    {
        MetWriter writer(data, met.c_str(), s.c_str(), mode, host);
        code = writer.Status();
        if (code == kMsgOk) code = writer.Run();
    }
    DeleteFailedOutput(code, kMsgOpenMetFile, met);
    return code;
}

// Which outputs a group wants, by GroupResultFlags position.
struct Wanted {
    int flags[4] = {};
};

// RINEX files to raw files: E-File (or a temporary one for the B-File),
// B-File, S-File.
int ConvertRinexToRaw(ConversionJob& job, int group, GroupFiles& f, int mode, int useGps, int useGlonass,
                      WriterHost& host) {
    int b = 0, e = 0, s = 0;
    job.GetMakeRaw(&b, &e, &s);
    const std::string& obs = f.inputs[0];
    const std::string& gpsNav = f.inputs[1];
    const std::string& glonassNav = f.inputs[2];
    const std::string& met = f.inputs[3];
    std::string& bFile = f.outputs[0];
    std::string& eFile = f.outputs[1];
    std::string& sFile = f.outputs[2];
    const bool eFileWanted = e && !eFile.empty();
    const bool bFileWanted = b && !bFile.empty();
    int code = kMsgOk;

    std::unique_ptr<TemporaryEFile> temporary;
    if (eFileWanted) {
        code = NamesAnInput(eFile, f) ? kMsgOpenEFile
                                      : ConvertNavToEFile(gpsNav.c_str(), glonassNav.c_str(), eFile.c_str(), mode,
                                                          useGps, useGlonass, host);
        if (code == kMsgOk) job.MarkProduced(group, kProducedEFile);
    } else if (bFileWanted) {
        temporary = std::make_unique<TemporaryEFile>(bFile);
        eFile = temporary->Path();
        code = ConvertNavToEFile(gpsNav.c_str(), glonassNav.c_str(), eFile.c_str(), mode, useGps, useGlonass, host);
    }
    if (code != kMsgOk) return code;

    if (bFileWanted) {
        if (NamesAnInput(bFile, f, eFile)) {
            code = kMsgOpenBFile;
        } else {
            code = ConvertObsToBFile(obs.c_str(), bFile.c_str(), eFile.c_str(), job, host);
        }
        if (temporary) temporary->Remove();
        if (code == kMsgOk) job.MarkProduced(group, kProducedBFile);
        if (code != kMsgOk) return code;
    }

    if (s && !sFile.empty()) {
        code = NamesAnInput(sFile, f) ? kMsgOpenSFile
                                      : ConvertMetToSFile(met.c_str(), sFile.c_str(), obs.c_str(), mode, host);
        if (code == kMsgOk) job.MarkProduced(group, kProducedSFile);
    }
    return code;
}

// Raw files to RINEX: observation, GPS and GLONASS navigation (one of the
// two is enough), meteorological file.
int ConvertRawToRinex(ConversionJob& job, int group, const GroupFiles& f, int mode, WriterHost& host) {
    Wanted wanted;
    job.GetMakeRinex(&wanted.flags[0], &wanted.flags[1], &wanted.flags[2], &wanted.flags[3]);
    for (int i = 0; i < 4; ++i)
        if (f.outputs[i].empty()) wanted.flags[i] = 0;
    const std::string& bFile = f.inputs[0];
    const std::string& eFile = f.inputs[1];
    const std::string& sFile = f.inputs[2];
    const std::string& ionFile = f.inputs[3];

    if (wanted.flags[0]) {
        const std::string& obs = f.outputs[0];
        int code = NamesAnInput(obs, f) ? kMsgOpenObsFile
                                        : ConvertBFileToObs(obs, bFile, eFile, sFile, job.ObsData(), job, host);
        if (code != kMsgOk) return code;
        job.MarkProduced(group, kProducedObservation);
    }

    int gpsCode = kMsgNavNotFound;
    int glonassCode = kMsgNavNotFound;
    if (job.GetUseGps() && wanted.flags[1]) {
        gpsCode = NamesAnInput(f.outputs[1], f)
                      ? kMsgOpenNavFile
                      : ConvertEFileToNav(f.outputs[1], eFile, ionFile, job.NavData(), mode, host);
        if (gpsCode == kMsgOk) job.MarkProduced(group, kProducedNavigation);
    }
    if (job.GetUseGlonass() && wanted.flags[2]) {
        glonassCode = NamesAnInput(f.outputs[2], f)
                          ? kMsgOpenGlonassNavFile
                          : ConvertEFileToGlonassNav(f.outputs[2], eFile, job.NavData(), mode, host);
        if (glonassCode == kMsgOk) job.MarkProduced(group, kProducedGlonassNav);
    }
    if (gpsCode != kMsgOk && glonassCode != kMsgOk && (wanted.flags[1] || wanted.flags[2]))
        return gpsCode != kMsgNavNotFound ? gpsCode : glonassCode;

    if (wanted.flags[3]) {
        int code = NamesAnInput(f.outputs[3], f)
                       ? kMsgOpenMetFile
                       : ConvertSFileToMet(f.outputs[3], sFile, job.MetData(), mode, host);
        if (code != kMsgOk) return code;
        job.MarkProduced(group, kProducedMeteo);
    }
    return kMsgOk;
}

// The groups in order; the first code ends the loop, an abort found after
// a group ends it with 717. An output kept because the stop came while its
// overwrite question was pending ends the run as aborted too.
int ConvertGroups(ConversionJob& job) {
    job.ClearMessages();
    const int count = job.GetGroupCount();
    const int mode = OverwriteModeOf(job);
    const int useGps = job.GetUseGps();
    const int useGlonass = job.GetUseGlonass();
    JobWriterHost host(job);
    for (int group = 0; group < count; ++group) {
        job.SetGroupProgress(group, 0.0f);
        GroupFiles files;
        if (!ReadGroup(job, group, files)) return kMsgUnknownError;
        int code = job.GetDirection() == kRinexToRaw
                       ? ConvertRinexToRaw(job, group, files, mode, useGps, useGlonass, host)
                       : ConvertRawToRinex(job, group, files, mode, host);
        if (code == kMsgFileExists && job.GetAbort()) return kMsgAborted;
        if (code != kMsgOk) return code;
        if (job.GetAbort()) return kMsgAborted;
        job.SetGroupProgress(group, 100.0f);
    }
    return kMsgOk;
}
}  // namespace

void GenerateGroupNames(ConversionJob& job) {
    const int direction = job.GetDirection();
    for (int group = 0; group < job.GetGroupCount(); ++group) {
        GroupFiles files;
        if (!ReadGroup(job, group, files)) continue;
        CString4 inputs, outputs;
        for (int i = 0; i < 4; ++i) {
            inputs[i] = files.inputs[i];
            outputs[i] = files.outputs[i];
        }
        GenerateNames(direction, job.Naming(), inputs, outputs);
        const char* in[4] = {inputs[0].c_str(), inputs[1].c_str(), inputs[2].c_str(), inputs[3].c_str()};
        const char* out[4] = {outputs[0].c_str(), outputs[1].c_str(), outputs[2].c_str(), outputs[3].c_str()};
        job.SetGroupFiles(group, in, out);
    }
}

int RunConversion(ConversionJob& job) {
    int code;
    {
        ThreadCLocale locale;
        job.SetTotalProgress(-1.0f);
        code = ConvertGroups(job);
    }
    // The final status is the last touch of the job: the caller may free it
    // as soon as it reads a status other than -1.
    if (code != kMsgOk) {
        job.SetStatus(code, MessageText(code).c_str());
        return 0;
    }
    job.SetTotalProgress(100.0f);
    job.SetStatus(kMsgOk, "");
    return 1;
}
