#include "platform/navigation/detail/MeshCache.h"

#include <algorithm>
#include <bit>

namespace engine::detail {

namespace {

constexpr std::size_t kKeep = 4;                  // a level, its restarts, and a few others
constexpr std::size_t kBudget = 32 * 1024 * 1024;  // bytes of inputs and meshes together

// FNV-1a over 32-bit words.
struct Hash {
  std::uint64_t value = 14695981039346656037ull;
  void add(std::uint32_t word) { value = (value ^ word) * 1099511628211ull; }
  void add(float f) { add(std::bit_cast<std::uint32_t>(f)); }
  void add(Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
};

// Bit for bit: -0 and 0 count as two inputs, and no number is missed as unequal to itself.
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool same(Vec3 a, Vec3 b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }
bool same(const NavMeshSettings& a, const NavMeshSettings& b) {
  return same(a.agentRadius, b.agentRadius) && same(a.agentHeight, b.agentHeight) && same(a.maxClimb, b.maxClimb) &&
         same(a.maxSlope, b.maxSlope) && same(a.cellSize, b.cellSize) && same(a.cellHeight, b.cellHeight);
}
bool same(const NavGeometry& a, const NavGeometry& b) {
  return a.triangles == b.triangles &&
         std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(),
                    [](Vec3 x, Vec3 y) { return same(x, y); });
}

std::uint64_t hashOf(const NavGeometry& geometry, Vec3 min, Vec3 max, const NavMeshSettings& s) {
  Hash h;
  h.add(static_cast<std::uint32_t>(geometry.vertices.size()));
  for (const Vec3& v : geometry.vertices) h.add(v);
  for (int index : geometry.triangles) h.add(static_cast<std::uint32_t>(index));
  h.add(min);
  h.add(max);
  for (float f : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight}) h.add(f);
  return h.value;
}

}  // namespace

MeshCache& MeshCache::shared() {
  static MeshCache cache(kKeep, kBudget);
  return cache;
}

std::size_t MeshCache::Entry::bytes() const {
  return geometry.vertices.size() * sizeof(Vec3) + geometry.triangles.size() * sizeof(int) + mesh->size();
}

std::shared_ptr<const MeshBytes> MeshCache::get(const NavGeometry& geometry, Vec3 min, Vec3 max,
                                                const NavMeshSettings& settings, const Builder& build,
                                                std::string& failure) {
  const std::uint64_t hash = hashOf(geometry, min, max, settings);
  {
    std::lock_guard lock(mutex_);
    auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return e.hash == hash && same(e.min, min) && same(e.max, max) && same(e.settings, settings) &&
             same(e.geometry, geometry);
    });
    if (hit != entries_.end()) {
      std::rotate(entries_.begin(), hit, hit + 1);
      return entries_.front().mesh;
    }
  }
  std::shared_ptr<const MeshBytes> mesh = build(failure);
  if (!mesh) return nullptr;
  Entry made{hash, geometry, min, max, settings, mesh};
  if (made.bytes() > budget_ || keep_ == 0) return mesh;
  std::lock_guard lock(mutex_);
  entries_.insert(entries_.begin(), std::move(made));
  std::size_t total = 0;
  auto last = entries_.begin();
  for (; last != entries_.end() && static_cast<std::size_t>(last - entries_.begin()) < keep_; ++last) {
    if (total + last->bytes() > budget_) break;
    total += last->bytes();
  }
  entries_.erase(last, entries_.end());
  return mesh;
}

}  // namespace engine::detail
