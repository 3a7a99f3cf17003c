#pragma once
// Internal to platform/physics: the Bullet world behind Physics. Only this library's
// sources include it; game code never does.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_set>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/detail/BodyWorld.h"
#include "platform/physics/detail/PairCache.h"
#include "platform/physics/detail/Slab.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleBody.h"

namespace engine::detail {

class Simulation;
struct Part;
struct Body;
struct Entry;

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
// The entry behind a Bullet object (its user pointer).
inline Entry* entryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }

// One Bullet collision object: a collider on its own, or a rigid body with its solid parts.
struct Entry {
  Part* part = nullptr;  // a collider on its own
  Body* body = nullptr;  // a rigid body
  // Its one collider: the collider on its own, or the body's only solid part (null for a
  // compound body or one without parts). Kept at hand for the pair and contact passes.
  Part* single = nullptr;
  // Its id and whether it is a trigger (a body's never is), read here by the contact pass
  // without reaching for the collider.
  std::uint32_t singleId = 0;
  bool singleTrigger = false;
  bool moving = false;   // rigid body, kinematic body, controller, or a trigger riding a body
  bool dynamic = false;  // a rigid body that is not kinematic
  PairCache::PairList pairs;  // the objects it pairs with in the broadphase
};

// A collider in the simulation.
struct Part {
  Simulation* sim = nullptr;
  Collider* collider = nullptr;
  GameObject* owner = nullptr;                // the collider's object, read without the component
  CharacterController* controller = nullptr;  // when the collider is one
  std::uint32_t id = 0;                       // the collider's serial
  bool trigger = false;

  // What the Bullet shape was built from.
  ColliderShape config;
  Vec3 scale{1, 1, 1};
  int layer = 0;
  int mask = Collider::kAllLayers;
  std::unique_ptr<btCollisionShape> shape;
  std::uint64_t stamp = 0;     // the object's worldStamp when last synced
  Transform* parent = nullptr;  // its object's parent when last synced
  std::size_t index = 0;        // in the simulation's list

  Rigidbody* attached = nullptr;  // the rigid body it moves with
  // Inside a body's shape:
  Body* body = nullptr;
  int child = -1;       // index in the body's compound shape, -1 when it is the whole shape
  btTransform local = btTransform::getIdentity();  // pose in the body's frame
  // On its own:
  Entry entry;
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  bool leftOut = false;  // left out for a position that is not a number
  bool queued = false;    // waiting in the attach queue
  bool changed = false;   // in the changed colliders, at changedSlot
  std::size_t changedSlot = 0;
  bool refilter = false;  // its pair rules changed: its pairs are made again
  bool retired = false;   // its collider left; kept until its touches are let go
  std::size_t riderSlot = 0;  // in its attached body's riders
};

// A rigid body in the simulation. What the write-back reads of every body at every step
// comes first, in three cache lines of its own.
struct alignas(64) Body {
  Rigidbody* rb = nullptr;
  GameObject* owner = nullptr;  // the body's object, read without the component
  std::unique_ptr<btRigidBody> object;
  Vec3 startVelocity{0, 0, 0};    // the Bullet body's, as the next step starts (unless synced again)
  Vec3 stepVelocity{0, 0, 0};     // before the last step
  Vec3 earlierVelocity{0, 0, 0};  // before the one before
  bool inWorld = false;
  bool kinematic = false;
  bool activeBefore = false;  // awake as the step starts
  btTransform offset = btTransform::getIdentity();  // body frame in the object's frame
  std::uint64_t stamp = 0;
  int depth = 0;                   // parents above its object; write-back goes parents first
  std::vector<Part*> parts;        // by id
  std::vector<Part*> riders;       // every collider attached to it, solid or not

