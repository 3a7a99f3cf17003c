#include "platform/core/World.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "platform/core/Console.h"
#include "platform/core/FieldCopy.h"
#include "platform/core/HookList.h"
#include "platform/core/Input.h"
#include "platform/core/ObjectIndex.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
constexpr int kMaxFixedStepsPerFrame = 17;  // about a third of a second of catch-up
}  // namespace

World::World()
    : index_(std::make_unique<ObjectIndex>()),
      scheduler_(std::make_unique<Scheduler>(*this)),
      updates_(std::make_unique<HookList>()),
      lateUpdates_(std::make_unique<HookList>()),
      fixedUpdates_(std::make_unique<HookList>()),
      guis_(std::make_unique<HookList>()),
      time_(std::make_unique<Time>()),
      random_(std::make_unique<Random>()),
      console_(std::make_unique<Console>()),
      input_(std::make_unique<Input>()),
      prefs_(std::make_unique<MemoryPrefs>()) {}

World::~World() {
  scheduler_->dropRoutines();
  // Objects go before the systems they may still tell about it; hooks run as on an unload.
  runDestroys();
  // All at once, as an unload: hooks may make new objects, so a second pass takes those.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& o : objects_)
      if (o && !o->transform().parent()) destroy(*o);
    runDestroys();
  }
  scheduler_->dropRoutines();
  objects_.clear();
  systemOrder_.clear();
  systems_.clear();
  console_->endRepeats();
}

// Null falls back to a memory store, so step can flush prefs_ without a check.
void World::setPrefs(std::unique_ptr<PrefStore> prefs) { prefs_ = prefs ? std::move(prefs) : std::make_unique<MemoryPrefs>(); }

void World::flushPrefs() { prefs_->flush(true); }

void World::addSystem(std::type_index key, std::unique_ptr<WorldSystem> system) {
  systemIndex_[key] = system.get();
  WorldSystem* added = system.get();
  systems_.push_back(std::move(system));
  // upper_bound places a system after those of equal order, so ties run in the order they were
  // added: a new 10 joining 0, 10, 20 lands between 10 and 20.
  auto at = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), added,
                             [](const WorldSystem* a, const WorldSystem* b) { return a->systemOrder() < b->systemOrder(); });
  systemOrder_.insert(at, added);
}

template <class F>
void World::forEachSystem(F&& f) {
  // A hook may make a new system (a click that plays the first sound): walk a copy.
  auto list = systemOrder_;
  // A system added during the walk is first called on the next one.
  for (WorldSystem* s : list) f(*s);
}

// ---- objects ----

GameObject& World::createDetached(std::string name, int scene) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // The slot lets runDestroys free the object without a search; it must be renumbered whenever
  // objects_ is compacted.
  o.slot_ = objects_.size() - 1;
  o.serial_ = nextSerial_++;
  o.scene_ = scene;
  return o;
}

GameObject& World::createObject(std::string name) {
  GameObject& o = createDetached(std::move(name), currentScene_);
  addToPlay(o, false);
  return o;
}

GameObject& World::createTemplate(std::string name) {
  GameObject& o = createDetached(std::move(name), currentScene_);
  addToPlay(o, true);
  return o;
}

void World::registerObject(GameObject& o) {
  o.inPlay_ = true;
  if (o.template_) return;
  for (auto& c : o.components_) registerComponent(*c);
}

void World::registerComponent(Component& c) {
  c.serial_ = nextSerial_++;
  index_->addComponent(c);
}

void World::unregisterComponent(Component& c) {
  if (c.runs()) leaveHooks(c);
  index_->removeComponent(c);
}

// The hook lists hold only the components whose frame hooks run, so a pass checks nothing.
// A component joins before its OnEnable or Start and leaves before its OnDisable, so the
// hooks see the lists as the state says.
void World::joinHooks(Component& c) {
  const HookFlags& h = c.type().hooks;
  if (h.update) updates_->add(&c);
  if (h.lateUpdate) lateUpdates_->add(&c);
  if (h.fixedUpdate) fixedUpdates_->add(&c);
  if (h.gui) guis_->add(&c);
}

void World::leaveHooks(Component& c) {
  const HookFlags& h = c.type().hooks;
  if (h.update) updates_->remove(&c);
  if (h.lateUpdate) lateUpdates_->remove(&c);
  if (h.fixedUpdate) fixedUpdates_->remove(&c);
  if (h.gui) guis_->remove(&c);
}

