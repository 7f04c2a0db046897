/*
 * Turns a receiver type number into the name shown for it by table lookup, with the last entry
 * catching every out-of-range number.
 */
#include "receiver_types.h"

namespace {
const char* const kNames[] = {
    "YK16",      "KW16",   "K16",         "H16",    "B16",    "TK6",           "Tolvar",
    "J16",       "Morva Q/T", "RNW16",    "Q16",    "QQ28",   "J Mapper",      "J-Top",
    "ROV 250 Pro", "Arvena", "Arvena Handheld", "WristPC", "J22", "Receiver",
};
constexpr int kNone = 19;
}  // namespace

const char* ReceiverTypeName(int type) { return kNames[type >= 0 && type <= kNone ? type : kNone]; }
