/*
 * Drops the first 4 bytes of each 512 by a file position carried across calls, so pieces may split
 * a header.
 */
#include "u_file_blocks.h"

int UBlockHeaderFilter::Filter(const unsigned char* in, int size, unsigned char* out) {
    int kept = 0;
    for (int i = 0; i < size; ++i, ++position_)
        if (position_ % kUBlockBytes >= kUBlockHeaderBytes) out[kept++] = in[i];
    return kept;
}
