// Which pairs meet: Bullet's broadphase filter, compound children, layers, masks and the
// pairs game code ignores.
#include "platform/core/Console.h"
#include "platform/physics/detail/Simulation.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine::detail {

namespace {

std::uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 1u; }

struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const Simulation& s) : sim(s) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Two controllers never pair (neither is a trigger or dynamic): told by the proxies alone,
    // since a crowd packed in one spot asks this of every pair in it on every step.
    if (p0->m_collisionFilterGroup & p1->m_collisionFilterGroup & btBroadphaseProxy::CharacterFilter) return false;
    Entry* a = entryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    Entry* b = entryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && sim.allowEntries(*a, *b);
  }
  const Simulation& sim;
};

}  // namespace

std::unique_ptr<btOverlapFilterCallback> makePairFilter(const Simulation& sim) {
  return std::make_unique<PairFilter>(sim);
}

// Children of compound shapes are filtered one pair at a time; a shape's user pointer is its
// part (null for a body's compound or placeholder).
bool childShapesAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* a = static_cast<const Part*>(s0->getUserPointer());
  auto* b = static_cast<const Part*>(s1->getUserPointer());
  if (!a || !b || !a->sim) return true;
  return a->sim->allowParts(*a, *b);
}

bool Simulation::allowParts(const Part& a, const Part& b) const {
  if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
  if (a.attached && a.attached == b.attached) return false;
  if (ignoredLayers_[static_cast<std::size_t>(a.layer & 31)] & layerBit(b.layer)) return false;
  if (!(static_cast<std::uint32_t>(a.mask) & layerBit(b.layer)) || !(static_cast<std::uint32_t>(b.mask) & layerBit(a.layer)))
    return false;
  return ignoredPairs_.empty() || !ignoredPairs_.count(pairKey(a.id, b.id));
}

bool Simulation::allowEntries(const Entry& a, const Entry& b) const {
  if (&a == &b) return false;
  if ((a.body && a.body->parts.empty()) || (b.body && b.body->parts.empty())) return false;
  const bool trigger = (a.part && a.part->trigger) || (b.part && b.part->trigger);
  if (trigger ? !(a.moving || b.moving) : !(a.dynamic || b.dynamic)) return false;
  // A trigger riding a body does not meet that body.
  if (a.body && b.part && b.part->attached == a.body->rb) return false;
  if (b.body && a.part && a.part->attached == b.body->rb) return false;
  const Part* pa = a.single;
  const Part* pb = b.single;
  // Compound bodies are filtered child by child.
  return !pa || !pb || allowParts(*pa, *pb);
}

Part* Simulation::partAt(const btCollisionObject* object, int child) const {
  Entry* e = entryOf(object);
  if (!e) return nullptr;
  if (e->part) return e->part;
  const auto& parts = e->body->parts;
  if (parts.size() == 1) return parts[0];
  return child >= 0 && static_cast<std::size_t>(child) < parts.size() ? parts[static_cast<std::size_t>(child)] : nullptr;
}

// Early outs for Bullet's broadphase, before any narrow-phase work; compound bodies are
// judged child by child afterwards.
bool Simulation::mayMatch(const btCollisionObject* o, int mask, QueryTriggers triggers) const {
  const Entry* e = entryOf(o);
  if (!e || (e->body && e->body->parts.empty())) return false;
  const Part* p = e->single;
  return !p || (p->config.kind != ColliderShape::Kind::Ground && queryAccepts(*p, mask, triggers));
}

bool Simulation::mayBlock(const Part& self, const btCollisionObject* o) const {
  if (o == self.object.get()) return false;
  const Entry* e = entryOf(o);
  if (!e || (e->body && e->body->parts.empty())) return false;
  const Part* p = e->single;
  return !p || (p->config.kind != ColliderShape::Kind::Ground && blocks(self, *p));
}

bool Simulation::queryAccepts(const Part& p, int mask, QueryTriggers triggers) const {
  if (!(static_cast<std::uint32_t>(mask) & layerBit(p.collider->gameObject().layer()))) return false;
  return !(p.trigger && triggers == QueryTriggers::Ignore);
}

void Simulation::ignore(Collider& a, Collider& b, bool on) {
  if (&a == &b) return;
  const std::uint64_t key = pairKey(a.serial(), b.serial());
  if (on ? !ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) == 0) return;
  for (Collider* c : {&a, &b})
    if (Part* p = c->part_) {
      if (on) std::erase_if(touching_, [key](const Touch& t) { return t.key == key; });
      p->refilter = true;
      queueAttach(*p);
      if (p->body) markDirty(*p->body);
    }
}

bool Simulation::ignoring(const Collider& a, const Collider& b) const {
  return ignoredPairs_.count(pairKey(a.serial(), b.serial())) > 0;
}

void Simulation::ignoreLayers(int a, int b, bool on) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    world_.console().log("Physics: layers " + std::to_string(a) + " and " + std::to_string(b) +
                         " are not both in 0..31; ignoreLayerCollision skipped");
    return;
  }
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  const std::uint32_t before = ignoredLayers_[ua];
  if (on) {
    ignoredLayers_[ua] |= 1u << b;
    ignoredLayers_[ub] |= 1u << a;
  } else {
    ignoredLayers_[ua] &= ~(1u << b);
    ignoredLayers_[ub] &= ~(1u << a);
  }
  if (before == ignoredLayers_[ua]) return;
  if (on)
    std::erase_if(touching_, [&](const Touch& t) {
      return (t.a->layer == a && t.b->layer == b) || (t.a->layer == b && t.b->layer == a);
    });
  for (auto& p : parts_)
    if (p->layer == a || p->layer == b) {
      p->refilter = true;
      queueAttach(*p);
      if (p->body) markDirty(*p->body);
    }
}

bool Simulation::ignoringLayers(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (ignoredLayers_[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

}  // namespace engine::detail
