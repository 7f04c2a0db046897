// Benchmark program (not a test): throughput and peak memory of the
// observation writer on a day of 1-second kind-3 GPS+GLONASS data with 20
// satellites. Usage: tranzolib_obs_writer_benchmark [copy-of-output.obs]
#include "obs_writer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bfile_builder.h"
#include "efile_builder.h"
#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "peak_memory.h"
#include "test_files.h"

namespace {

}  // namespace

int main(int argc, char** argv) {
    ScratchDir dir;
    BFileHeaderValues header;
    header.obsKind = 3;
    // Must agree with the three blocks filled per satellite and with the 3 passed to
    // BFileEpochBytes, or header and records would disagree about the layout.
    header.blockCount = 3;
    {
        std::FILE* file = std::fopen(dir.Path("B.dat").c_str(), "wb");
        if (!file) return 1;
        const std::vector<unsigned char> head = BFileHeaderBytes(header);
        std::fwrite(head.data(), 1, head.size(), file);
        for (int n = 0; n < 86400; ++n) {
            std::vector<BFileSatelliteValues> sats;
            for (int i = 0; i < 20; ++i) {
                BFileSatelliteValues s;
                // i = 0 to 11 gives GPS 1 to 12; i = 12 to 19 gives 45 to 52, which lie in the
                // GLONASS numbers above 32.
                s.prn = static_cast<uint8_t>(i < 12 ? 1 + i : 33 + i);
                // GLONASS ranges carry an extra 13.0: for i = 12 and n = 0 the sum is 13 + 0.067 +
                // 0.006 = 13.073. The blocks of one satellite then differ by 1e-9 each.
                const double range = (i < 12 ? 0.0 : 13.0) + 0.067 + 0.0005 * i + 1e-7 * n;
                for (int b = 0; b < 3; ++b) {
                    s.blocks[b].range = range + 1e-9 * b;
                    s.blocks[b].phase = 1.1e8 + 1000.123 * i + 1.5 * n + b;
                    s.blocks[b].doppler = -12345 * (i + 1) + n;
                    s.blocks[b].snr = 45;
                }
                sats.push_back(s);
            }
            // Epochs run one per step from 345600 to 345600 + 86399 = 431999.
            BFileEpochValues e = BFileEpochAt(345600.0 + n, sats);
            e.siteName = "ABCD";
            e.pdop = 150;
            e.x = 4000000, e.y = 1000000, e.z = 4800000;
            const std::vector<unsigned char> bytes = BFileEpochBytes(e, 3);
            // Each epoch is written as soon as it is built, so the day is never held in memory and
            // does not inflate the peak read before the run.
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        }
        // Closing flushes the buffered epochs, which must be in the file before the writer opens
        // it.
        std::fclose(file);
    }
    EFileBuilder e;
    // Only GPS 1 gets an ephemeris, set at 345000, 600 before the first epoch; the other 19
    // satellites have observations alone.
    e.AddGps(1, SampleGpsEphemeris(1200, 345000));
    e.Write(dir.Path("E.dat"));

    FakeWriterJob job;
    FakeWriterHost host;
    const long before = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    // Constructed after the clock starts, so its opening work counts towards the time.
    ObsWriter writer(ObsAdditionalData(), dir.Path("OUT.03O").c_str(), dir.Path("B.dat").c_str(), 1, 1,
                     0, job, dir.Path("E.dat").c_str(), "", host);
    // A failed constructor status skips Run, and either failure ends the program without printing
    // figures.
    if (writer.Status() != kMsgOk || writer.Run() != kMsgOk) {
        std::fprintf(stderr, "conversion failed\n");
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = PeakKilobytes();
    std::FILE* out = std::fopen(dir.Path("OUT.03O").c_str(), "rb");
    if (!out) return 1;
    // Seeking to the end makes ftell return the output's size, the basis of the MB/s figure.
    std::fseek(out, 0, SEEK_END);
    const double megabytes = double(std::ftell(out)) / 1e6;
    std::fclose(out);
    std::printf("written %.1f MB in %.2f s: %.1f MB/s; peak memory %ld kB before the run, %ld kB after\n",
                megabytes, seconds, megabytes / seconds, before, after);
    // Copied last, so reading the whole output back cannot raise the reported peak.
    if (argc > 1) WriteBytes(argv[1], ReadBytes(dir.Path("OUT.03O")));
    return 0;
}
