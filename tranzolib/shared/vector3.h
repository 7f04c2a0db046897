/*
 * Gives positions and differences ordinary arithmetic notation. The compound operators change
 * their object and return it for chaining, while the free operators build new values and leave
 * their operands alone. Division does not check for a zero divisor.
 */
#pragma once
// A three-component vector of doubles (earth-centred, earth-fixed positions
// and differences, metres), a plain value type with componentwise operations.
#include <cmath>

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;

    // Needed because the three-value constructor suppresses the implicit default one; the result
    // is the zero vector.
    Vector3() = default;
    Vector3(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

    Vector3& operator+=(const Vector3& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    Vector3& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(double s, const Vector3& a) { return {s * a.x, s * a.y, s * a.z}; }
inline Vector3 operator/(const Vector3& a, double s) { return {a.x / s, a.y / s, a.z / s}; }
inline double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// For (3, 4, 0) dot gives 25 and the length is 5.
inline double norm(const Vector3& a) { return std::sqrt(dot(a, a)); }
