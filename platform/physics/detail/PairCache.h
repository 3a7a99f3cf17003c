#pragma once
// Internal to platform/physics: Bullet's hashed pair cache, knowing the pairs of each
// object. Bullet finds an object's pairs, when the object leaves the world or changes its
// shape, by walking every pair there is; this cache walks only the object's own, so a
// removal costs the same however many objects there are. Every object in the world must
// carry its pair list (pairsOf). A new pair is handed to `seed` before anything reads it.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::detail {

class PairCache : public btHashedOverlappingPairCache {
 public:
  // One side of a pair: the other object, and where this pair sits in the other's list, so
  // a pair leaves both lists after a search of the shorter one only.
  struct Link {
    btBroadphaseProxy* other;
    std::size_t back;
  };
  using PairList = std::vector<Link>;
  // Where an object keeps the objects it pairs with.
  using ListOf = PairList& (*)(const btBroadphaseProxy*);
  using Seed = std::function<void(btBroadphasePair&)>;
  PairCache(ListOf listOf, Seed seed) : listOf_(listOf), seed_(std::move(seed)) {}

  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  void link(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void cut(PairList& list, std::size_t i);
  ListOf listOf_;
  Seed seed_;
};

}  // namespace engine::detail
