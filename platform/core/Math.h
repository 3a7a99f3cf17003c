#pragma once
// The math types game code uses: glm underneath, the game's frame on top.
// Frame: +Y up, +Z forward, +X right (left-handed). Euler angles in degrees,
// applied Z, then X, then Y; a positive yaw turns +Z toward +X.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};

Quat identity();
// Rotation from Euler degrees (Z, then X, then Y).
Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
// Euler degrees of a rotation, each in [0, 360).
Vec3 toEuler(Quat q);
// Rotation of angle degrees about axis.
Quat angleAxis(float degrees, Vec3 axis);
// Rotation that looks along forward with up as near to up as it can be; identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
// Angle in degrees between two rotations.
float angle(Quat a, Quat b);
// Tolerant compare: the same rotation within a small angle (q and -q are the same rotation).
bool sameRotation(Quat a, Quat b, float toleranceDegrees = 0.01f);

Vec3 rotate(Quat q, Vec3 v);

float clamp(float v, float lo, float hi);
float clamp01(float v);
// Clamps an angle to [lo, hi] after wrapping it into (-360, 360).
float clampAngle(float angle, float lo, float hi);
// Shortest signed difference from a to b in degrees.
float deltaAngle(float a, float b);
float repeat(float t, float length);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Blends with t clamped to 0..1.
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Color lerp(Color a, Color b, float t);
Quat lerp(Quat a, Quat b, float t);
Quat slerp(Quat a, Quat b, float t);

float length(Vec3 v);
float distance(Vec3 a, Vec3 b);
Vec3 normalized(Vec3 v);  // zero for a (near) zero vector
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
bool finite(Vec3 v);
bool approximately(float a, float b);

}  // namespace math
}  // namespace engine
