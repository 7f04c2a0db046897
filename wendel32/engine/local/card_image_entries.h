#pragma once
// Storage-card images (".bin" files of engine type 13, card_image.h) in a
// local list: each file of the image becomes a file-table entry, and a file
// deleted from the list is erased inside the image.
class DownloadEngine;

// The scan of a ".bin" list line: the image `name` (a file of the source
// folder) read block by block; each file start makes an entry (the first
// reuses the current entry, later ones follow it), then each entry's chain
// is walked for its size. The progress callback is asked per block (scan 0
// to 95, walk 95 to 100). Sets engine type 13 and the memory-image flag.
// Returns 0; 37 when the image cannot be opened, holds no file, or the
// callback asked to stop (engine type 0 and the list line's entry dropped).
int ScanCardImage(DownloadEngine& engine, const char* name);

// Marks the file of entry `index` deleted inside the card image: every
// block of its chain is overwritten with FF 00 00 00 and zeros, so no marker
// or link remains. The image's attributes are restored afterwards. Returns
// 0, or 37 (image open for a download, entry not in the image, the file
// cannot be opened for update or written).
int DeleteInMemoryImage(DownloadEngine& engine, int index);
