// The block a copy, move or drag carries between the panes: its sizes, the
// pane tokens, and the checks that refuse a dropped block that is not one
// of ours or does not hold what it says.
#include "drag_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A block of `count` items as the source pane builds it.
std::vector<char> MakeBlock(int32_t token, int count, const char* dir = "C:\\DATA") {
    std::vector<char> block(DragItemsBlockBytes(static_cast<size_t>(count)), 0);
    DragItemsHead head = {};
    head.sourcePane = token;
    head.count = count;
    std::strcpy(head.sourceDir, dir);
    std::memcpy(block.data(), &head, sizeof head);
    for (int i = 0; i < count; ++i) {
        DragItem item = {};
        std::snprintf(item.name, sizeof item.name, "file%d.dat", i);
        item.size = 100 * i;
        item.kind = 2;
        item.listIndex = i + 1;
        item.entryIndex = i;
        std::memcpy(block.data() + DragItemsBlockBytes(static_cast<size_t>(i)), &item, sizeof item);
    }
    return block;
}

void SetCount(std::vector<char>& block, int32_t count) { std::memcpy(block.data() + 4, &count, sizeof count); }

}  // namespace

TEST(DragItemsBlock, LaysOutItsFieldsLittleEndianAtTheirOffsets) {
    EXPECT_EQ(DragItemsBlockBytes(0), 264u);
    EXPECT_EQ(DragItemsBlockBytes(3), 3u * 272u + 264u);
    const std::vector<char> block = MakeBlock(0x12345679, 2);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(block.data());
    EXPECT_EQ(bytes[0], 0x79);
    EXPECT_EQ(bytes[3], 0x12);
    EXPECT_EQ(bytes[4], 2);
    EXPECT_STREQ(block.data() + 8, "C:\\DATA");
    // The second item: name at 264 + 272, its size (100) 256 bytes further.
    EXPECT_STREQ(block.data() + 264 + 272, "file1.dat");
    EXPECT_EQ(bytes[264 + 272 + 256], 100);
    EXPECT_EQ(bytes[264 + 272 + 264], 2) << "listIndex";
    EXPECT_EQ(bytes[264 + 272 + 268], 1) << "entryIndex";
    const DragItem item = ReadDragItem(block.data(), 1);
    EXPECT_EQ(item.entryIndex, 1);
    EXPECT_EQ(ReadItemsHead(block.data()).count, 2);
}

TEST(DragItemsBlock, TokensNameOnlyThisProgramsPanes) {
    const uint32_t ours = 0x9E3779B9u, another = 0x7F4A7C15u;
    for (PaneSide side : {kLeftPaneSide, kRightPaneSide}) {
        const int32_t token = PaneToken(ours, side);
        EXPECT_EQ(SideOfToken(ours, token), side);
        EXPECT_EQ(SideOfToken(another, token), kNoPaneSide) << "another running program's pane";
    }
    EXPECT_NE(PaneToken(ours, kLeftPaneSide), PaneToken(ours, kRightPaneSide));
    // The values a stray or zeroed block holds are nobody's.
    for (int32_t stray : {0, 1, 2, -1}) EXPECT_EQ(SideOfToken(ours, stray), kNoPaneSide) << stray;
    // A nonce whose high bits are all 0 still gives tokens apart from 1 and 2.
    EXPECT_EQ(SideOfToken(3, 1), kNoPaneSide);
    EXPECT_EQ(SideOfToken(3, PaneToken(3, kRightPaneSide)), kRightPaneSide);
}

TEST(DragItemsBlock, RefusesABlockThatDoesNotHoldWhatItSays) {
    struct Case {
        const char* what;
        int count;        // items built
        int32_t claimed;  // count written into the head
        long sizeChange;  // bytes added to (removed from) the block's size
        bool openDir;     // sourceDir without its NUL
        int openName;     // item whose name has no NUL (-1 none)
        ItemsBlockCheck expected;
    };
    const Case cases[] = {
        {"a good block", 3, 3, 0, false, -1, kBlockUsable},
        {"no items", 0, 0, 0, false, -1, kBlockUsable},
        {"larger than needed (global blocks round up)", 2, 2, 16, false, -1, kBlockUsable},
        {"one byte short of its last item", 3, 3, -1, false, -1, kBlockTooShort},
        {"a count beyond the block", 2, 3, 0, false, -1, kBlockTooShort},
        {"a count that would wrap 32 bits", 1, 0x7FFFFFFF, 0, false, -1, kBlockTooShort},
        {"shorter than its head", 0, 0, -1, false, -1, kBlockTooShort},
        {"a negative count", 1, -1, 0, false, -1, kBlockBadCount},
        {"a folder without its end", 1, 1, 0, true, -1, kBlockOpenText},
        {"a name without its end", 2, 2, 0, false, 1, kBlockOpenText},
    };
    for (const Case& c : cases) {
        std::vector<char> block = MakeBlock(7, c.count);
        SetCount(block, c.claimed);
        if (c.openDir) std::memset(block.data() + 8, 'd', 256);
        if (c.openName >= 0) std::memset(block.data() + DragItemsBlockBytes(static_cast<size_t>(c.openName)), 'n', 256);
        const size_t size = static_cast<size_t>(static_cast<long>(block.size()) + c.sizeChange);
        block.resize(std::max(block.size(), size));
        EXPECT_EQ(CheckItemsBlockShape(block.data(), size), c.expected) << c.what;
    }
    EXPECT_EQ(CheckItemsBlockShape(nullptr, 1000), kBlockTooShort);
}

TEST(DragItemsBlock, RefusesItemsOutsideTheSourcesEntries) {
    std::vector<char> block = MakeBlock(7, 3);  // entry indexes 0, 1, 2
    EXPECT_EQ(CheckItemsBlockIndexes(block.data(), 3), kBlockUsable);
    EXPECT_EQ(CheckItemsBlockIndexes(block.data(), 2), kBlockBadIndex) << "index equal to the entry count";
    int32_t negative = -1;
    std::memcpy(block.data() + DragItemsBlockBytes(1) + 268, &negative, sizeof negative);
    EXPECT_EQ(CheckItemsBlockIndexes(block.data(), 3), kBlockBadIndex) << "a negative index";
    for (ItemsBlockCheck check : {kBlockTooShort, kBlockBadCount, kBlockOpenText, kBlockForeign, kBlockBadIndex})
        EXPECT_STRNE(ItemsBlockCheckText(check), ItemsBlockCheckText(kBlockUsable));
}