  Entry entry;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // the shape of a body without solid parts
  bool leftOut = false;
  // Kinematic without solid parts: Bullet has nothing to do with it, so it stays out of the
  // world (and its broadphase) until it gets a part or turns dynamic.
  bool parked = false;
  bool dirty = true;  // parts changed: rebuild the shape
  std::size_t index = 0;     // in the simulation's list
  bool listed = false;        // in the dirty list, at dirtySlot
  std::size_t dirtySlot = 0;
  bool changed = false;       // in the changed bodies, at changedSlot
  std::size_t changedSlot = 0;
  std::size_t orderSlot = 0;  // in the write-back order, once ordered
  int movingSlot = -1;        // in Bullet's list of moving bodies, as last seen
  bool ordered = false;
  std::uint64_t serial = 0;  // order of joining

  float mass = 1;
  bool gravity = true;
  int constraints = 0;
  float drag = 0, angularDrag = 0;
  bool reportedMass = false, reportedDrag = false, reportedConstraints = false;
};

// The wheels of a VehicleBody: Bullet's raycast vehicle on its object's body, made again
// whenever that body is (its Bullet object goes with it).
struct Wheels {
  VehicleBody* owner = nullptr;
  std::size_t index = 0;  // in the simulation's list
  std::unique_ptr<btVehicleRaycaster> rays;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::uint64_t chassis = 0;  // serial of the body it was made on; 0 for none
  bool reportedSetup = false;
};

class Simulation {
 public:
  explicit Simulation(World& world);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void forgetIgnores(const Collider& c);
  void triggerChanged(Collider& c);
  // Game code set a component's fields: it is synced at the next step.
  void colliderChanged(Collider& c);
  void bodyChanged(Rigidbody& rb);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void wake(Rigidbody& rb);
  bool sleeping(const Rigidbody& rb) const;
  Vec3 centerOfMass(const Rigidbody& rb);
  // What the body moves at, for a component with no velocity of its own to apply.
  Vec3 velocity(const Rigidbody& rb) const;
  Vec3 angularVelocity(const Rigidbody& rb) const;
  Bounds bounds(const Collider& c);

  void addWheels(VehicleBody& v);
  void removeWheels(VehicleBody& v);

