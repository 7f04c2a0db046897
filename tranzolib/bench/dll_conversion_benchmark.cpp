// Benchmark program (not a test): both conversion directions, timed inside
// the process (the conversion alone, without the process start), best of
// three runs. The Windows build drives TRANZOLIB.dll's exports, as the
// converter program does (a job of one group, Start on the calling thread);
// the native build runs the library's conversion routines directly (the
// same steps without the job around them).
//
//   tranzolib_dll_conversion_benchmark write DIR MINUTES
//     writes DIR/SKY.16O (RINEX 2.11, 1-second GPS+GLONASS epochs of the
//     synthetic sky from 09:00, MINUTES long) and its navigation files
//     DIR/SKY.16N and DIR/SKY.16G (made from an E-File of the sky by the
//     library's own raw-to-RINEX conversion)
//   tranzolib_dll_conversion_benchmark to-raw DIR
//     RINEX to raw files: SKY.16O, SKY.16N, SKY.16G -> DIR/BSKY.dat,
//     DIR/ESKY.dat (a position fix per epoch)
//   tranzolib_dll_conversion_benchmark to-rinex DIR
//     raw files to RINEX: BSKY.dat, ESKY.dat -> DIR/OUT.16O, OUT.16N, OUT.16G
//
// to-raw and to-rinex print one line "seconds=<best> peak_kb=<peak memory
// of the process>" (Windows: peak working set; native: peak resident size).
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>

#include "tranzolib.h"
#else
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "glonass_nav_writer.h"
#include "gps_nav_writer.h"
#include "obs_writer.h"
#include "peak_memory.h"
#include "rinex_to_raw_jobs.h"
#endif

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "efile_builder.h"
#include "rinex_fixture.h"
#include "synthetic_sky.h"

