/*
 * Writes ion files of known content into a scratch folder and checks what IonFileReader makes of
 * them. The reader does its work in the constructor: Status() gives 0 or a message id, and
 * Record() gives the decoded fields.
 */
#include "engine_message_id.h"
#include "ionfile_builder.h"
#include "ionfile_reader.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace {

TEST(IonFileReader, DecodesAllFields) {
    ScratchDir dir;
    IonFileRecord sample = SampleIonRecord(1890, 432000);
    sample.uninterpreted[0] = 1;
    sample.uninterpreted[1] = -2;
    sample.uninterpreted[2] = 3;
    sample.secondWeek = 1889;
    sample.secondValue = -77;
    WriteIonFile(dir.Path("ion20.123"), sample);
    IonFileReader reader(dir.Path("ion20.123").c_str());
    ASSERT_EQ(0, reader.Status());
    const IonFileRecord& r = reader.Record();
    for (int i = 0; i < 4; ++i) {
        // The unary plus hands gtest a plain value instead of a reference to the record's own
        // field, which could not be bound if the struct is packed.
        EXPECT_EQ(+sample.alpha[i], +r.alpha[i]) << i;
        EXPECT_EQ(+sample.beta[i], +r.beta[i]) << i;
    }
    EXPECT_EQ(-2.7939677238e-9, +r.a0);
    EXPECT_EQ(-8.881784197e-16, +r.a1);
    EXPECT_EQ(405504, +r.utcReferenceTime);
    EXPECT_EQ(1890, +r.utcReferenceWeek);
    EXPECT_EQ(13, +r.leapSeconds);
    EXPECT_EQ(1, +r.uninterpreted[0]);
    EXPECT_EQ(-2, +r.uninterpreted[1]);
    EXPECT_EQ(3, +r.uninterpreted[2]);
    EXPECT_EQ(1890, +r.week);
    EXPECT_EQ(432000, +r.secondsOfWeek);
    EXPECT_EQ(1889, +r.secondWeek);
    EXPECT_EQ(-77, +r.secondValue);
}

TEST(IonFileReader, OnlyExactlySeventyFourBytesAreValid) {
    ScratchDir dir;
    std::vector<unsigned char> bytes = IonFileBytes(SampleIonRecord(1890, 0));
    struct Case {
        std::size_t length;
        int status;
    } cases[] = {{74, 0}, {75, kMsgInvalidIonFile}, {73, kMsgInvalidIonFile}, {0, kMsgInvalidIonFile},
                 {148, kMsgInvalidIonFile}};
    for (const Case& c : cases) {
        std::vector<unsigned char> file = bytes;
        // Cuts the valid image or pads it with zeros; 148 bytes are twice the valid length, so a
        // second record's worth is refused too.
        file.resize(c.length, 0);
        std::string path = dir.Path("ion" + std::to_string(c.length));
        WriteBytes(path, file);
        IonFileReader reader(path.c_str());
        EXPECT_EQ(c.status, reader.Status()) << c.length << " bytes";
        if (c.status != 0) {
            // The bytes written hold week 1890, so a zero here shows that nothing was kept from
            // them.
            EXPECT_EQ(0, +reader.Record().week) << "a refused file leaves the record zero";
        }
    }
    EXPECT_EQ(kMsgOpenIonFile, IonFileReader(dir.Path("none").c_str()).Status());
}

}  // namespace
