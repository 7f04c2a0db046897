// The converter's Ion-file lookup through the real conversion library.
#include <gtest/gtest.h>

#include "bfile_builder.h"
#include "ionfile_builder.h"
#include "system_queries.h"
#include "test_files.h"

// The same B-file is asked about before and after the Ion file is written beside it, so only that
// file's presence changes the answer.
TEST(GetIonFileFor, FullPathOfTheSetsIonFileOrEmpty) {
    ScratchDir dir;
    const std::string b = dir.Path("BSITEA05.123");
    BFileHeaderValues header;
    header.week = 1300;
    WriteBFile(b, header, {BFileEpochAt(0.0)});
    EXPECT_EQ("", GetIonFileFor(b.c_str()));
    WriteIonFile(dir.Path("ION05.123"), SampleIonRecord(1300, 0));
    EXPECT_EQ(dir.Path("ION05.123"), GetIonFileFor(b.c_str()));
    // A missing B-file gives an empty name even though the folder now holds an Ion file.
    EXPECT_EQ("", GetIonFileFor(dir.Path("none").c_str()));
}
