/*
 * Builds a header-data record with known contents and checks what copying, assigning, clearing and
 * handing it to a job do with those contents. One helper fills a record and another compares two
 * records part by part, so the copy and clear tests only prepare the two sides. For the hand-over
 * tests a recording job turns each header call into one line of text and appends it to a list. The
 * tests then compare that list as a whole, which fixes the values, the argument slots, the number
 * of calls and their order.
 */
#include "header_data_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rinex_base.h"

namespace {
// Gives every text field a different value, so two swapped fields show up in a comparison or a
// recorded call. The fractions (1.5, 0.25, -0.5, 0.125, 1.75) are exact in binary, so they compare
// equal after a copy and print without rounding noise. Keep both properties when adding a field.
dataObsNavMet FilledRecord() {
    dataObsNavMet r;
    // Must differ from the default of 0, or the clear test could not tell a reset flag from an
    // untouched one.
    r.obsData.allOptionalHeaders = 1;
    r.obsData.agencyCreating = "AC";
    r.obsData.agencyObserving = "AO";
    r.obsData.antennaSerial = "AS";
    r.obsData.antennaType = "AT";
    r.obsData.comments = "OC";
    r.obsData.deltaVertical = 1.5f;
    r.obsData.observer = "OB";
    r.obsData.offsetEast = 0.25f;
    r.obsData.offsetNorth = -0.5f;
    r.obsData.radius = 0.125f;
    r.obsData.receiverSerial = "RS";
    r.obsData.slantDistance = 1.75f;
    r.obsData.stationName = "SN";
    r.obsData.stationNumber = "SNO";
    r.navData.comments = "NC";
    r.navData.agency = "NA";
    r.metData.stationName = "MS";
    r.metData.comments = "MC";
    r.metData.agency = "MA";
    // Two samples with different pressures and times, 900000000 and 900000600, are the least that
    // can show a changed order or a hand-over of the wrong sample.
    r.metData.samples = {dataMetCurrent(1001.0f, 12.5f, 80.0f, 3.0f, 900000000),
                         dataMetCurrent(1002.0f, 13.5f, 81.0f, 4.0f, 900000600)};
    return r;
}

// Compares field by field, so a field added to the record is not covered until it is listed here.
// Most checks are EXPECT and carry on after a mismatch, which reports several differing parts in
// one run.
void ExpectSameRecord(const dataObsNavMet& a, const dataObsNavMet& b) {
    const ObsAdditionalData& x = a.obsData;
    const ObsAdditionalData& y = b.obsData;
    EXPECT_EQ(x.allOptionalHeaders, y.allOptionalHeaders);
    // Texts are gathered into vectors in the same order on both sides, so a single failure message
    // shows the whole group and the position of the difference.
    EXPECT_EQ(std::vector<std::string>({x.agencyCreating, x.agencyObserving, x.antennaSerial,
                                        x.antennaType, x.comments, x.observer, x.receiverSerial,
                                        x.stationName, x.stationNumber}),
              std::vector<std::string>({y.agencyCreating, y.agencyObserving, y.antennaSerial,
                                        y.antennaType, y.comments, y.observer, y.receiverSerial,
                                        y.stationName, y.stationNumber}));
    EXPECT_EQ(std::vector<float>({x.deltaVertical, x.offsetEast, x.offsetNorth, x.radius,
                                  x.slantDistance}),
              std::vector<float>({y.deltaVertical, y.offsetEast, y.offsetNorth, y.radius,
                                  y.slantDistance}));
    EXPECT_EQ(a.navData.comments, b.navData.comments);
    EXPECT_EQ(a.navData.agency, b.navData.agency);
    EXPECT_EQ(a.metData.stationName, b.metData.stationName);
    EXPECT_EQ(a.metData.comments, b.metData.comments);
    EXPECT_EQ(a.metData.agency, b.metData.agency);
    // ASSERT leaves this helper on a size mismatch, because the loop below indexes both vectors
    // with the size of the first. It does not end the calling test.
    ASSERT_EQ(a.metData.samples.size(), b.metData.samples.size());
    for (size_t i = 0; i < a.metData.samples.size(); ++i) {
        // Samples are matched by time and pressure, which are enough to tell the two samples of a
        // filled record apart.
        EXPECT_EQ(a.metData.samples[i].time, b.metData.samples[i].time);
        EXPECT_EQ(a.metData.samples[i].pressure, b.metData.samples[i].pressure);
    }
}

// Records the four header calls of a job; every other operation is unused.
class HeaderCalls : public RinexBaseA {
public:
    // One entry per header call in the order received; the expected lists rely on that order.
    std::vector<std::string> calls;

