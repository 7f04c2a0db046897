#pragma once
// What the engine keeps about the local source of the current list (a PC
// folder read in local mode): the storage-card image or memory dump it
// scanned, and for each file-table entry found inside a card image the
// number of the entry's first image block.
#include "engine_table.h"

#include <cstdint>

// Longest local file name kept (the FileEntry's receiverFileName field).
constexpr int kLocalNameMax = 256;

struct LocalSourceState {
    // The card image (".bin") or memory dump ("ramdump...") the list read,
    // by its bare name in the source folder; empty when none.
    char imageName[kLocalNameMax + 1] = {0};
    // One int32 per file-table entry: the first block of the entry's file
    // inside the card image, -1 (or absent) when the entry is not in it.
    EngineTable firstBlocks{sizeof(int32_t)};

    // Forgets the image and its blocks (a new local list).
    void Reset() {
        imageName[0] = '\0';
        firstBlocks.Free();
    }
};