namespace {

constexpr int kRuns = 3;
// The observation file starts one hour before the sky's epoch (10:00 of
// 2016-03-29, GPS week 1890, GPS time), so that a 2-hour file is centred on
// it.
constexpr int kStartHour = 9;
constexpr double kStartOffset = -3600;  // s from the sky's epoch

constexpr int kSkyPrns[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                            17, 18, 19, 20, 21, 22, 23, 24, 33, 34, 35, 36, 37, 38, 39, 40,
                            41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56};

std::string InDir(const std::string& dir, const char* name) { return dir + "/" + name; }

// The names of one group, by direction as a job holds them.
struct Group {
    const char* inputs[4];
    const char* outputs[4];
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

#ifdef _WIN32
long PeakMemoryKilobytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

// One synchronous run of a job of one group; false when it did not end
// with status 0.
bool Convert(int direction, const Group& group, double& seconds) {
    RinexBaseA* job = CreateRinexBaseA();
    if (!job) return false;
    job->SetDirection(direction);
    job->SetOverwriteMode(1, 0, 0);
    job->SetUseGps(1);
    job->SetUseGlonass(1);
    if (direction == kRinexToRaw)
        job->SetMakeRaw(1, 1, 0);
    else
        job->SetMakeRinex(group.outputs[0][0] != 0, group.outputs[1][0] != 0, group.outputs[2][0] != 0, 0);
    Group names = group;  // the export takes non-const arrays
    job->AddGroupFiles(names.inputs, names.outputs);
    const auto start = std::chrono::steady_clock::now();
    job->Start(0);
    seconds = SecondsSince(start);
    const int status = job->GetStatus();
    if (status != 0) std::fprintf(stderr, "conversion ended with %d: %s\n", status, job->GetStatusText());
    char line[520];
    while (job->PopMessage(line, sizeof line)) std::fprintf(stderr, "message: %s\n", line);
    DestroyRinexBaseA(job);
    return status == 0;
}
#else
long PeakMemoryKilobytes() { return PeakKilobytes(); }

// The job's steps for the outputs the group names; false at the first
// that fails.
bool Convert(int direction, const Group& group, double& seconds) {
    FakeWriterJob job;
    FakeWriterHost host;
    const char* const* in = group.inputs;
    const char* const* out = group.outputs;
    const auto start = std::chrono::steady_clock::now();
    int code = kMsgOk;
    if (direction == kRinexToRaw) {
        code = ConvertNavToEFile(in[1], in[2], out[1], kOverwriteAlways, 1, 1, host);
        if (code == kMsgOk) code = ConvertObsToBFile(in[0], out[0], out[1], job, host);
    } else {
        if (*out[0]) {
            ObsWriter writer(ObsAdditionalData(), out[0], in[0], 1, 1, kOverwriteAlways, job, in[1], in[2], host);
            code = writer.Status() == kMsgOk ? writer.Run() : writer.Status();
        }
        if (code == kMsgOk && *out[1]) {
            GpsNavWriter writer(NavAdditionalData(), out[1], in[1], in[3], kOverwriteAlways, host);
            code = writer.Status() == kMsgOk ? writer.Run() : writer.Status();
        }
        if (code == kMsgOk && *out[2]) {
            GlonassNavWriter writer(NavAdditionalData(), out[2], in[1], kOverwriteAlways, host);
            code = writer.Status() == kMsgOk ? writer.Run() : writer.Status();
        }
    }
    seconds = SecondsSince(start);
    if (code != kMsgOk) std::fprintf(stderr, "conversion ended with %d\n", code);
    for (const std::string& line : job.messages) std::fprintf(stderr, "message: %s\n", line.c_str());
    return code == kMsgOk;
}
#endif

std::string SatelliteId(int prn) {
    char id[16];
    std::snprintf(id, sizeof id, "%c%02d", prn > 32 ? 'R' : 'G', prn > 32 ? prn - 32 : prn);
    return id;
}

// Kind-3 observations of the sky (L1 C1 P1 P2 L2 D1 D2 S1 S2) as a receiver at the
// sky's position measures them, one epoch a second.
bool WriteObservations(const std::string& path, int minutes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    ObsFixture header({"L1", "C1", "P1", "P2", "L2", "D1", "D2", "S1", "S2"}, 'M', "SKY1");
    std::vector<std::string>& lines = header.Header().Lines();
    lines[0].replace(lines[0].find("2.10"), 4, "2.11");
    for (std::string& line : lines) {
        if (line.find("INTERVAL") != std::string::npos) line = RinexHeaderLine("     1.0000", "INTERVAL");
        if (line.find("TIME OF FIRST OBS") != std::string::npos)
            line = RinexHeaderLine("  2016     3    29     9     0    0.0000000     GPS", "TIME OF FIRST OBS");
    }
    lines.insert(lines.end() - 1, RinexHeaderLine("    13", "LEAP SECONDS"));
    std::fputs(header.Text().c_str(), file);

    // Every satellite above the horizon at the sky's epoch.
    std::vector<int> prns;
    for (int prn : kSkyPrns) {
        Vector3 unit;
        ExactRange(prn, kReceiver, &unit);
        if (ElevationDegrees(kReceiver, kReceiver + 2e7 * unit) > 0) prns.push_back(prn);
    }
    for (int n = 0; n < minutes * 60; ++n) {
        const int hour = kStartHour + n / 3600, minute = n / 60 % 60, second = n % 60;
        std::fprintf(file, " 16  3 29 %2d %2d %10.7f  0%3d", hour, minute, double(second), int(prns.size()));
        for (std::size_t i = 0; i < prns.size(); ++i) {
            if (i > 0 && i % 12 == 0) std::fputs("\n                                ", file);
            std::fputs(SatelliteId(prns[i]).c_str(), file);
        }
        std::fputc('\n', file);
        for (int prn : prns) {
            const double range = ExactRange(prn, kReceiver, nullptr, nullptr, kEpochTime + kStartOffset + n);
            const double code = std::round((range - (prn > 32 ? kLeapSeconds : 0)) * kC * 1000) / 1000;
            std::fprintf(file, "%14.3f 8%14.3f  %14.3f  %14.3f  %14.3f 6\n%14.3f  %14.3f  %14.3f  %14.3f  \n",
                         code / 0.19 + 0.25, code + 0.5, code, code + 1.25, code / 0.244, -prn * 100.125,
                         -prn * 78.5, 48.0 + prn % 5, 41.0 + prn % 7);
        }
    }
    return std::fclose(file) == 0;
}

// The sky's ephemerides as RINEX navigation files, written by the library.
bool WriteNavigation(const std::string& dir) {
    EFileBuilder e;
    for (int prn = 1; prn <= 24; ++prn) e.AddGps(prn, TestSky().gps[prn - 1]);
    for (int prn = 33; prn <= 56; ++prn) e.AddGlonass(prn, TestSky().glonass[prn - 33]);
    const std::string eFile = InDir(dir, "ESKYNAV.dat");
    e.Write(eFile);
    const std::string gps = InDir(dir, "SKY.16N"), glonass = InDir(dir, "SKY.16G");
    const Group group = {{"", eFile.c_str(), "", ""}, {"", gps.c_str(), glonass.c_str(), ""}};
    double seconds = 0;
    const bool written = Convert(kRawToRinex, group, seconds);
    std::remove(eFile.c_str());
    return written;
}

// Best of kRuns runs of one direction.
int Measure(int direction, const std::string& dir) {
    const std::string obs = InDir(dir, "SKY.16O"), gps = InDir(dir, "SKY.16N"), glonass = InDir(dir, "SKY.16G");
    const std::string b = InDir(dir, "BSKY.dat"), e = InDir(dir, "ESKY.dat");
    const std::string outObs = InDir(dir, "OUT.16O"), outGps = InDir(dir, "OUT.16N"),
                      outGlonass = InDir(dir, "OUT.16G");
    const Group toRaw = {{obs.c_str(), gps.c_str(), glonass.c_str(), ""}, {b.c_str(), e.c_str(), "", ""}};
    const Group toRinex = {{b.c_str(), e.c_str(), "", ""}, {outObs.c_str(), outGps.c_str(), outGlonass.c_str(), ""}};
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        double seconds = 0;
        if (!Convert(direction, direction == kRinexToRaw ? toRaw : toRinex, seconds)) return 1;
        if (run == 0 || seconds < best) best = seconds;
    }
    std::printf("seconds=%.3f peak_kb=%ld\n", best, PeakMemoryKilobytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s write DIR MINUTES | to-raw DIR | to-rinex DIR\n", argv[0]);
        return 2;
    }
    const std::string command = argv[1], dir = argv[2];
    if (command == "write") {
        const int minutes = argc > 3 ? std::atoi(argv[3]) : 120;
        if (minutes < 1 || minutes > 24 * 60) return 2;
        return WriteObservations(InDir(dir, "SKY.16O"), minutes) && WriteNavigation(dir) ? 0 : 1;
    }
    if (command == "to-raw") return Measure(kRinexToRaw, dir);
    if (command == "to-rinex") return Measure(kRawToRinex, dir);
    return 2;
}
