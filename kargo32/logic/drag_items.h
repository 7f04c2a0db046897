#pragma once
// The block that carries a copy, move or drag from one pane to the other
// ("Tessel Items"): a 264-byte head naming the source pane and its folder,
// then one 272-byte DragItem per selected item, little-endian. The records
// are the block's bytes as they are; the checks below decide whether a
// block that came from outside (a drop) may be used.
#include <cstddef>
#include <cstdint>

// One item of the block. The name comes first, so that a DragItem can
// stand where an item's name is read (a PaneEntry can stand for it too).
struct DragItem {
    char name[256];      // the list's text of the item, NUL-terminated
    int32_t size;        // bytes; -1 a directory
    int32_t kind;        // EntryKind
    int32_t listIndex;   // the item's position in the source list when the block was built
    int32_t entryIndex;  // the entry's index in the source pane's entry array
};

struct DragItemsHead {
    int32_t sourcePane;   // the source pane's token (PaneToken): only this program's two panes have one
    int32_t count;        // items that follow
    char sourceDir[256];  // the source pane's folder, NUL-terminated
};

constexpr size_t kDragItemsHeadBytes = 264;
constexpr size_t kDragItemBytes = 272;
static_assert(sizeof(DragItemsHead) == kDragItemsHeadBytes, "the block's head is 264 bytes in every build");
static_assert(sizeof(DragItem) == kDragItemBytes, "a block item is 272 bytes in every build");
static_assert(offsetof(DragItem, size) == 256 && offsetof(DragItem, entryIndex) == 268, "item fields at their offsets");
static_assert(offsetof(DragItemsHead, sourceDir) == 8, "head fields at their offsets");

// The size of a block of `count` items: count x 272 + 264 bytes.
constexpr size_t DragItemsBlockBytes(size_t count) { return kDragItemsHeadBytes + count * kDragItemBytes; }

// Pane tokens. A pane's address does not fit the 32-bit field in a 64-bit
// build, so the field holds a token naming one of this program's two panes:
// a value chosen once per running program with the side in its low two
// bits. Another running copy of the program chooses another value, so its
// blocks are not taken for ours.
enum PaneSide : int32_t { kNoPaneSide = 0, kLeftPaneSide = 1, kRightPaneSide = 2 };
// The token of `side` for the program's `nonce` (any value; its low bits
// are replaced by the side).
int32_t PaneToken(uint32_t nonce, PaneSide side);
// The side a token names for this `nonce`; kNoPaneSide when it is not ours.
PaneSide SideOfToken(uint32_t nonce, int32_t token);

// Why a block from outside is refused (0: it may be used).
enum ItemsBlockCheck : int {
    kBlockUsable = 0,
    kBlockTooShort,  // smaller than its head, or count x 272 + 264 exceeds it
    kBlockBadCount,  // a negative count
    kBlockOpenText,  // sourceDir, or an item's name, has no NUL
    kBlockForeign,   // the token names no pane of this program
    kBlockBadIndex,  // an item's entryIndex lies outside the source's entries
};

// The shape of the `size` bytes at `data`: head, count, items inside the
// block, every text ended. kBlockUsable or the reason; the token is the
// caller's to check, the indexes CheckItemsBlockIndexes'.
ItemsBlockCheck CheckItemsBlockShape(const void* data, size_t size);
// For a block whose shape is good: every entryIndex within 0..entryCount-1.
ItemsBlockCheck CheckItemsBlockIndexes(const void* data, int entryCount);
// A short reason for the message of a refused drop.
const char* ItemsBlockCheckText(ItemsBlockCheck check);

// Head and item `index` of a block whose shape is good.
DragItemsHead ReadItemsHead(const void* data);
DragItem ReadDragItem(const void* data, int index);