void World::addToPlay(GameObject& root, bool asTemplate) {
  GameObject* roots[] = {&root};
  addToPlay(roots, asTemplate);
}

void World::addToPlay(std::span<GameObject* const> roots, bool asTemplate) {
  std::vector<GameObject*> tree;
  auto collect = [&](auto&& self, GameObject& o) -> void {
    if (o.inPlay_) return;  // already there with its subtree
    o.template_ = asTemplate;
    tree.push_back(&o);
    for (Transform* c : o.transform().children()) self(self, c->gameObject());
  };
  for (GameObject* root : roots) collect(collect, *root);
  for (GameObject* o : tree) registerObject(*o);
  if (asTemplate) return;
  // Every field of the tree is in place before any creation hook runs.
  for (GameObject* o : tree) {
    Transform* p = o->transform().parent();
    o->activeInHierarchy_ = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    index_->update(*o);
  }
  for (GameObject* o : tree)
    if (o->activeInHierarchy_)
      for (std::size_t i = 0; i < o->components_.size(); ++i) awakeComponent(*o->components_[i]);
  for (GameObject* o : tree)
    if (o->activeInHierarchy_) activeChanged(*o, true);
}

void World::componentAdded(GameObject& o, Component& c) {
  // Out of play there is nothing to do yet: addToPlay registers and awakes the component with the
  // rest of its tree.
  if (!o.inPlay_ || o.template_) return;
  registerComponent(c);
  if (o.activeInHierarchy_) {
    awakeComponent(c);
    enableChanged(c);
  }
}

void World::awakeComponent(Component& c) {
  if (c.awake()) return;
  // Set before the hook, so a nested call during Awake does not run it a second time.
  c.stage_ = Component::Stage::Awake;
  c.Awake();
}

// Compares the state the component should have with onEnabled_, the state its hooks were last
// told. Calling it again without a change does nothing, so callers may call it after any change
// that could matter, and OnEnable and OnDisable alternate.
void World::enableChanged(Component& c) {
  GameObject& o = c.gameObject();
  if (!o.inPlay_ || o.template_ || !c.awake()) return;
  const bool live = c.enabled_ && o.activeInHierarchy_ && !c.destroying_;
  if (live && !c.onEnabled_) {
    // Set before the hook, so an OnEnable that switches its own component off gets the matching
    // OnDisable.
    c.onEnabled_ = true;
    if (c.runs()) joinHooks(c);
    c.OnEnable();
    // Only the first enabling queues a Start; the stage then keeps a component that is toggled
    // before its Start from being queued twice. If OnEnable switched it off, it is queued all the
    // same, and runStarts sorts that out.
    if (c.stage_ == Component::Stage::Awake) {
      c.stage_ = Component::Stage::StartQueued;
      startQueue_.push_back(c.handle());
    }
  } else if (!live && c.onEnabled_) {
    if (c.runs()) leaveHooks(c);
    c.onEnabled_ = false;
    c.OnDisable();
  }
}

void World::activeChanged(GameObject& o, bool active) {
  index_->update(o);
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    if (active)
      awakeComponent(*o.components_[i]);
    else
      scheduler_->stopRoutines(*o.components_[i]);
  }
  for (std::size_t i = 0; i < o.components_.size(); ++i) enableChanged(*o.components_[i]);
  forEachSystem([&](WorldSystem& s) { s.objectActiveChanged(o, active); });
}

void World::indexName(GameObject& o, const std::string& oldName) {
  if (o.inPlay_ && !o.template_) index_->renamed(o, oldName);
}

void World::indexTag(GameObject& o, const std::string& oldTag) {
  if (o.inPlay_ && !o.template_) index_->retagged(o, oldTag);
}

std::vector<GameObject*> World::allObjects() const {
  std::vector<GameObject*> out;
  // Skips freed slots and copies still being built, but includes templates, which are in play
  // though not indexed.
  for (auto& o : objects_)
    if (o && o->inPlay_) out.push_back(o.get());
  return out;
}

// ---- instantiate ----