    // Texts are joined with '|' so that an empty one stays visible: two empty texts give "nav |".
    void SetNavAdditionalData(const char* c, const char* a) override {
        calls.push_back(std::string("nav ") + c + "|" + a);
    }
    // std::to_string writes floats with six decimals, so 12.5 is recorded as "12.500000", and the
    // time as a plain integer. Expected lines must be spelled the same way.
    void SetMetAdditionalData(float p, float t, float h, float z, int32_t time, const char* s,
                              const char* c, const char* a) override {
        calls.push_back("met " + std::to_string(p) + " " + std::to_string(t) + " " +
                        std::to_string(h) + " " + std::to_string(z) + " " + std::to_string(time) +
                        " " + s + "|" + c + "|" + a);
    }
    // The five numbers follow in parameter order: vertical offset, east, north, radius, slant
    // distance. A filled record gives "antenna AS|AT 1.500000 0.250000 -0.500000 0.125000
    // 1.750000".
    void SetAntennaData(const char* serial, const char* type, float dv, float e, float n, float r,
                        float s) override {
        calls.push_back(std::string("antenna ") + serial + "|" + type + " " + std::to_string(dv) +
                        " " + std::to_string(e) + " " + std::to_string(n) + " " +
                        std::to_string(r) + " " + std::to_string(s));
    }
    // Seven texts need six separators, so a fresh record gives "obs |||||| 0", with the flag last.
    void SetObsAdditionalData(const char* ac, const char* ao, const char* c, const char* sn,
                              const char* sno, const char* o, const char* rs, int all) override {
        calls.push_back(std::string("obs ") + ac + "|" + ao + "|" + c + "|" + sn + "|" + sno +
                        "|" + o + "|" + rs + " " + std::to_string(all));
    }

    int GetStatus() override { return -1; }
    void SetStatus(int, const char*) override {}
    int GetAbort() override { return 0; }
    void GetProgress(float*) override {}
    void GetGroupProgress(int*, float*) override {}
    int GetUseGps() override { return 1; }
    int GetUseGlonass() override { return 1; }
    void GetOverwriteMode(int*, int*, int*) override {}
    void SetProgress(float) override {}
    void SetGroupProgress(int, float) override {}
    int AddMessage(const char*) override { return 1; }
    int GetGroupCount() override { return 0; }
    int GetGroup(int, char*, char*, int) override { return 0; }
    void SetAbort(int) override {}
    int SetGroup(int, const char*, const char*) override { return 0; }
    int AddGroup(const char*, const char*) override { return 0; }
    int GetGroupFiles(int, char*[4], char*[4], int) override { return 0; }
    int SetGroupFiles(int, const char*[4], const char*[4]) override { return 0; }
    int AddGroupFiles(const char*[4], const char*[4]) override { return 0; }
    void RemoveAllGroups() override {}
    int RemoveGroup(int) override { return 0; }
    void SetMakeRaw(int, int, int) override {}
    void SetMakeRinex(int, int, int, int) override {}
    void GetMakeRaw(int*, int*, int*) override {}
    void GetMakeRinex(int*, int*, int*, int*) override {}
    void SetUseGps(int) override {}
    void SetUseGlonass(int) override {}
    int GetDirection() override { return 0; }
    void SetDirection(int) override {}
    float GetTotalProgress() override { return 0; }
    void SetTotalProgress(float) override {}
    void SetOverwriteMode(int, int, int) override {}
    int Start(int) override { return 0; }
    void ClearMessages() override {}
    const char* GetStatusText() override { return ""; }
    int GetRawResults(int*, int*, int*, int) override { return 0; }
    int GetRinexResults(int*, int*, int*, int*, int) override { return 0; }
    int PopMessage(char*, int) override { return 0; }
    void GetNavAdditionalData(char*, char*, int) override {}
    void GetMetAdditionalData(float*, float*, float*, float*, int32_t*, char*, char*, char*,
                              int) override {}
    void GetAntennaData(char*, char*, float*, float*, float*, float*, float*, int) override {}
    void GetObsAdditionalData(char*, char*, char*, char*, char*, char*, char*, int*, int) override {}
};
}  // namespace

