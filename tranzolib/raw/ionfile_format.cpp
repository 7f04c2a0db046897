/*
 * Converts an Ion-file record between its packed bytes and the struct from a single table of
 * offsets. MapIon names each field once, and the decoder or encoder passed to it decides which way
 * the bytes move.
 */
#include "ionfile_format.h"

#include "le_bytes.h"

namespace {

template <class Io>
void MapIon(const Io& io, IonFileRecord& r) {
    for (int i = 0; i < 4; ++i) r.alpha[i] = io.Field(0 + 4 * i, r.alpha[i]);
    for (int i = 0; i < 4; ++i) r.beta[i] = io.Field(16 + 4 * i, r.beta[i]);
    r.a0 = io.Field(32, r.a0);
    r.a1 = io.Field(40, r.a1);
    r.utcReferenceTime = io.Field(48, r.utcReferenceTime);
    r.utcReferenceWeek = io.Field(52, r.utcReferenceWeek);
    r.leapSeconds = io.Field(54, r.leapSeconds);
    for (int i = 0; i < 3; ++i) r.uninterpreted[i] = io.Field(56 + 2 * i, r.uninterpreted[i]);
    r.week = io.Field(62, r.week);
    r.secondsOfWeek = io.Field(64, r.secondsOfWeek);
    r.secondWeek = io.Field(68, r.secondWeek);
    r.secondValue = io.Field(70, r.secondValue);
}

}  // namespace

void DecodeIonFileRecord(const unsigned char* bytes, IonFileRecord& record) {
    MapIon(LeDecoder(bytes), record);
}

void EncodeIonFileRecord(const IonFileRecord& record, unsigned char* bytes) {
    // MapIon assigns every field back, even when encoding, so the const record has to be copied
    // first.
    IonFileRecord copy = record;
    MapIon(LeEncoder(bytes), copy);
}
