/*
 * Builds and checks the raw bytes that carry items between panes. PaneToken and SideOfToken are a
 * pair: the second recomputes the first's result, so a token is recognised only with the nonce
 * that made it. CheckItemsBlockShape comes first for any outside block, because
 * CheckItemsBlockIndexes and ReadDragItem get no size and rely on its bounds.
 */
#include "drag_items.h"

#include <cstring>
#include <initializer_list>

int32_t PaneToken(uint32_t nonce, PaneSide side) {
    // Keep the token away from 0 and from the bare sides, which a stray
    // block would most likely hold.
    uint32_t base = nonce & ~uint32_t{3};
    // Nonces 0 to 3 all end here; the constant's low two bits are clear too, leaving room for the
    // side. A nonce of 7 gives base 4, so left is 5 and right is 6.
    if (base == 0) base = 0x4B320000u;
    return static_cast<int32_t>(base | static_cast<uint32_t>(side));
}

PaneSide SideOfToken(uint32_t nonce, int32_t token) {
    for (PaneSide side : {kLeftPaneSide, kRightPaneSide}) {
        if (PaneToken(nonce, side) == token) return side;
    }
    return kNoPaneSide;
}

DragItemsHead ReadItemsHead(const void* data) {
    DragItemsHead head;
    // Copying the bytes out makes no demand on the alignment of `data`.
    std::memcpy(&head, data, sizeof head);
    return head;
}

DragItem ReadDragItem(const void* data, int index) {
    DragItem item;
    std::memcpy(&item, static_cast<const char*>(data) + kDragItemsHeadBytes + static_cast<size_t>(index) * kDragItemBytes,
                sizeof item);
    return item;
}

namespace {
bool Ended(const char* text, size_t width) { return std::memchr(text, '\0', width) != nullptr; }
}  // namespace

ItemsBlockCheck CheckItemsBlockShape(const void* data, size_t size) {
    if (!data || size < kDragItemsHeadBytes) return kBlockTooShort;
    const DragItemsHead head = ReadItemsHead(data);
    // Must come before the cast below, which would turn a negative count into a huge unsigned one.
    if (head.count < 0) return kBlockBadCount;
    // 64-bit arithmetic: a count near 2^31 cannot wrap the product.
    const uint64_t needed = kDragItemsHeadBytes + static_cast<uint64_t>(head.count) * kDragItemBytes;
    // Two items need 264 + 2 x 272 = 808 bytes; a longer block passes. The name loop below reads
    // within this bound.
    if (needed > size) return kBlockTooShort;
    if (!Ended(head.sourceDir, sizeof head.sourceDir)) return kBlockOpenText;
    for (int i = 0; i < head.count; ++i) {
        const DragItem item = ReadDragItem(data, i);
        if (!Ended(item.name, sizeof item.name)) return kBlockOpenText;
    }
    return kBlockUsable;
}

ItemsBlockCheck CheckItemsBlockIndexes(const void* data, int entryCount) {
    const DragItemsHead head = ReadItemsHead(data);
    for (int i = 0; i < head.count; ++i) {
        const DragItem item = ReadDragItem(data, i);
        if (item.entryIndex < 0 || item.entryIndex >= entryCount) return kBlockBadIndex;
    }
    return kBlockUsable;
}

const char* ItemsBlockCheckText(ItemsBlockCheck check) {
    switch (check) {
    case kBlockUsable: return "usable";
    case kBlockTooShort: return "the data is shorter than its item count says";
    case kBlockBadCount: return "the data has a negative item count";
    case kBlockOpenText: return "a folder or item name in the data has no end";
    case kBlockForeign: return "they come from another program";
    case kBlockBadIndex: return "they are not in the source pane's list";
    }
    // Reached only by a value outside the enumeration.
    return "unknown reason";
}