GameObject& World::copyTree(GameObject& original, Transform* parent, RemapTable& map, bool top) {
  GameObject& copy = createDetached(top ? original.name() + "(Clone)" : original.name(), currentScene_);
  // The table pairs each original with its copy, for objects and components alike; copyOutOfPlay
  // needs it complete before it copies fields.
  map[&original] = &copy;
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  const Transform& src = original.transform();
  if (parent) copy.transform().setParent(parent, false);
  copy.transform().setLocalPosition(src.localPosition());
  copy.transform().setLocalRotation(src.localRotation());
  copy.transform().setLocalScale(src.localScale());
  for (auto& c : original.components_) {
    // A component that is being destroyed, or whose type has no create function, is left out of
    // the copy.
    if (c->destroying_ || !c->type().create) continue;
    std::unique_ptr<Component> fresh = c->type().create();
    fresh->enabled_ = c->enabled_;
    map[c.get()] = fresh.get();
    copy.addComponent(c->type(), std::move(fresh));
  }
  for (Transform* child : original.transform().children()) {
    if (child->gameObject().destroying_) continue;
    copyTree(child->gameObject(), &copy.transform(), map, false);
  }
  return copy;
}

void World::refuseCopy(const GameObject& original, Refusal why, const std::string& reason) {
  // One line per cause for a whole run of frames with refusals: a scene that copies without
  // end would otherwise fill the console every frame (and its copies' names all differ).
  if (time_->frameCount_ > lastRefusalFrame_ + 1) refusalsReported_ = 0;
  lastRefusalFrame_ = time_->frameCount_;
  const unsigned bit = 1u << static_cast<unsigned>(why);
  if (refusalsReported_ & bit) return;
  refusalsReported_ |= bit;
  console_->log("Not instantiating '" + original.name() + "': " + reason +
                " (further refusals stay silent until a frame passes without one)");
}

bool World::mayCopy(GameObject& original) {
  if (copyFrame_ != time_->frameCount_) {
    copyFrame_ = time_->frameCount_;
    copiesThisFrame_ = 0;
  }
  if (copiesThisFrame_ >= instantiateBudget_) {
    refuseCopy(original, Refusal::Budget,
               "this frame's budget of " + std::to_string(instantiateBudget_) + " copies is spent");
    return false;
  }
  std::size_t size = 0;
  auto count = [&](auto&& self, GameObject& o) -> void {
    ++size;
    for (Transform* c : o.transform().children())
      if (!c->gameObject().destroying_) self(self, c->gameObject());
  };
  count(count, original);
  if (objectCount() + size > objectLimit_) {
    refuseCopy(original, Refusal::Limit, "the world holds its limit of " + std::to_string(objectLimit_) + " objects");
    return false;
  }
  ++copiesThisFrame_;
  return true;
}

GameObject* World::copyOutOfPlay(GameObject& original) {
  if (!mayCopy(original)) return nullptr;
  const std::size_t firstNew = objects_.size();
  try {
    RemapTable map;
    GameObject& copy = copyTree(original, nullptr, map, true);
    // Fields wait until the whole tree exists, so a reference between two of its members can be
    // mapped whichever was created first. Objects fail the cast and are skipped, as copyTree has
    // set their fields already.
    for (auto& [from, to] : map)
      if (auto* fc = dynamic_cast<const Component*>(from))
        copyFields(const_cast<Component&>(*fc), static_cast<Component&>(*to), map);
    return &copy;
  } catch (const std::bad_alloc&) {
    // Nothing of the copy is in play or indexed yet, and it is the newest objects.
    objects_.resize(firstNew);
    refuseCopy(original, Refusal::Memory, "out of memory");
    return nullptr;
  }
}

GameObject* World::putCopyInPlay(GameObject& original, GameObject& copy) {
  try {
    addToPlay(copy, false);
    return &copy;
  } catch (const std::bad_alloc&) {
    // Hooks may have run and the index may know the copy by now, so it cannot simply be cut off
    // the end of objects_ as in copyOutOfPlay; it takes the normal way through the destroy queue.
    destroy(copy);
    refuseCopy(original, Refusal::Memory, "out of memory");
    return nullptr;
  }
}

GameObject* World::instantiate(GameObject& original) {
  Transform& t = original.transform();
  // The copy has no parent, so it is given the original's world position and rotation; its scale
  // is the local one.
  return instantiate(original, t.position(), t.rotation());
}

GameObject* World::instantiate(GameObject& original, Vec3 position, Quat rotation) {
  GameObject* copy = copyOutOfPlay(original);
  if (!copy) return nullptr;
  // The pose is set before the copy enters play, so Awake and OnEnable already see it.
  copy->transform().setPosition(position);
  copy->transform().setRotation(rotation);
  return putCopyInPlay(original, *copy);
}

