#pragma once
// Little-endian fields of the planner's binary files, read and written one
// by one on standard streams. A read that cannot get all its bytes leaves
// the value unchanged and the stream failed.
#include <cstdint>
#include <iosfwd>

namespace vezlo {

bool ReadInt16(std::istream& in, int16_t& value);
bool ReadFloat32(std::istream& in, float& value);
bool ReadFloat64(std::istream& in, double& value);
bool ReadBytes(std::istream& in, unsigned char* bytes, int count);

void WriteInt16(std::ostream& out, int16_t value);
void WriteFloat32(std::ostream& out, float value);
void WriteFloat64(std::ostream& out, double value);
void WriteBytes(std::ostream& out, const unsigned char* bytes, int count);

// The same on byte arrays (the fixed records).
int16_t Int16At(const unsigned char* bytes);
int32_t Int32At(const unsigned char* bytes);
float Float32At(const unsigned char* bytes);
double Float64At(const unsigned char* bytes);
void PutInt16(unsigned char* bytes, int16_t value);
void PutInt32(unsigned char* bytes, int32_t value);
void PutFloat32(unsigned char* bytes, float value);
void PutFloat64(unsigned char* bytes, double value);

}  // namespace vezlo
