// Records of the file-system receivers' sessions decoded inside the engine:
// the event text rebuilt into the D-file, and a session entry started
// without its session-information file.
#include "engine_fixture.h"
#include "event_records.h"
#include "session_information_file.h"
#include "sub_file_entry.h"
#include "tagged_session_decoding.h"
#include "tagged_stream_encoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The record after its 4-byte tag, as the stream hands it over.
Bytes AfterTag(const Bytes& record) { return Bytes(record.begin() + 4, record.end()); }

std::string DPiece(DownloadEngine& engine) {
    return std::string(reinterpret_cast<const char*>(OutputBuffer(engine.outputs, kOutputD)),
                       static_cast<std::size_t>(engine.outputs.length[kOutputD]));
}

int Decode(DownloadEngine& engine, const Bytes& record) {
    return DecodeTaggedEvent(engine, record.data(), static_cast<int>(record.size()));
}

}  // namespace

TEST(TaggedSessionRecords, EventTextBecomesTheDFileLines) {
    EngineFixture fixture(kReceiverNanoJ);
    DownloadEngine& engine = fixture.Engine();
    engine.bFile.header.week = 1890;
    ASSERT_EQ(Decode(engine, AfterTag(TaggedEventRecord("389000.5\r\nPOINT 7\r\n"))), 0);
    const std::string first = DPiece(engine);
    ASSERT_EQ(first.rfind("%VER=1\r\n%RID=", 0), 0u) << first;
    const std::size_t event = first.find("C 389000.5,1890\r\nPOINT 7\r\n");
    ASSERT_NE(event, std::string::npos) << first;
    // The header lines come once per session; a last byte other than LF
    // is padding.
    ASSERT_EQ(Decode(engine, AfterTag(TaggedEventRecord("389100.25\nN"))), 0);
    EXPECT_EQ(DPiece(engine), "C 389100.25,1890\nN\n");
    // An event more than half a week before the last one is in the next week.
    ASSERT_EQ(Decode(engine, AfterTag(TaggedEventRecord("1000.0\nX"))), 0);
    EXPECT_EQ(DPiece(engine), "C 1000.0,1891\n");
}

TEST(TaggedSessionRecords, RefusedEventsLeaveTheDFileAsItWas) {
    EngineFixture fixture(kReceiverNanoJ);
    DownloadEngine& engine = fixture.Engine();
    ASSERT_EQ(Decode(engine, AfterTag(TaggedEventRecord("1.0\nA"))), 0);
    const std::string before = DPiece(engine);
    Bytes damaged = AfterTag(TaggedEventRecord("2.0\nBB"));
    damaged.back() ^= 1;
    EXPECT_EQ(Decode(engine, damaged), kAnswerChecksum);
    Bytes one = AfterTag(TaggedEventRecord("3.0\nCC"));
    one[0] = 1;
    EXPECT_EQ(Decode(engine, one), kAnswerTransferFault);
    // A count whose text would not fit the D buffer.
    Bytes huge{250};
    huge.resize(1 + 500 + 2, 'x');
    EXPECT_EQ(Decode(engine, huge), kAnswerTransferFault);
    Bytes cut = AfterTag(TaggedEventRecord("4.0\nDD"));
    cut.pop_back();
    EXPECT_EQ(Decode(engine, cut), kAnswerTransferFault);
    EXPECT_EQ(DPiece(engine), before);
}

TEST(TaggedSessionRecords, SessionWithoutInformationFile) {
    struct Case {
        char measurement;
        bool w;
        int mode;
        const char* type;
        char firstSlot;
    };
    const Case cases[] = {
        {'U', false, 0, "GEODETIC", 'B'},
        {0, true, 2, "TOLVAR 2", 'C'},
        {'V', true, 4, "TOLVAR 4", 'B'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EngineFixture fixture(kReceiverNanoJ);
        DownloadEngine& engine = fixture.Engine();
        SubFileEntry sub;
        std::memset(&sub, 0, sizeof sub);
        if (c.measurement) std::snprintf(sub.measurementName, sizeof sub.measurementName, "%c0412B06.006", c.measurement);
        if (c.w) std::strcpy(sub.wName, "W0412B06.006");
        FileEntry entry;
        std::memset(&entry, 0, sizeof entry);
        std::strcpy(entry.receiverFileName, "0412B06.006");
        std::strcpy(entry.outputBaseName, "0412B06.006");
        std::strcpy(entry.dateText, "03/07/06");
        StartSessionWithoutInformation(engine, sub, entry);
        EXPECT_STREQ(entry.site, "0412");
        EXPECT_EQ(entry.sessionLetter, 'B');
        EXPECT_STREQ(entry.receiverNumber, "___");
        EXPECT_STREQ(entry.operatorCode, "___");
        EXPECT_STREQ(entry.comment, "_____________");
        EXPECT_EQ(entry.antennaHeightBefore, 0.0f);
        EXPECT_STREQ(entry.sessionType, c.type);
        EXPECT_STREQ(entry.dateText, "03/07/06");  // the listed date stays
        EXPECT_EQ(engine.naming.dataMode, c.mode);
        EXPECT_EQ(engine.outputNames[kOutputB][0], c.firstSlot);
        EXPECT_STREQ(engine.outputNames[kOutputB] + 1, "0412B06.006");
    }
}