GameObject* World::instantiate(GameObject& original, Transform* parent) {
  GameObject* copy = copyOutOfPlay(original);
  if (!copy) return nullptr;
  // The copied local pose is kept and now counts from the new parent. Parenting comes before play
  // so that the copy's active state takes the parent into account.
  if (parent) copy->transform().setParent(parent, false);
  return putCopyInPlay(original, *copy);
}

// ---- destroy ----

void World::destroy(GameObject& object, float delay) {
  if (object.destroying_) return;
  if (delay > 0) {
    scheduler_->destroyLater(object.handle(), time_->time() + delay);
    return;
  }
  auto mark = [this](auto&& self, GameObject& o) -> void {
    o.destroying_ = true;
    index_->update(o);  // searches skip it from now on
    for (auto& c : o.components_) c->destroying_ = true;
    for (Transform* c : o.transform().children()) self(self, c->gameObject());
  };
  mark(mark, object);
  destroyQueue_.push_back(&object);
}

void World::destroy(Component& component, float delay) {
  if (component.destroying_) return;
  if (delay > 0) {
    scheduler_->destroyLater(component.handle(), time_->time() + delay);
    return;
  }
  component.destroying_ = true;
  componentDestroyQueue_.push_back(&component);
}

void World::destroyImmediate(GameObject& object) {
  destroy(object);
  // Empties the whole queue, not just this object: anything else destroyed earlier is freed now
  // too, so callers must not hold on to pointers to it.
  runDestroys();
}

// ---- watched transforms ----

void World::listChanged(Transform& t) {
  t.changedSlot_ = static_cast<int>(changedTransforms_.size());
  changedTransforms_.push_back(&t);
}

void World::dropChanged(Transform& t) {
  const auto i = static_cast<std::size_t>(t.changedSlot_);
  changedTransforms_[i] = changedTransforms_.back();
  changedTransforms_[i]->changedSlot_ = t.changedSlot_;
  changedTransforms_.pop_back();
  t.changedSlot_ = -1;
}

void World::takeChanged(std::vector<Transform*>& out) {
  out.clear();
  // A listed transform hands over the watched ones below it, down to the next listed one,
  // which hands over its own.
  auto walk = [&](auto&& self, Transform& t) -> void {
    if (t.watchers_ > 0) out.push_back(&t);
    for (Transform* c : t.children_)
      if (c->watchedBelow_ > 0 && c->changedSlot_ < 0) self(self, *c);
  };
  for (Transform* t : changedTransforms_) walk(walk, *t);
  for (Transform* t : changedTransforms_) t->changedSlot_ = -1;
  changedTransforms_.clear();
}

void World::destroyTree(GameObject& o) {
  // Children first, so a parent's OnDestroy still sees a consistent tree above it.
  auto children = o.transform().children();
  for (Transform* c : children) destroyTree(c->gameObject());
  o.destroying_ = true;
  index_->update(o);
  if (o.activeInHierarchy_) {
    o.activeInHierarchy_ = false;
    for (auto& c : o.components_) enableChanged(*c);
    forEachSystem([&](WorldSystem& s) { s.objectActiveChanged(o, false); });
  }
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.awake()) c.OnDestroy();
  }
}

void World::destroyComponents() {
  auto comps = std::move(componentDestroyQueue_);
  componentDestroyQueue_.clear();
  for (Component* c : comps) {
    GameObject& o = c->gameObject();
    if (o.destroying_) continue;  // goes with its object
    enableChanged(*c);
    if (c->awake()) c->OnDestroy();
    // Its delayed calls end by themselves: a freed owner's handle reads as empty when they
    // come due.
    scheduler_->stopRoutines(*c);
    if (o.inPlay_ && !o.template_) unregisterComponent(*c);
    if (c->type().hooks.triggerStay) --o.stayListeners_;
    auto& cs = o.components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [c](auto& p) { return p.get() == c; }), cs.end());
  }
}