  void step(float dt);

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);

  struct RayQuery {
    Vec3 origin, direction;
    float length;
    int mask;
    QueryTriggers triggers;
  };
  bool raycast(const RayQuery& q, RaycastHit* hit);
  std::vector<RaycastHit> raycastAll(const RayQuery& q);
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, int mask, QueryTriggers triggers);
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, std::span<Collider* const> among);

  void ignore(Collider& a, Collider& b, bool on);
  bool ignoring(const Collider& a, const Collider& b) const;
  void ignoreLayers(int a, int b, bool on);
  bool ignoringLayers(int a, int b) const;

  // The controller's move; fills hits in the order met.
  CollisionFlags move(CharacterController& cc, Vec3 motion, std::vector<ControllerHit>& hits);

  // Pair rules, also asked by Bullet's filter callbacks.
  bool allowEntries(const Entry& a, const Entry& b) const;
  bool allowParts(const Part& a, const Part& b) const;
  // Whether a controller's move is stopped by another collider.
  bool blocks(const Part& self, const Part& other) const;
  // The collider behind a Bullet object (and child shape index of a compound body).
  Part* partAt(const btCollisionObject* object, int child) const;
  bool queryAccepts(const Part& p, int mask, QueryTriggers triggers) const;
  // Cheap tests on a whole Bullet object, before Bullet computes anything about it.
  bool mayMatch(const btCollisionObject* object, int mask, QueryTriggers triggers) const;
  bool mayBlock(const Part& self, const btCollisionObject* object) const;
  // Answers a trigger pair of single shapes (a on the pair's first object, b on its second)
  // by an overlap test during the step; false when their shapes need Bullet's contacts.
  // `active`: either side may have moved.
  bool overlapPair(btBroadphasePair& pair, Part& a, Part& b, bool active);
  void seedPair(btBroadphasePair& pair) const;

  void warn(const Component& c, std::string_view what);
  // A warning that game code or a step may raise again on every frame: once per component
  // while it is in the simulation, with a count when it leaves.
  void warnOnce(const Component& c, std::string_view what);
  void endWarnings(const Component& c);

  // Seconds spent in each part of the steps and moves so far; the physics benchmark reads
  // them to show where a frame goes.
  struct PhaseTimes {
    double sync = 0, simulate = 0, writeBack = 0, contacts = 0, deliver = 0, moves = 0;
  };
  const PhaseTimes& phaseTimes() const { return times_; }

 private:
  using Clock = std::chrono::steady_clock;
  // Adds the time since `since` to `total` and restarts it.
  static void lap(double& total, Clock::time_point& since) {
    const Clock::time_point now = Clock::now();
    total += std::chrono::duration<double>(now - since).count();
    since = now;
  }

  struct Touch {
    std::uint64_t key;
    Part* a;  // the lower id
    Part* b;
    int manifold;
    bool trigger;  // either side is one: read once, as the touch is found
  };
  struct Event {
    enum class Kind { TriggerExit, TriggerEnter, CollisionEnter, TriggerStay };
    Kind kind;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;  // seen from a
    Vec3 relativeVelocity{0, 0, 0};      // b's minus a's
  };
  struct Sweep;
  // Something a controller's move may meet; an upright one (a controller's capsule or a
  // sphere) is met exactly, from its segment.
  struct Nearby {
    btCollisionObject* object;
    Part* part;  // its one collider, for a single shape
    btVector3 centre;
    float half, radius;
    bool upright;
  };

  // Structure.
  void flush();
  static Rigidbody* nearestBody(const Collider& c);
  void queueAttach(Part& p);
  void attach(Part& p);
  void detach(Part& p);
  void readPart(Part& p);
  void buildShape(Part& p);
  void addStandalone(Part& p);
  void removeStandalone(Part& p);
  void markDirty(Body& b);
  void rebuildBody(Body& b);
  void addBodyToWorld(Body& b);
  void removeBodyFromWorld(Body& b);
  void applyBodyParams(Body& b, bool all);
  void purgeTouches(const Part& p);
  void sortBodies();
  void closeOrderGaps();
  void listDirty(Body& b);
  void setAttached(Part& p, Rigidbody* rb);

  // Syncing with the objects: only the colliders and bodies whose objects or fields changed.
  void listChanged(Part& p);
  void listChanged(Body& b);
  void takeChangedTransforms();
  void syncPart(Part& p);
  void placeStandalone(Part& p);
  // Keeps the broadphase box of a collider on its own around it after it moved from `from`.
  void fitBounds(Part& p, const btVector3& from);
  void syncBody(Body& b);
  void writeBack();

  std::vector<RaycastHit> rayHits(const RayQuery& q, bool all);
  static float surfaceDistance(const Part& p, const btTransform& pose, const btVector3& point);
  std::optional<float> sphereReaches(const Part& p, const btTransform& pose, const btVector3& centre, float radius,
                                     int mask, QueryTriggers triggers) const;

  // Contacts.
  void collectTouches(std::vector<Touch>& out);
  void deliver(const std::vector<Event>& events);

  // Wheels, before the world steps.
  void driveWheels(float dt);
  bool wheelSetupUsable(Wheels& w);
  void buildWheels(Wheels& w, Body& b);

  // Controller.
  bool depenetrate(Part& p, btVector3& pos, float skin, const std::int64_t* gatheredAtCapsule);
  btVector3 surfaceBelow(Part& p, const btVector3& point, const btVector3& centre);
  static float capsuleReach(const Part& p);
  Sweep sweep(Part& p, const btVector3& from, const btVector3& to);
  // Whether this frame's moves have looked at few enough colliders for one more.
  bool moveWithinBudget(const CharacterController& cc);
  bool gatherNearby(Part& p, const btVector3& at, const btVector3& below, const btVector3& above,
                    std::int64_t& atCapsule);

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<PairCache> pairCache_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<BodyWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  // Before the lists, which give their objects back to them.
  Slab<Part> partSlab_;
  Slab<Body> bodySlab_;
  std::vector<Slab<Part>::Ptr> parts_;
  std::vector<Slab<Body>::Ptr> bodies_;
  std::vector<Body*> bodyOrder_;  // parents first
  bool bodyOrderDirty_ = false;
  bool orderGaps_ = false;  // removed bodies left null entries in bodyOrder_
  // Colliders that left since the last step, kept while touches name them.
  std::vector<Slab<Part>::Ptr> retired_;
  std::uint64_t nextBodySerial_ = 1;
  std::vector<Part*> attachQueue_;
  // Ground planes: queries and controllers meet them exactly rather than through Bullet.
  std::vector<Part*> grounds_;
  std::vector<Body*> dirtyBodies_;
  // To sync at the next step; removed ones leave null gaps.
  std::vector<Part*> changedParts_;
  std::vector<Body*> changedBodies_;
  std::vector<Transform*> changedTransforms_;  // the world's, as taken at a step
  // A controller's move: what its sweeps may meet, and each attempt's hits (kept for their room).
  std::vector<Nearby> nearby_;
  std::array<std::vector<ControllerHit>, 2> attemptHits_;
  std::vector<std::unique_ptr<Wheels>> wheels_;
  std::vector<Body*> written_;  // by the last write-back, below other objects
  std::vector<Touch> touching_;  // by key, as of the last step
  std::vector<Touch> overlaps_;  // trigger pairs found touching by overlap tests in this step
  std::vector<Touch> touchesNow_;  // this step's, before they become touching_
  std::vector<Touch> sortRoom_;    // the other half of sorting them
  std::vector<Event> exits_, enters_, stays_;
  std::unordered_set<std::uint64_t> ignoredPairs_;
  std::array<std::uint32_t, 32> ignoredLayers_{};
  Vec3 gravity_{0, -9.81f, 0};
  PhaseTimes times_;
  // Colliders the controller queries of this frame looked at, against what they may.
  std::int64_t moveWork_ = 0;
  std::int64_t moveAllowance_ = 0;
  std::int64_t moveFrame_ = -1;
  std::int64_t lastWaitFrame_ = -2;  // the last frame in which a move waited
};

