/*
 * Rotation, angle and blending helpers on top of glm. euler builds a rotation in a fixed axis
 * order and toEuler solves for that same order, so the two must change together. All blends limit
 * t through clamp01, and the quaternion ones normalize their result.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat identity() { return Quat(1, 0, 0, 0); }

// The axis may have any length except zero, which can't be normalized.
Quat angleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

Quat euler(Vec3 d) {
  // Applied Z first, then X, then Y: q = Y * X * Z.
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

namespace {
// fmod keeps the sign, so -90 needs the added turn to become 270. Values a hair below 360 become
// 0, so rounding noise around zero doesn't read as almost a full turn.
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}
}  // namespace

Vec3 toEuler(Quat q) {
  q = glm::normalize(q);
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  // Matrix elements of R = Ry * Rx * Rz for a left-handed frame; solve for the angles.
  const float m12 = 2 * (y * z - w * x);  // row 1, col 2
  // In this order m12 is minus the sine of the pitch. Rounding can push it just past 1, where asin
  // gives NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ax, ay, az;
  ax = std::asin(sx);
  // Within about 0.26 degrees of straight up or down the cosine of the pitch nearly vanishes,
  // leaving both atan2 calls little but noise.
  if (std::fabs(sx) < 0.99999f) {
    ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  } else {
    // Gimbal lock: put everything in yaw.
    ay = std::atan2(-(2 * (x * z - w * y)), 1 - 2 * (y * y + z * z));
    // Yaw and roll now turn about the same line, so only their combination is known: euler(90, 30,
    // 10) comes back as about (90, 20, 0).
    az = 0;
  }
  return {wrap360(ax * kRad2Deg), wrap360(ay * kRad2Deg), wrap360(az * kRad2Deg)};
}

Vec3 rotate(Quat q, Vec3 v) { return q * v; }

Quat lookRotation(Vec3 forward, Vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return identity();
  Vec3 f = glm::normalize(forward);
  // This operand order gives right: +Y cross +Z is +X. Swapping it would mirror the frame.
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Looking straight along up: any right axis will do.
    r = glm::cross(std::fabs(f.z) < 0.9f ? kForward : kRight, f);
  }
  r = glm::normalize(r);
  // Up is rebuilt from the other two axes, since the given up needn't be perpendicular to forward.
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float angle(Quat a, Quat b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // Rounding can lift the dot product of equal rotations above 1, outside the domain of acos.
  d = std::min(d, 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

bool sameRotation(Quat a, Quat b, float tol) { return angle(a, b) <= tol; }

float clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

float clampAngle(float a, float lo, float hi) {
  // One turn at most is added or removed: 370 becomes 10 before the clamp.
  if (a < -360.0f) a += 360.0f;
  if (a > 360.0f) a -= 360.0f;
  return clamp(a, lo, hi);
}

// floor makes negative input wrap upward: repeat(-30, 360) is 330. length must not be 0.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }

// From 350 to 10 gives 20, and from 10 to 350 gives -20; exactly half a turn stays +180.
float deltaAngle(float a, float b) {
  float d = repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float moveTowards(float c, float t, float maxDelta) {
  if (std::fabs(t - c) <= maxDelta) return t;
  return c + (t > c ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 c, Vec3 t, float maxDelta) {
  Vec3 d = t - c;
  float len = glm::length(d);
  // Returning t itself lands exactly on the target and avoids dividing by a zero length.
  if (len <= maxDelta || len < 1e-9f) return t;
  return c + d / len * maxDelta;
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Color lerp(Color a, Color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quat lerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  // b and -b are the same rotation; flipping the sign blends along the shorter arc.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(a * (1 - t) + b * t);
}
Quat slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float length(Vec3 v) { return glm::length(v); }
float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
Vec3 normalized(Vec3 v) {
  float l = glm::length(v);
  return l > 1e-5f ? v / l : Vec3{0, 0, 0};
}
float dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
Vec3 cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool approximately(float a, float b) {
  // The tolerance is relative above magnitude 8 and a fixed 8e-6 below it, so values near 0 can
  // still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

}  // namespace engine::math