// Covers construction from another record and assignment over a record that already holds data,
// since the two can go wrong independently.
TEST(DataObsNavMet, CopyAndAssignmentTakeEveryPartAndAllSamplesInOrder) {
    const dataObsNavMet source = FilledRecord();
    dataObsNavMet copy(source);
    ExpectSameRecord(source, copy);

    dataObsNavMet target;
    // Starts the target with one sample of its own. An assignment that appended would leave three
    // samples and fail the size check, where replacing leaves two.
    target.metData.samples.push_back(dataMetCurrent(1.0f, 2.0f, 3.0f, 4.0f, 5));
    target = source;
    ExpectSameRecord(source, target);  // the target's earlier samples are gone
    EXPECT_EQ(900000600, target.metData.samples[1].time);
}

TEST(DataObsNavMet, SelfAssignmentChangesNothing) {
    dataObsNavMet record = FilledRecord();
    const dataObsNavMet before = record;
    // Assigning through a reference makes it a real self-assignment without writing "record =
    // record", which some compilers warn about.
    const dataObsNavMet& alias = record;
    record = alias;
    // The parts are also assigned to themselves one by one, as each has its own assignment that
    // the record's assignment need not exercise for this case.
    record.obsData = alias.obsData;
    record.navData = alias.navData;
    record.metData = alias.metData;
    ExpectSameRecord(before, record);
}

TEST(DataObsNavMet, ClearRestoresTheObservationDefaults) {
    dataObsNavMet record = FilledRecord();
    record.obsData.Clear();
    // The expected record is copied after Clear and only its observation part is replaced by a new
    // one. The navigation and met parts are therefore equal on both sides, and the comparison is
    // decided by the observation part alone.
    dataObsNavMet expected = record;
    expected.obsData = ObsAdditionalData();
    ExpectSameRecord(expected, record);
    EXPECT_EQ(0, record.obsData.allOptionalHeaders);
    EXPECT_TRUE(record.obsData.observer.empty());
}

TEST(HandHeaderDataToJob, FreshRecordHandsEmptyTextsZerosAndTheDefaultSample) {
    // Taken before the record is built, so the default sample's time cannot be earlier than this
    // unless the clock is set back.
    const int32_t before = CurrentUnixTime32();
    dataObsNavMet fresh;
    HeaderCalls job;
    HandHeaderDataToJob(fresh, job);
    // The default time comes from the clock, so the expected text is built from the record itself
    // instead of a fixed number.
    const std::string time = std::to_string(fresh.metData.samples[0].time);
    EXPECT_GE(fresh.metData.samples[0].time, before);
    // ElementsAre demands exactly these four calls in this order: navigation, met, antenna,
    // observation. The met line ends in " ||" because its three texts are empty.
    EXPECT_THAT(job.calls,
                ::testing::ElementsAre(
                    "nav |", "met 1010.000000 20.000000 50.000000 0.000000 " + time + " ||",
                    "antenna | 0.000000 0.000000 0.000000 0.000000 0.000000",
                    "obs |||||| 0"));
}

TEST(HandHeaderDataToJob, FieldsGoToTheirSlotsAndOnlyTheFirstSample) {
    HeaderCalls job;
    // The record holds a second sample with pressure 1002, and the exact match below leaves no
    // room for a call carrying it.
    HandHeaderDataToJob(FilledRecord(), job);
    EXPECT_THAT(job.calls,
                ::testing::ElementsAre(
                    "nav NC|NA", "met 1001.000000 12.500000 80.000000 3.000000 900000000 MS|MC|MA",
                    "antenna AS|AT 1.500000 0.250000 -0.500000 0.125000 1.750000",
                    "obs AC|AO|OC|SN|SNO|OB|RS 1"));
}
