/*
 * Makes a sample ionosphere and UTC record and lays it out as the 74 bytes of an Ion-file.
 * IonFileBytes fixes the field order through its ByteWriter calls, and WriteIonFile stores its
 * result.
 */
#include "ionfile_builder.h"

#include "byte_writer.h"
#include "test_files.h"

IonFileRecord SampleIonRecord(int week, int32_t secondsOfWeek) {
    // The uninterpreted words and secondValue are not set below and stay zero.
    IonFileRecord r{};
    const float alpha[4] = {1.0245e-8f, 1.49e-8f, -5.96e-8f, -1.19e-7f};
    const float beta[4] = {88064.0f, 32768.0f, -131072.0f, -196608.0f};
    for (int i = 0; i < 4; ++i) {
        r.alpha[i] = alpha[i];
        r.beta[i] = beta[i];
    }
    r.a0 = -2.7939677238e-9;
    r.a1 = -8.881784197e-16;
    r.utcReferenceTime = 405504;
    // The three week fields all get the same week; only secondsOfWeek follows the second argument,
    // while the UTC reference time is constant.
    r.utcReferenceWeek = static_cast<int16_t>(week);
    r.leapSeconds = 13;
    r.week = static_cast<int16_t>(week);
    r.secondsOfWeek = secondsOfWeek;
    r.secondWeek = static_cast<int16_t>(week);
    return r;
}

std::vector<unsigned char> IonFileBytes(const IonFileRecord& r) {
    ByteWriter w;
    // Indexed, not range-for: the record is packed.
    for (int i = 0; i < 4; ++i) w.F32(r.alpha[i]);
    for (int i = 0; i < 4; ++i) w.F32(r.beta[i]);
    w.F64(r.a0);
    w.F64(r.a1);
    w.I32(r.utcReferenceTime);
    w.I16(r.utcReferenceWeek);
    w.I16(r.leapSeconds);
    for (int i = 0; i < 3; ++i) w.I16(r.uninterpreted[i]);
    w.I16(r.week);
    w.I32(r.secondsOfWeek);
    w.I16(r.secondWeek);
    w.I32(r.secondValue);
    return w.Bytes();
}

void WriteIonFile(const std::string& path, const IonFileRecord& record) {
    WriteBytes(path, IonFileBytes(record));
}
