// The list line a PC folder's file is presented to the engine with.
#include "local_list_line.h"

#include <gtest/gtest.h>

namespace {
// std::tm counts years from 1900 and months from 0, so January 2003 is stored as 103 and 0.
std::tm Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}
}  // namespace

// File names are raised to upper case and folder names kept. Only ASCII letters change, so the two
// UTF-8 bytes of the umlaut stay as they are. The fourth column from the end of the date tells a
// folder, 110000, from a file, 100000.
TEST(LocalListLine, NameCaseTimeDateAttributeAndSize) {
    const std::tm jan2003 = Local(2003, 1, 15, 14, 30, 5);
    const std::tm dec1999 = Local(1999, 12, 31, 23, 59, 58);
    const std::tm aug2016 = Local(2016, 8, 7, 0, 0, 0);
    struct Case {
        const char* name;
        bool directory;
        // A null pointer means that no time is known, and the line then shows midnight of
        // 01,01,80.
        const std::tm* time;
        long size;
        const char* line;
    };
    const Case cases[] = {
        {"bsitea03.123", false, &jan2003, 12345, "OK,1,BSITEA03.123,143005.00,15,01,03,100000,12345*"},
        {"Data", true, &jan2003, 0, "OK,1,Data,143005.00,15,01,03,110000,0*"},
        {"..", true, &dec1999, 0, "OK,1,..,235958.00,31,12,99,110000,0*"},
        {"nano_j.bin", false, &aug2016, 1048576, "OK,1,NANO_J.BIN,000000.00,07,08,16,100000,1048576*"},
        {"ramdump.hos", false, nullptr, 65686, "OK,1,RAMDUMP.HOS,000000.00,01,01,80,100000,65686*"},
        {"Köln.txt", false, &jan2003, 1, "OK,1,K\xc3\xb6LN.TXT,143005.00,15,01,03,100000,1*"},
        {".", true, &jan2003, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalListLine(c.name, c.directory, c.time, c.size), c.line) << c.name;
}
