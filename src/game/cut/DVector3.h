#pragma once
// A 3-vector in double precision, for slicing meshes where single precision would let nearly
// equal points and nearly parallel edges drift apart.
#include <string>

#include <glm/glm.hpp>

struct DVector3 {
    double x = 0.0, y = 0.0, z = 0.0;

    DVector3() = default;
    DVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit DVector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}

    double sqrMagnitude() const { return x * x + y * y + z * z; }
    // Each component over the length: a zero vector gives non-numbers.
    DVector3 normalized() const;
    glm::vec3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    // "(x, y, z)" with five decimals each.
    std::string ToString() const;

    static double Dot(const DVector3& a, const DVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static DVector3 Cross(const DVector3& a, const DVector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    DVector3 operator+(const DVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    DVector3 operator-(const DVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    DVector3 operator*(double s) const { return {x * s, y * s, z * s}; }
    DVector3 operator/(double s) const { return {x / s, y / s, z / s}; }
};
