#include "platform/physics/PairCache.h"

#include <algorithm>

namespace engine::detail {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  // Bullet hands back the pair it had when there was one already.
  if (getNumOverlappingPairs() > before) {
    listOf_(a).push_back(b);
    listOf_(b).push_back(a);
  }
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  if (getNumOverlappingPairs() < before) {
    drop(a, b);
    drop(b, a);
  }
  return info;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  PairList& pairs = listOf_(proxy);
  while (!pairs.empty()) {
    const std::size_t before = pairs.size();
    removeOverlappingPair(proxy, pairs.back(), dispatcher);
    if (pairs.size() == before) pairs.pop_back();  // not in the cache: nothing more to undo
  }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  for (btBroadphaseProxy* other : listOf_(proxy))
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

void PairCache::drop(btBroadphaseProxy* from, btBroadphaseProxy* other) {
  PairList& pairs = listOf_(from);
  auto it = std::find(pairs.begin(), pairs.end(), other);
  if (it == pairs.end()) return;
  *it = pairs.back();
  pairs.pop_back();
}

}  // namespace engine::detail
