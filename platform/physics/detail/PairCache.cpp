#include "platform/physics/detail/PairCache.h"

#include <utility>

namespace engine::detail {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  // The broadphase offers every pair it sees again each time a box moves; a known pair needs
  // no second look from the filter, which reaches into both objects' colliders.
  if (btBroadphasePair* known = findPair(a, b)) return known;
  // New, unless the filter turns it away (null).
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  if (pair) {
    link(a, b);
    seed_(*pair);
  }
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  if (getNumOverlappingPairs() < before) unlink(a, b);
  return info;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  PairList& pairs = listOf_(proxy);
  while (!pairs.empty()) {
    const std::size_t before = pairs.size();
    btBroadphaseProxy* other = pairs.back().other;
    removeOverlappingPair(proxy, other, dispatcher);
    if (pairs.size() == before) unlink(proxy, other);  // not in the cache: only the lists had it
  }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  for (const Link& l : listOf_(proxy))
    if (btBroadphasePair* pair = findPair(proxy, l.other)) cleanOverlappingPair(*pair, dispatcher);
}

void PairCache::link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  PairList& la = listOf_(a);
  PairList& lb = listOf_(b);
  la.push_back({b, lb.size()});
  lb.push_back({a, la.size() - 1});
}

void PairCache::unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  // A ground under every body has thousands of pairs; the body has a few.
  if (listOf_(a).size() > listOf_(b).size()) std::swap(a, b);
  PairList& la = listOf_(a);
  for (std::size_t i = 0; i < la.size(); ++i)
    if (la[i].other == b) {
      cut(listOf_(b), la[i].back);
      cut(la, i);
      return;
    }
}

// Takes link i out of a list by moving the last one into its place.
void PairCache::cut(PairList& list, std::size_t i) {
  if (i + 1 != list.size()) {
    list[i] = list.back();
    listOf_(list[i].other)[list[i].back].back = i;
  }
  list.pop_back();
}

}  // namespace engine::detail
