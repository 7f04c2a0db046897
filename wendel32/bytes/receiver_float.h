#pragma once
// The receivers' own 32-bit float layout of the N and A records.

// Converts the `index`-th 4-byte float of `data` in place (bytes b0 b1 b2 b3
// in memory order): the first 17 bits move one place right behind a cleared
// top bit, bit 7 of b2 is dropped, b3 stays.
void RepackReceiverFloat(unsigned char* data, int index);