void World::runDestroys() {
  for (Handle h : scheduler_->takeDueDestroys()) {
    Object* o = HandleTable::resolve(h);
    if (auto* go = dynamic_cast<GameObject*>(o))
      destroy(*go);
    else if (auto* c = dynamic_cast<Component*>(o))
      destroy(*c);
  }
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    destroyComponents();

    auto roots = std::move(destroyQueue_);
    destroyQueue_.clear();
    const std::unordered_set<const GameObject*> rootSet(roots.begin(), roots.end());
    std::vector<GameObject*> dying;
    for (GameObject* r : roots) {
      // A root whose parent is also dying goes with it.
      bool covered = false;
      for (Transform* p = r->transform().parent(); p && !covered; p = p->parent())
        covered = rootSet.count(&p->gameObject()) > 0;
      if (covered) continue;
      destroyTree(*r);
      auto collect = [&](auto&& self, GameObject& o) -> void {
        dying.push_back(&o);
        for (Transform* c : o.transform().children()) self(self, c->gameObject());
      };
      collect(collect, *r);
    }
    if (dying.empty()) continue;

    const std::unordered_set<const GameObject*> dyingObjects(dying.begin(), dying.end());

    // Routines of the dying components end with them (their calls, as above, by themselves).
    for (GameObject* o : dying)
      for (auto& c : o->components_) scheduler_->stopRoutines(*c);

    for (GameObject* o : dying) {
      if (!o->inPlay_ || o->template_) continue;
      for (auto& c : o->components_) {
        if (c->runs()) leaveHooks(*c);
        index_->removeComponent(*c);
      }
    }
    std::erase_if(survivors_, [&](GameObject* o) { return dyingObjects.count(o) > 0; });

    // Detach the dying roots from living parents, one sweep per parent, then free.
    std::unordered_set<Transform*> parents;
    for (GameObject* o : dying)
      if (Transform* p = o->transform().parent(); p && !dyingObjects.count(&p->gameObject())) parents.insert(p);
    for (Transform* p : parents)
      std::erase_if(p->children_, [&](Transform* t) { return dyingObjects.count(&t->gameObject()) > 0; });
    for (GameObject* o : dying) {
      objects_[o->slot_].reset();
      ++freedObjects_;
    }
  }
  if (freedObjects_ > 64 && freedObjects_ * 2 > objects_.size()) {
    std::erase_if(objects_, [](const auto& p) { return !p; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    freedObjects_ = 0;
  }
}

void World::dontDestroyOnLoad(GameObject& object) {
  // Survival belongs to whole trees, so asking for a child keeps its root and everything under it.
  GameObject& root = object.transform().root().gameObject();
  if (survivesLoads(root)) return;
  survivors_.push_back(&root);
  auto mark = [](auto&& self, GameObject& o) -> void {
    // Takes the tree out of its scene's number as well.
    o.scene_ = -1;
    for (Transform* c : o.transform().children()) self(self, c->gameObject());
  };
  mark(mark, root);
}

bool World::survivesLoads(const GameObject& object) const {
  // Asks the root, so an object attached under a survivor later survives as well.
  const GameObject& root = const_cast<GameObject&>(object).transform().root().gameObject();
  return std::find(survivors_.begin(), survivors_.end(), &root) != survivors_.end();
}

void World::unloadScene(int scene) {
  // Only roots are matched. A child goes or stays with its root whatever its own scene number: one
  // from scene 2 under a root of scene 1 is freed with scene 1.
  for (auto& o : objects_)
    if (o && o->scene_ == scene && !o->transform().parent() && !survivesLoads(*o)) destroy(*o);
  runDestroys();
}

// ---- searches ----

GameObject* World::find(std::string_view name) const { return index_->find(name); }
GameObject* World::findWithTag(std::string_view tag) const { return index_->findWithTag(tag); }
std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
  return index_->findAllWithTag(tag);
}
ComponentRange World::componentsOfType(const TypeInfo& type) const { return index_->ofType(type); }

// ---- routines and delayed calls ----

RoutineId World::startRoutine(Component& owner, Routine routine) {
  return scheduler_->startRoutine(owner, std::move(routine));
}
void World::stopRoutine(RoutineId id) { scheduler_->stopRoutine(id); }
void World::stopRoutines(Component& owner) { scheduler_->stopRoutines(owner); }
bool World::routineRunning(RoutineId id) const { return scheduler_->routineRunning(id); }
std::size_t World::routineCount() const { return scheduler_->routineCount(); }

void World::invoke(Component& owner, std::string_view op, float delay, float rate) {
  scheduler_->invoke(owner, op, delay, rate);
}
void World::cancelInvoke(const Component& owner, std::string_view op) { scheduler_->cancelInvoke(owner, op); }
bool World::isInvoking(const Component& owner, std::string_view op) const {
  return scheduler_->isInvoking(owner, op);
}

// ---- calls by name ----

namespace {
const char* kindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Text:
      return "a text";
    case ArgKind::Vector:
      return "a vector";
    case ArgKind::Object:
      return "an object";
  }
  return "?";
}
}  // namespace

