// Throughput of the B-File writer on a day of 1-second GPS+GLONASS RINEX
// data with 20 satellites (kind 3), written by the benchmark itself.
// Benchmark program (not a test):
// tranzolib_bfile_writer_benchmark [copy-of-rinex-input.obs]
#include "bfile_writer.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "efile_builder.h"
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "peak_memory.h"
#include "rinex_fixture.h"
#include "synthetic_sky.h"
#include "test_files.h"

namespace {

// A day from Tuesday 00:00:00 GPS time, 12 GPS and 8 GLONASS satellites.
bool WriteDayOfObservations(const std::string& path) {
    // The file is opened in binary mode, so line ends stay a single \n on every platform and the
    // size measured later matches the bytes written here.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    ObsFixture header({"L1", "C1", "P1", "P2", "L2", "D1", "D2"}, 'M');
    std::vector<std::string>& lines = header.Header().Lines();
    // Goes in before the fixture's last header line, so that line still closes the header.
    lines.insert(lines.end() - 1, RinexHeaderLine("    13", "LEAP SECONDS"));
    std::fputs(header.Text().c_str(), file);
    for (int n = 0; n < 86400; ++n) {
        // The epoch time is derived from the second of the day: n = 3661 gives 1 h, 1 min, 1 s.
        // The satellite count 20 is fixed text here and must match the loops below.
        std::fprintf(file, " 26 12 15 %2d %2d %10.7f  0 20", n / 3600, n / 60 % 60, double(n % 60));
        // i = 0 to 11 gives G01 to G12, and i = 12 to 19 gives R01 to R08.
        for (int i = 0; i < 20; ++i) std::fprintf(file, i < 12 ? "G%02d" : "R%02d", i < 12 ? 1 + i : i - 11);
        std::fputc('\n', file);
        for (int i = 0; i < 20; ++i) {
            const double code = 2.1e7 + 1000.0 * i + 0.25 * n;
            // Values follow the order of the types given to the header, five on the first line and
            // D1 and D2 on the second. A change to that list needs the same change here.
            std::fprintf(file, "%14.3f 8%14.3f  %14.3f  %14.3f  %14.3f 6\n%14.3f  %14.3f  \n", code / 0.19,
                         code, code + 0.5, code + 1.25, code / 0.244, -100.125 * (i + 1), -78.5 * (i + 1));
        }
    }
    std::fclose(file);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ScratchDir dir;
    const std::string obs = dir.Path("DAY.26O");
    if (!WriteDayOfObservations(obs)) return 1;
    EFileBuilder e;
    for (int prn = 1; prn <= 24; ++prn) e.AddGps(prn, TestSky().gps[prn - 1]);
    // GLONASS satellites are numbered from 33 in the E-File, so 33 takes element 0 of the sky's
    // array.
    for (int prn = 33; prn <= 56; ++prn) e.AddGlonass(prn, TestSky().glonass[prn - 33]);
    e.Write(dir.Path("E.dat"));

    FakeWriterJob job;
    FakeWriterHost host;
    // A peak never falls, so the second reading shows only what the conversion needed beyond the
    // peak already reached during set-up.
    const long before = PeakKilobytes();
    // Started before the constructor, so the writer's opening work is timed along with Run.
    const auto start = std::chrono::steady_clock::now();
    BFileWriter writer(obs.c_str(), dir.Path("B.dat").c_str(), dir.Path("E.dat").c_str(), 1, 1, kOverwriteAlways,
                       job, host);
    // Run is called only when construction left the status at kMsgOk.
    if (writer.Status() != kMsgOk || writer.Run() != kMsgOk) {
        std::fprintf(stderr, "conversion failed\n");
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = PeakKilobytes();
    std::FILE* in = std::fopen(obs.c_str(), "rb");
    if (!in) return 1;
    std::fseek(in, 0, SEEK_END);
    // The offset at the end of the file is its length in bytes; a megabyte here is 1,000,000
    // bytes.
    const double megabytes = double(std::ftell(in)) / 1e6;
    std::fclose(in);
    std::printf("read %.1f MB of RINEX in %.2f s: %.1f MB/s; peak memory %ld kB before the run, %ld kB after\n",
                megabytes, seconds, megabytes / seconds, before, after);
    // The copy is made after time and peak memory have been taken, so it affects neither figure.
    if (argc > 1) WriteBytes(argv[1], ReadBytes(obs));
    return 0;
}
