/*
 * Collects decoded output in one buffer per slot, except that B, O and T share one and so cannot
 * hold separate pieces at the same time. BeginOutputPiece empties a slot and marks it pending, the
 * append functions extend it, and SetOutputPiece replaces it whole. Pending flags are cleared
 * apart from the open modes, which last across the pieces of a file.
 */
#include "output_buffers.h"

#include "efile_format.h"
#include "wendel32.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

unsigned char* OutputBuffer(SessionOutputs& outputs, OutputSlot slot) {
    switch (slot) {
    case kOutputE: return outputs.e;
    case kOutputS: return outputs.s;
    case kOutputD: return outputs.d;
    case kOutputN: return outputs.n;
    case kOutputA: return outputs.a;
    case kOutputP: return outputs.p;
    default: return outputs.bc;  // B, O and T
    }
}

int OutputCapacity(OutputSlot slot) {
    switch (slot) {
    case kOutputE: return kEBufferCapacity;
    case kOutputS: return kSBufferCapacity;
    case kOutputD: return kDBufferCapacity;
    case kOutputN: return kNBufferCapacity;
    case kOutputA: return kABufferCapacity;
    case kOutputP: return kPBufferCapacity;
    default: return kBcBufferCapacity;
    }
}

unsigned char* BeginOutputPiece(SessionOutputs& outputs, OutputSlot slot) {
    outputs.pending[slot] = 1;
    outputs.length[slot] = 0;
    return OutputBuffer(outputs, slot);
}

bool AppendOutput(SessionOutputs& outputs, OutputSlot slot, const void* bytes, int count) {
    // A slot that is no longer pending still carries the length of its last piece, so it must be
    // restarted before that length is used.
    if (outputs.pending[slot] <= 0) BeginOutputPiece(outputs, slot);
    const int used = outputs.length[slot];
    // Comparing against the room left keeps used + count from overflowing. With 129 of the E
    // buffer's 150 bytes used, 21 more fit and 22 are refused.
    if (count < 0 || count > OutputCapacity(slot) - used) return false;
    if (count > 0) std::memcpy(OutputBuffer(outputs, slot) + used, bytes, static_cast<std::size_t>(count));
    outputs.length[slot] = static_cast<int16_t>(used + count);
    return true;
}

bool AppendOutputText(SessionOutputs& outputs, OutputSlot slot, const char* format, ...) {
    if (outputs.pending[slot] <= 0) BeginOutputPiece(outputs, slot);
    const int used = outputs.length[slot];
    const int room = OutputCapacity(slot) - used;
    // Formatted into a scratch line first: a text that does not fit leaves
    // the piece untouched.
    char line[kBcBufferCapacity + 1];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the full length even when it cut the text, and a negative value on a
    // format error; both are refused before anything reaches the piece.
    if (n < 0 || n > room || n >= static_cast<int>(sizeof line)) return false;
    std::memcpy(OutputBuffer(outputs, slot) + used, line, static_cast<std::size_t>(n));
    outputs.length[slot] = static_cast<int16_t>(used + n);
    return true;
}

bool SetOutputPiece(SessionOutputs& outputs, OutputSlot slot, const void* bytes, int count) {
    // Tested before the slot is restarted, so a refused piece does not disturb one already waiting
    // there.
    if (count < 0 || count > OutputCapacity(slot)) return false;
    BeginOutputPiece(outputs, slot);
    return AppendOutput(outputs, slot, bytes, count);
}

void SetEphemerisPiece(SessionOutputs& outputs, int satellite, const void* body) {
    unsigned char piece[kEFileRecordSize];
    piece[0] = static_cast<unsigned char>(satellite);
    std::memcpy(piece + 1, body, kEFileBodySize);
    SetOutputPiece(outputs, kOutputE, piece, static_cast<int>(sizeof piece));
}

void RequestHeaderResend(SessionOutputs& outputs, HeaderResend which) { outputs.resendPending[which] = 1; }

void ClearPendingOutputs(SessionOutputs& outputs) {
    for (int16_t& flag : outputs.pending) flag = 0;
}

void ResetOutputModes(SessionOutputs& outputs) {
    for (int16_t& mode : outputs.mode) mode = kOpenCreate;
    outputs.cMode = kOpenCreate;
    // A re-sent header goes over the beginning of a file that already has data, so these cells
    // must not start in create mode.
    for (int16_t& mode : outputs.resendMode) mode = kOpenRewind;
    for (int16_t& flag : outputs.resendPending) flag = 0;
}