// Shared by the simulation's sources.

inline std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t{a} << 32) | b;
}

// After a body's parts change: its entry's one collider.
inline void refreshSingle(Body& b) {
  b.entry.single = b.parts.size() == 1 ? b.parts[0] : nullptr;
  b.entry.singleId = b.entry.single ? b.entry.single->id : 0;
}
inline void setTrigger(Part& p, bool on) { p.trigger = p.entry.singleTrigger = on; }

// The write-back, over every body, spends most of its time waiting for memory: the bodies,
// their objects' transforms and their Bullet objects all lie apart. Asking for those of the
// body a few places ahead, while it works on this one, lets the waits overlap. The transform
// is asked for to be written.
inline void prefetchAhead(const std::vector<Body*>& list, std::size_t i) {
  constexpr std::size_t kLead = 8;
  if (i + kLead >= list.size()) return;
  const Body& b = *list[i + kLead];
  __builtin_prefetch(&b.owner->transform(), 1);
  if (const btRigidBody* o = b.object.get()) {
    __builtin_prefetch(&o->getWorldTransform());
    __builtin_prefetch(&o->getLinearVelocity());
  }
}

// A number for a console line: 0.5 rather than 0.500000.
std::string text(float x);
std::string text(Vec3 v);

// Bullet's callbacks, installed when the world is made.
std::unique_ptr<btOverlapFilterCallback> makePairFilter(const Simulation& sim);
bool childShapesAllowed(const btCollisionShape* s0, const btCollisionShape* s1);
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

}  // namespace engine::detail
