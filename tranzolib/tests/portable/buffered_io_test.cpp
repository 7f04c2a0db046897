// The readers' and writers' own buffers: files larger than one 64 KB block,
// read and written across block edges, with seeks back and forth, give the
// bytes and positions that unbuffered access gives.
#include "raw_file.h"
#include "rinex_line_reader.h"
#include "writer_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine_message_id.h"
#include "fake_writer_job.h"
#include "test_files.h"

namespace {

constexpr std::size_t kBlock = 1 << 16;

// Bytes 0..255 repeated, a little over three blocks.
std::vector<unsigned char> Pattern() {
    std::vector<unsigned char> bytes(3 * kBlock + 1234);
    // The factor 7 is odd, so a run of 256 bytes holds each value once, and i / 256 shifts the
    // next run by one: byte 0 is 0, byte 256 is 1. Data read 256 bytes off its place therefore
    // compares unequal.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    return bytes;
}

TEST(BufferedIo, RawFileReadsAndSeeksAcrossBlocks) {
    ScratchDir dir;
    const std::vector<unsigned char> bytes = Pattern();
    WriteBytes(dir.Path("raw.dat"), bytes);
    RawFile file;
    ASSERT_TRUE(file.Open(dir.Path("raw.dat").c_str()));
    EXPECT_EQ(int64_t(bytes.size()), file.Length());

    // Records of 97 bytes straddle every block edge.
    std::vector<unsigned char> record(97);
    int64_t at = 0;
    // Ends at the first short read. The file has 197842 bytes, which is 2039 records and 59 bytes,
    // so the final call returns 59 and still moves the position to the end. Counting from 0,
    // record 675 spans bytes 65475 to 65571 and holds the first block edge.
    while (file.Read(record.data(), record.size()) == record.size()) {
        ASSERT_EQ(0, std::memcmp(record.data(), bytes.data() + at, record.size())) << at;
        at += 97;
        ASSERT_EQ(at, file.Tell());
    }
    EXPECT_EQ(int64_t(bytes.size()), file.Tell()) << "a short last read takes what is left";
    EXPECT_EQ(-1, file.ReadByte());

    // Back into an earlier block, inside the current one, and past the end.
    const int64_t positions[] = {5, kBlock - 1, 2 * kBlock + 3, 2 * kBlock + 10, 17, int64_t(bytes.size()) - 1};
    for (int64_t position : positions) {
        ASSERT_TRUE(file.Seek(position));
        EXPECT_EQ(position, file.Tell());
        EXPECT_EQ(bytes[position], file.ReadByte()) << position;
        EXPECT_EQ(position + 1, file.Tell());
    }
    std::vector<unsigned char> large(2 * kBlock + 5);
    ASSERT_TRUE(file.Seek(100));
    ASSERT_EQ(large.size(), file.Read(large.data(), large.size()));
    EXPECT_EQ(0, std::memcmp(large.data(), bytes.data() + 100, large.size()));
    ASSERT_TRUE(file.Seek(int64_t(bytes.size()) + 50));
    EXPECT_EQ(0u, file.Read(record.data(), record.size()));
    EXPECT_EQ(-1, file.ReadByte());
}

TEST(BufferedIo, LineReaderKeepsLinesAndOffsetsAcrossBlocks) {
    ScratchDir dir;
    // Lines of growing length (CR LF and LF mixed), one longer than the
    // caller's buffer, the last without a line end.
    std::string text;
    std::vector<std::string> lines;
    std::vector<long> offsets;
    for (int i = 0; text.size() < 3 * kBlock; ++i) {
        std::string line(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
        if (i == 700) line = std::string(3000, 'L');
        offsets.push_back(static_cast<long>(text.size()));
        lines.push_back(line);
        text += line + (i % 3 == 0 ? "\r\n" : "\n");
    }
    offsets.push_back(static_cast<long>(text.size()));
    lines.push_back("last");
    text += "last";
    WriteText(dir.Path("lines.txt"), text);

    RinexLineReader reader(dir.Path("lines.txt").c_str());
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(static_cast<long>(text.size()), reader.Length());
    char buf[512];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(offsets[i], reader.Tell()) << i;
        ASSERT_TRUE(reader.ReadLine(buf, sizeof buf)) << i;
        ASSERT_EQ(lines[i].substr(0, sizeof buf - 1), buf) << i;
    }
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadLine(buf, sizeof buf));
    EXPECT_STREQ("", buf);

    // Seeks to stored offsets, backwards and forwards.
    for (std::size_t i : {std::size_t(5), lines.size() - 1, std::size_t(400), std::size_t(401), std::size_t(0)}) {
        ASSERT_TRUE(reader.Seek(offsets[i]));
        // The read before this loop failed at the end of the file, so the first seek also has to
        // clear the end state.
        EXPECT_FALSE(reader.AtEnd());
        ASSERT_TRUE(reader.ReadLine(buf, sizeof buf));
        EXPECT_EQ(lines[i], buf) << i;
    }
    EXPECT_FALSE(reader.Seek(static_cast<long>(text.size()) + 1));
    ASSERT_TRUE(reader.ReadFirstLine(buf, sizeof buf));
    EXPECT_EQ(lines[0], buf);
    ASSERT_TRUE(reader.ReadLine(buf, sizeof buf));
    EXPECT_EQ(lines[1], buf) << "the first line is read without moving the cursor";
}

TEST(BufferedIo, WriterOutputRewritesEarlyLinesAfterBlocksOfLines) {
    ScratchDir dir;
    const std::string path = dir.Path("out.txt");
    FakeWriterHost host;
    WriterOutput output;
    ASSERT_EQ(kMsgOk, output.Open(path.c_str(), kOverwriteAlways, host, ReplaceQuestion::kRinexWriter, 708));
    std::string expected;
    for (int i = 0; expected.size() < 3 * kBlock; ++i) {
        const std::string line(static_cast<std::size_t>(i % 80), static_cast<char>('A' + i % 26));
        ASSERT_TRUE(output.Line(line.data(), static_cast<int>(line.size())));
        expected += line + "\r\n";
    }
    const unsigned char record[5] = {0, 1, 2, 0xFE, 0xFF};
    ASSERT_TRUE(output.Write(record, sizeof record));
    expected.append(reinterpret_cast<const char*>(record), sizeof record);
    ASSERT_TRUE(output.RewriteAt(2, "xyz", 3));
    expected.replace(2, 3, "xyz");
    // Has to land at the end of the file again, not at offset 5 where the rewrite stopped.
    ASSERT_TRUE(output.Line("end", 3));
    expected += "end\r\n";
    ASSERT_TRUE(output.Close());
    EXPECT_EQ(expected, ReadText(path));

    // A second part appends to what the first wrote.
    ASSERT_EQ(kMsgOk, output.OpenForAppend(path.c_str(), 708));
    // The closed object is used again here, without the overwrite policy or the host that Open
    // took.
    ASSERT_TRUE(output.Line("more", 4));
    ASSERT_TRUE(output.Close());
    EXPECT_EQ(expected + "more\r\n", ReadText(path));
}

}  // namespace
