/*
 * Shifts the leading bits of a receiver float in place, across its first three bytes.
 */
#include "receiver_float.h"

void RepackReceiverFloat(unsigned char* data, int index) {
    unsigned char* b = data + 4 * index;
    // Saved first, since the low bit of each moves into the next byte.
    unsigned char b0 = b[0], b1 = b[1];
    b[0] = static_cast<unsigned char>(b0 >> 1);
    b[1] = static_cast<unsigned char>((b0 & 1) << 7 | b1 >> 1);
    b[2] = static_cast<unsigned char>((b1 & 1) << 7 | (b[2] & 0x7F));
}
