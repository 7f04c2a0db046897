// Times a full recompute (positions, angles, visibility and DOP) for one
// site over one day with every GPS and GLONASS satellite at the finest step
// the planner offers (300 s). Not a test: run it by hand and read the time.
#include "calculator.h"

#include "almanac_file_builder.h"
#include "fixed_interval_host.h"
#include "test_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

int main() {
    using namespace vezlo;
    ScratchDir dir;
    std::string path = dir.Path("alm00.185");
    SpreadConstellation().Write(path);
    FixedIntervalHost host;
    host.SetInterval(0, 0, 24, 0, 3, 7, 2000);
    Calculator calc;
    calc.LoadAlmanac(path.c_str());
    calc.SetStep(300);
    calc.cutOff = 0.1745f;
    ComputeSite site;
    site.latitude = 48.1;
    site.longitude = 11.6;
    site.altitude = 520.0;
    site.timeOffset = 2.0f;

    const int rounds = 200;
    const char* names[] = {"", "full recompute (level 1)", "angles and DOP (level 2)", "visibility and DOP (level 3)"};
    for (int level = kRecomputePositions; level <= kRecomputeVisibility; ++level) {
        double best = 1e9, total = 0.0;
        for (int i = 0; i < rounds; ++i) {
            auto start = std::chrono::steady_clock::now();
            calc.ComputeForSite(site, level);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            best = std::min(best, ms);
            total += ms;
        }
        std::printf("%s, %d epochs x %d satellites: best %.3f ms, mean %.3f ms\n", names[level], calc.epochCount,
                    kSatelliteCount, best, total / rounds);
    }
    std::printf("target: a full recompute under 5 ms\n");
    return 0;
}
