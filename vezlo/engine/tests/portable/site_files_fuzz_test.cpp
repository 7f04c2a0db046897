// Mutated and random site-list and settings files: reading them must never
// leave a buffer or crash (run under the sanitizers), and whatever is read
// must write back and read again.
#include "file_configuration.h"
#include "old_site_list_builder.h"
#include "planner_test_host.h"
#include "site_dialog_buf.h"
#include "site_list.h"
#include "sky_outline.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <vector>

using namespace vezlo;

namespace {

// Takes the bytes by value, so the caller's seed stays intact for the next round. The changes
// depend on nothing but the generator's state, so a failing round can be repeated.
std::vector<unsigned char> Mutated(std::vector<unsigned char> bytes, std::mt19937& random) {
    int changes = 1 + static_cast<int>(random() % 8);
    // A cut at position 0 empties the vector; without the second condition the next modulo would
    // divide by zero.
    for (int c = 0; c < changes && !bytes.empty(); ++c) {
        size_t at = random() % bytes.size();
        switch (random() % 4) {
        case 0: bytes[at] = static_cast<unsigned char>(random()); break;
        // The position is below the size, so a cut removes at least one byte and may remove them
        // all.
        case 1: bytes.resize(at); break;
        case 2: bytes.insert(bytes.begin() + at, static_cast<unsigned char>(random())); break;
        // Flipping one bit makes near misses, for example a count of 2 turning into 3 or 0.
        default: bytes[at] ^= static_cast<unsigned char>(1u << (random() % 8)); break;
        }
    }
    return bytes;
}

// The new list already holds its default site, so the seed has two sites and the stored index 1
// selects Sydney.
std::vector<unsigned char> CurrentSeed() {
    project list;
    SiteInfo site(-33.5, 151.25, 42.0, "Sydney", "pier", 10.0f);
    site.obstructions.Append(Outline({{0, 10}, {30, 20}, {0, 30}}));
    list.sites.Append(site);
    std::ostringstream out;
    out.write("O_V+A_V", 7);
    out.put(1);
    out.put(0);
    // First and Next move a cursor kept inside the list, and Current reads at it, so two such
    // loops over one list cannot be nested.
    for (int more = list.sites.First(); more != 0; more = list.sites.Next()) list.sites.Current()->Write(out);
    std::string bytes = out.str();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Two directory entries and two equal records, each with an open outline (0) and a closed one (1),
// so that mutations reach both ways of closing.
std::vector<unsigned char> OldSeed() {
    OldSiteListBuilder builder;
    OldSiteFields fields;
    fields.outlines.push_back({-1, 0, {{10, 5}, {180, 40}, {350, 5}}});
    fields.outlines.push_back({-1, 1, {{100, 5}, {120, 40}, {140, 5}}});
    builder.entries = {{"first", 0}, {"second", 1}};
    builder.records = {OldSiteRecordBytes(fields), OldSiteRecordBytes(fields)};
    return builder.Bytes();
}

TEST(SiteFilesFuzz, MutatedSiteListsReadSafelyAndRoundTrip) {
    ScratchDir dir;
    PlannerTestHost host(dir.Dir());
    // A fixed seed gives the same files on each run, since the standard defines this generator's
    // output.
    std::mt19937 random(14);
    const std::vector<unsigned char> seeds[] = {CurrentSeed(), OldSeed()};
    std::string path = dir.Path("fuzz.spl");
    std::string copy = dir.Path("copy.spl");
    for (int round = 0; round < 300; ++round) {
        WriteBytes(path, Mutated(seeds[round % 2], random));
        // The answer is ignored; the probe just has to survive the input.
        ProbeSiteListFormat(path.c_str());
        project list(path.c_str());
        if (list.loadFailed != 0) {
            EXPECT_EQ(0, list.sites.Count());
            continue;
        }
        // Together these two checks also require at least one site after a successful load.
        ASSERT_GE(list.currentSite, 0);
        ASSERT_LT(list.currentSite, list.sites.Count());
        for (int more = list.sites.First(); more != 0; more = list.sites.Next()) {
            SiteInfo& site = *list.sites.Current();
            // The result does not matter: this runs the projection and hit test on whatever
            // coordinates the mutation left.
            site.IsBlocked(point<double>(45, 45));
            // The form rounds its values, so the converted site is not compared with the original.
            SiteDialogBuf buffer(site);
            SiteInfo back;
            buffer.ToSiteInfo(back);
        }
        // Whatever the reader accepted must be writable in a form it accepts again, with no site
        // lost.
        ASSERT_TRUE(list.WriteSiteList(copy.c_str()));
        project again(copy.c_str());
        ASSERT_EQ(0, again.loadFailed);
        ASSERT_EQ(list.sites.Count(), again.sites.Count());
        EXPECT_EQ(list.currentSite, again.currentSite);
    }
}

TEST(SiteFilesFuzz, RandomAndMutatedSettingsFilesGiveUsableValues) {
    ScratchDir dir;
    PlannerTestHost host(dir.Dir());
    std::mt19937 random(632);
    std::string path = dir.Path("VEZLO.CFG");
    std::vector<unsigned char> seed;
    {
        // The class writes its own valid default file when this object is destroyed, and that file
        // becomes the seed.
        fileConfiguration config(path.c_str());
    }
    seed = ReadBytes(path);
    ASSERT_EQ(632u, seed.size());
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> bytes;
        // A third of the rounds use pure noise of 0 to 699 bytes, on both sides of the 632-byte
        // limit. Noise hardly ever matches the signature, so the mutated rounds are the ones that
        // carry damaged values past that check.
        if (round % 3 == 0) {
            bytes.resize(random() % 700);
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
        } else {
            bytes = Mutated(seed, random);
        }
        WriteBytes(path, bytes);
        fileConfiguration config(path.c_str());
        const SettingsRecord& s = config.settings;
        ASSERT_TRUE(s.mode == 0 || s.mode == 1);
        ASSERT_TRUE(s.displayTime == 0 || s.displayTime == 1);
        ASSERT_TRUE(s.cutOff >= 0 && s.cutOff <= 89);
        // The search is bounded by the field; strlen would run past it if the terminator were
        // missing.
        ASSERT_NE(nullptr, std::memchr(s.almanacPath, '\0', sizeof s.almanacPath));
    }
}

}  // namespace
