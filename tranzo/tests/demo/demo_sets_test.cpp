// The converter's demo data as written: the RINEX set's navigation file
// holds an ephemeris of every satellite of the sky, and the independent
// peer solves the set at the receiver. (The conversions of both sets by the
// program: end_to_end/demo_data_run_test.cpp.)
#include <gtest/gtest.h>

#include <string>

#include "demo_sets.h"
#include "nav_met_rinex_file.h"
#include "peer_solutions.h"
#include "synthetic_sky.h"
#include "test_files.h"

TEST(DemoSets, RinexSetHasItsEphemeridesAndSolvesAtTheReceiver) {
    ScratchDir dir;
    WriteDemoSets(dir.Dir());
    const std::string obs = dir.Path(kDemoRinexSet[0]), nav = dir.Path(kDemoRinexSet[1]);

    GpsNavReader reader(nav.c_str());
    ASSERT_EQ(kNavMetHeaderOk, reader.ReadHeader());
    NavGPSRecord record;
    int records = 0;
    while (reader.ReadRecord(record) == kNavMetRecordOk) ++records;
    EXPECT_EQ(24, records);

#ifndef _WIN32
    const PeerSolutions peer = SolveWithPeer(obs, nav, dir.Path("out.pos"));
    if (!peer.available) GTEST_SKIP() << "rtklib not installed";
    ASSERT_TRUE(peer.ran);
    EXPECT_EQ(static_cast<size_t>(kDemoEpochs), peer.positions.size()) << "every epoch solved";
    for (const Vector3& position : peer.positions) EXPECT_LT(norm(position - kReceiver), 30.0);
#endif
}