bool World::callOperation(Component& c, const Operation& op, const OpArg& arg) {
  OpArg converted;
  if (!convertArg(arg, op.arg, converted)) {
    console_->log("Cannot call " + c.type().name + "." + op.name + " on " + c.gameObject().name() + ": it takes " +
                  kindName(op.arg));
    return false;
  }
  op.call(c, converted);
  return true;
}

// ---- the frame ----

void World::runStarts() {
  // A Start may create components whose Starts then run in the next round of the same call. The
  // cap of 100 rounds ends an endless chain; what is left waits for the next call.
  for (int round = 0; round < 100 && !startQueue_.empty(); ++round) {
    std::vector<Component*> queue;
    queue.reserve(startQueue_.size());
    // Held by handle: a component destroyed since it was queued reads as gone.
    for (Handle h : startQueue_)
      if (auto* c = static_cast<Component*>(HandleTable::resolve(h))) queue.push_back(c);
    startQueue_.clear();
    // Lower execution order first, then the older serial: order -5 starts before order 0 even if
    // it was registered later.
    std::stable_sort(queue.begin(), queue.end(), [](const Component* a, const Component* b) {
      return std::pair(a->type().order, a->serial_) < std::pair(b->type().order, b->serial_);
    });
    // Back to handles, because a Start may free a component that is still waiting in this batch.
    std::vector<Handle> handles;
    handles.reserve(queue.size());
    for (Component* c : queue) handles.push_back(c->handle());
    for (Handle h : handles) {
      auto* c = static_cast<Component*>(HandleTable::resolve(h));
      if (!c || c->stage_ != Component::Stage::StartQueued) continue;
      if (!c->isActiveAndEnabled() || c->destroying_) {
        c->stage_ = Component::Stage::Awake;  // queued again when enabled
        continue;
      }
      c->stage_ = Component::Stage::Started;
      if (c->runs()) joinHooks(*c);
      c->Start();
    }
  }
}

void World::step(float unscaledDt) {
  if (!(unscaledDt >= 0)) unscaledDt = 0;
  time_->frameCount_++;
  time_->unscaledDeltaTime_ = unscaledDt;
  time_->unscaledTime_ += unscaledDt;
  const float scaledDt = unscaledDt * time_->timeScale_;
  time_->deltaTime_ = scaledDt;
  time_->time_ += scaledDt;
  input_->beginFrame(time_->frameCount_, time_->unscaledTime_, unscaledDt);

  // 1. start steps
  runStarts();

  // 2. fixed steps with their contacts
  fixedAccumulator_ += scaledDt;
  int steps = 0;
  time_->deltaTime_ = Time::kFixedDeltaTime;
  while (fixedAccumulator_ + Time::kEpsilon >= Time::kFixedDeltaTime) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    if (++steps > kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    fixedUpdates_->run([](Component& c) { c.FixedUpdate(); });
    forEachSystem([&](WorldSystem& s) { s.fixedStep(Time::kFixedDeltaTime); });
  }
  time_->deltaTime_ = scaledDt;
  runStarts();  // for anything created during the fixed steps

  // 3. canvas events, then frame calls
  forEachSystem([&](WorldSystem& s) { s.beforeUpdate(); });
  updates_->run([](Component& c) { c.Update(); });

  // 4. routines, then delayed and repeated calls
  scheduler_->runRoutines();
  scheduler_->runCalls();

  // 5. late frame calls
  lateUpdates_->run([](Component& c) { c.LateUpdate(); });

  // 6. the GUI pass
  forEachSystem([&](WorldSystem& s) { s.beginGui(); });
  guis_->run([](Component& c) { c.OnGUI(); });
  forEachSystem([&](WorldSystem& s) { s.endGui(); });

  // 7. destroys, scene loads, preferences
  runDestroys();
  forEachSystem([&](WorldSystem& s) { s.endOfFrame(); });
  prefs_->flush(false);
}

void World::runSeconds(float seconds, float unscaledDt) {
  // Rejects NaN and negative steps, and zero, which the division below cannot take.
  if (!(unscaledDt > 0)) return;
  // Rounds to the nearest whole frame: 1 second in steps of 0.3 gives 3.33 and runs 3 frames.
  int frames = static_cast<int>(seconds / unscaledDt + 0.5f);
  runFrames(frames, unscaledDt);
}

}  // namespace engine
