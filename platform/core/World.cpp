#include "platform/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/FieldCopy.h"

namespace engine {

struct World::RunningRoutine {
  RoutineId id = 0;
  Handle owner;
  Routine::Handle co;
  RoutineWait wait;
  double wakeTime = 0;
  std::int64_t wakeFrame = 0;
  bool dead = false;
};

struct World::PendingCall {
  Handle owner;
  std::string op;
  double due = 0;
  float rate = 0;  // 0: once
  bool dead = false;
};

struct World::DelayedDestroy {
  Handle target;
  double due = 0;
};

namespace {
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 17;  // about a third of a second of catch-up
}  // namespace

World::World() : prefs_(std::make_unique<MemoryPrefs>()) {}

World::~World() {
  for (auto& r : routines_)
    if (r.co) r.co.destroy();
  routines_.clear();
  // Objects go before the systems they may still tell about it; hooks run as on an unload.
  runDestroys();
  // All at once, as an unload: hooks may make new objects, so a second pass takes those.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& o : objects_)
      if (o && !o->transform().parent()) destroy(*o);
    runDestroys();
  }
  for (auto& r : routines_)
    if (r.co) r.co.destroy();
  routines_.clear();
  objects_.clear();
  systemOrder_.clear();
  systems_.clear();
}

void World::setPrefs(std::unique_ptr<PrefStore> prefs) { prefs_ = prefs ? std::move(prefs) : std::make_unique<MemoryPrefs>(); }

void World::addSystem(std::type_index key, std::unique_ptr<WorldSystem> system) {
  systemIndex_[key] = system.get();
  WorldSystem* added = system.get();
  systems_.push_back(std::move(system));
  auto at = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), added,
                             [](const WorldSystem* a, const WorldSystem* b) { return a->systemOrder() < b->systemOrder(); });
  systemOrder_.insert(at, added);
}

template <class F>
void World::forEachSystem(F&& f) {
  // A hook may make a new system (a click that plays the first sound): walk a copy.
  auto list = systemOrder_;
  for (WorldSystem* s : list) f(*s);
}

// ---- objects ----

GameObject& World::createDetached(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  o.slot_ = objects_.size() - 1;
  o.serial_ = nextSerial_++;
  o.scene_ = currentScene_;
  return o;
}

GameObject& World::createObject(std::string name) {
  GameObject& o = createDetached(std::move(name));
  addToPlay(o, false);
  return o;
}

GameObject& World::createTemplate(std::string name) {
  GameObject& o = createDetached(std::move(name));
  addToPlay(o, true);
  return o;
}

void World::registerObject(GameObject& o) {
  o.inPlay_ = true;
  if (o.template_) return;
  byName_[o.name_].push_back(&o);
  byTag_[o.tag_].push_back(&o);
  for (auto& c : o.components_) registerComponent(*c);
}

void World::registerComponent(Component& c) {
  c.serial_ = nextSerial_++;
  const TypeInfo& t = c.type();
  if (byType_.size() <= t.id) byType_.resize(t.id + 1);
  byType_[t.id].push_back(&c);
  if (t.hooks.update) updates_.add(&c);
  if (t.hooks.lateUpdate) lateUpdates_.add(&c);
  if (t.hooks.fixedUpdate) fixedUpdates_.add(&c);
  if (t.hooks.gui) guis_.add(&c);
}

void World::removeFromHooks(Component& c) {
  const HookFlags& h = c.type().hooks;
  if (h.update) updates_.remove(&c);
  if (h.lateUpdate) lateUpdates_.remove(&c);
  if (h.fixedUpdate) fixedUpdates_.remove(&c);
  if (h.gui) guis_.remove(&c);
}

void World::unregisterComponent(Component& c) {
  removeFromHooks(c);
  const TypeInfo& t = c.type();
  if (t.id < byType_.size()) {
    auto& v = byType_[t.id];
    v.erase(std::remove(v.begin(), v.end(), &c), v.end());
  }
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
    for (auto& c : o->components_) c->refreshRunnable();
  }
  for (GameObject* o : tree)
    if (o->activeInHierarchy_)
      for (std::size_t i = 0; i < o->components_.size(); ++i) awakeComponent(*o->components_[i]);
  for (GameObject* o : tree)
    if (o->activeInHierarchy_) activeChanged(*o, true);
}

void World::componentAdded(GameObject& o, Component& c) {
  if (!o.inPlay_ || o.template_) return;
  registerComponent(c);
  c.refreshRunnable();
  if (o.activeInHierarchy_) {
    awakeComponent(c);
    enableChanged(c);
  }
}

void World::awakeComponent(Component& c) {
  if (c.awake_) return;
  c.awake_ = true;
  c.Awake();
}

void World::enableChanged(Component& c) {
  GameObject& o = c.gameObject();
  if (!o.inPlay_ || o.template_ || !c.awake_) {
    c.refreshRunnable();
    return;
  }
  bool live = c.enabled_ && o.activeInHierarchy_ && !c.destroying_;
  if (live && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  } else if (!live && c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  c.refreshRunnable();
}

void World::activeChanged(GameObject& o, bool active) {
  if (active) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) awakeComponent(*o.components_[i]);
  } else if (std::any_of(o.components_.begin(), o.components_.end(), [](auto& c) { return c->routineCount_ > 0; })) {
    for (auto& r : routines_)
      if (!r.dead)
        if (auto* c = static_cast<Component*>(HandleTable::resolve(r.owner)); c && &c->gameObject() == &o)
          r.dead = true;
  }
  for (std::size_t i = 0; i < o.components_.size(); ++i) enableChanged(*o.components_[i]);
  forEachSystem([&](WorldSystem& s) { s.objectActiveChanged(o, active); });
}

void World::indexName(GameObject& o, const std::string& oldName) {
  if (!o.inPlay_ || o.template_ || o.destroying_) return;
  auto& v = byName_[oldName];
  v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  byName_[o.name_].push_back(&o);
}

void World::indexTag(GameObject& o, const std::string& oldTag) {
  if (!o.inPlay_ || o.template_ || o.destroying_) return;
  auto& v = byTag_[oldTag];
  v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  // Keep creation order so searches do not depend on when a tag was set.
  auto& w = byTag_[o.tag_];
  w.insert(std::upper_bound(w.begin(), w.end(), &o,
                            [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; }),
           &o);
}

// ---- searches ----

GameObject* World::find(std::string_view name) const {
  auto slash = name.find('/');
  std::string first(name.substr(0, slash));
  auto it = byName_.find(first);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (!o->activeInHierarchy_ || o->destroying_) continue;
    if (slash == std::string_view::npos) return o;
    if (o->transform().parent()) continue;  // a path starts at a root
    Transform* t = o->transform().find(name.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(std::string(tag));
  if (it == byTag_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy_ && !o->destroying_) return o;
  return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = byTag_.find(std::string(tag));
  if (it == byTag_.end()) return out;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy_ && !o->destroying_) out.push_back(o);
  return out;
}

const std::vector<Component*>& World::componentsOfType(const TypeInfo& type) const {
  static const std::vector<Component*> none;
  return type.id < byType_.size() ? byType_[type.id] : none;
}

std::vector<GameObject*> World::allObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->inPlay_) out.push_back(o.get());
  return out;
}

// ---- instantiate ----

GameObject& World::copyTree(GameObject& original, Transform* parent, RemapTable& map, bool top) {
  GameObject& copy = createDetached(top ? original.name() + "(Clone)" : original.name());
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

GameObject& World::instantiate(GameObject& original) {
  Transform& t = original.transform();
  return instantiate(original, t.position(), t.rotation());
}

GameObject& World::copyOutOfPlay(GameObject& original) {
  RemapTable map;
  GameObject& copy = copyTree(original, nullptr, map, true);
  for (auto& [from, to] : map)
    if (auto* fc = dynamic_cast<const Component*>(from))
      copyFields(const_cast<Component&>(*fc), static_cast<Component&>(*to), map);
  return copy;
}

GameObject& World::instantiate(GameObject& original, Vec3 position, Quat rotation) {
  GameObject& copy = copyOutOfPlay(original);
  copy.transform().setPosition(position);
  copy.transform().setRotation(rotation);
  addToPlay(copy, false);
  return copy;
}

GameObject& World::instantiate(GameObject& original, Transform* parent) {
  GameObject& copy = copyOutOfPlay(original);
  if (parent) copy.transform().setParent(parent, false);
  addToPlay(copy, false);
  return copy;
}

// ---- destroy ----

void World::destroy(GameObject& object, float delay) {
  if (object.destroying_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({object.handle(), time_.time() + delay});
    return;
  }
  auto mark = [](auto&& self, GameObject& o) -> void {
    o.destroying_ = true;
    for (auto& c : o.components_) c->destroying_ = true;
    for (Transform* c : o.transform().children()) self(self, c->gameObject());
  };
  mark(mark, object);
  destroyQueue_.push_back(&object);
}

void World::destroy(Component& component, float delay) {
  if (component.destroying_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({component.handle(), time_.time() + delay});
    return;
  }
  component.destroying_ = true;
  componentDestroyQueue_.push_back(&component);
}

void World::destroyImmediate(GameObject& object) {
  destroy(object);
  runDestroys();
}

void World::destroyTree(GameObject& o) {
  // Children first, so a parent's OnDestroy still sees a consistent tree above it.
  auto children = o.transform().children();
  for (Transform* c : children) destroyTree(c->gameObject());
  o.destroying_ = true;
  if (o.activeInHierarchy_) {
    o.activeInHierarchy_ = false;
    for (auto& c : o.components_) enableChanged(*c);
    forEachSystem([&](WorldSystem& s) { s.objectActiveChanged(o, false); });
  }
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.awake_) c.OnDestroy();
  }
}

void World::runDestroys() {
  // Delayed destroys that came due.
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
      if (time_.time() + kTimeEpsilon < d.due) return false;
      due.push_back(d);
      return true;
    });
    for (auto& d : due) {
      Object* o = HandleTable::resolve(d.target);
      if (auto* go = dynamic_cast<GameObject*>(o))
        destroy(*go);
      else if (auto* c = dynamic_cast<Component*>(o))
        destroy(*c);
    }
  }
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      GameObject& o = c->gameObject();
      if (o.destroying_) continue;  // goes with its object
      enableChanged(*c);
      if (c->awake_) c->OnDestroy();
      stopRoutines(*c);
      cancelInvoke(*c, {});
      if (o.inPlay_ && !o.template_) unregisterComponent(*c);
      std::erase_if(startQueue_, [c](Component* s) { return s == c; });
      auto& cs = o.components_;
      cs.erase(std::remove_if(cs.begin(), cs.end(), [c](auto& p) { return p.get() == c; }), cs.end());
    }

    auto roots = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> dying;
    for (GameObject* r : roots) {
      // A root whose parent is also dying goes with it.
      bool covered = false;
      for (Transform* p = r->transform().parent(); p; p = p->parent())
        if (std::find(roots.begin(), roots.end(), &p->gameObject()) != roots.end()) covered = true;
      if (covered) continue;
      destroyTree(*r);
      auto collect = [&](auto&& self, GameObject& o) -> void {
        dying.push_back(&o);
        for (Transform* c : o.transform().children()) self(self, c->gameObject());
      };
      collect(collect, *r);
    }
    if (dying.empty()) continue;

    std::unordered_set<const Component*> dyingComponents;
    std::unordered_set<const GameObject*> dyingObjects(dying.begin(), dying.end());
    for (GameObject* o : dying)
      for (auto& c : o->components_) dyingComponents.insert(c.get());

    // Routines and calls of the dying components end with them.
    bool ownRoutines = false;
    for (const Component* c : dyingComponents) ownRoutines |= c->routineCount_ > 0;
    if (ownRoutines)
      for (auto& r : routines_)
        if (!r.dead && dyingComponents.count(static_cast<const Component*>(HandleTable::resolve(r.owner))))
          r.dead = true;
    for (auto& call : calls_)
      if (dyingComponents.count(static_cast<const Component*>(HandleTable::resolve(call.owner)))) call.dead = true;
    std::erase_if(startQueue_, [&](Component* c) { return dyingComponents.count(c) > 0; });

    // Out of the indexes in one sweep per touched list.
    std::unordered_set<std::size_t> types;
    std::unordered_set<std::string> names, tags;
    for (GameObject* o : dying) {
      if (!o->inPlay_ || o->template_) continue;
      names.insert(o->name_);
      tags.insert(o->tag_);
      for (auto& c : o->components_) {
        removeFromHooks(*c);
        types.insert(c->type().id);
      }
    }
    for (std::size_t t : types)
      if (t < byType_.size()) std::erase_if(byType_[t], [&](Component* c) { return dyingComponents.count(c) > 0; });
    for (const auto& n : names)
      if (auto it = byName_.find(n); it != byName_.end())
        std::erase_if(it->second, [&](GameObject* o) { return dyingObjects.count(o) > 0; });
    for (const auto& t : tags)
      if (auto it = byTag_.find(t); it != byTag_.end())
        std::erase_if(it->second, [&](GameObject* o) { return dyingObjects.count(o) > 0; });
    std::erase_if(survivors_, [&](GameObject* o) { return dyingObjects.count(o) > 0; });

    // Detach the dying roots from living parents, then free.
    for (GameObject* o : dying) {
      Transform* p = o->transform().parent();
      if (p && !dyingObjects.count(&p->gameObject())) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o->transform()), sib.end());
      }
    }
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
  GameObject& root = object.transform().root().gameObject();
  if (survivesLoads(root)) return;
  survivors_.push_back(&root);
  auto mark = [](auto&& self, GameObject& o) -> void {
    o.scene_ = -1;
    for (Transform* c : o.transform().children()) self(self, c->gameObject());
  };
  mark(mark, root);
}

bool World::survivesLoads(const GameObject& object) const {
  const GameObject& root = const_cast<GameObject&>(object).transform().root().gameObject();
  return std::find(survivors_.begin(), survivors_.end(), &root) != survivors_.end();
}

void World::unloadScene(int scene) {
  for (auto& o : objects_)
    if (o && o->scene_ == scene && !o->transform().parent() && !survivesLoads(*o)) destroy(*o);
  runDestroys();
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
    console_.log("Cannot call " + c.type().name + "." + op.name + " on " + c.gameObject().name() + ": it takes " +
                 kindName(op.arg));
    return false;
  }
  op.call(c, converted);
  return true;
}

void World::invoke(Component& owner, std::string_view op, float delay, float rate) {
  if (!owner.type().operation(op)) {
    console_.log("Trying to invoke " + owner.type().name + "." + std::string(op) + ": no such operation");
    return;
  }
  calls_.push_back({owner.handle(), std::string(op), time_.time() + std::max(0.0f, delay), rate, false});
}

void World::cancelInvoke(const Component& owner, std::string_view op) {
  for (auto& c : calls_)
    if (c.owner == owner.handle() && (op.empty() || c.op == op)) c.dead = true;
}

bool World::isInvoking(const Component& owner, std::string_view op) const {
  for (auto& c : calls_)
    if (!c.dead && c.owner == owner.handle() && (op.empty() || c.op == op)) return true;
  return false;
}

void World::runCalls() {
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (calls_[i].dead || time_.time() + kTimeEpsilon < calls_[i].due) continue;
    auto* c = static_cast<Component*>(HandleTable::resolve(calls_[i].owner));
    if (!c) {
      calls_[i].dead = true;
      continue;
    }
    if (calls_[i].rate > 0)
      calls_[i].due += calls_[i].rate;
    else
      calls_[i].dead = true;
    std::string op = calls_[i].op;  // the call may add calls and move the list
    if (const Operation* o = c->type().operation(op)) callOperation(*c, *o, {});
  }
  std::erase_if(calls_, [](const PendingCall& c) { return c.dead; });
}

// ---- routines ----

void World::scheduleWake(RunningRoutine& r) {
  using Kind = RoutineWait::Kind;
  const bool timed = r.wait.kind == Kind::Scaled || r.wait.kind == Kind::Unscaled;
  if (!timed || r.wait.seconds <= 0) {
    // A wait of 0 or less resumes on the next frame, whatever the time scale.
    if (timed) r.wait.kind = Kind::Frame;
    r.wakeFrame = time_.frameCount() + 1;
  } else {
    r.wakeTime = (r.wait.kind == Kind::Scaled ? time_.time() : time_.unscaledTime()) + r.wait.seconds;
  }
}

RoutineId World::startRoutine(Component& owner, Routine routine) {
  Routine::Handle co = routine.release();
  if (!co) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.destroying_) {
    console_.log("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
                 "' is inactive");
    co.destroy();
    return 0;
  }
  RoutineId id = nextRoutineId_++;
  ++owner.routineCount_;
  routines_.push_back({id, owner.handle(), co, {}, 0, 0, false});
  std::size_t index = routines_.size() - 1;
  co.resume();
  // The list may have grown, never shrunk, while the routine ran.
  RunningRoutine& r = routines_[index];
  if (r.dead || co.done()) {
    co.destroy();
    r.co = {};
    r.dead = true;
    return id;
  }
  r.wait = co.promise().wait;
  scheduleWake(r);
  return id;
}

void World::stopRoutine(RoutineId id) {
  // Only marked here: a routine may be stopping itself, and its frame is destroyed once
  // it has suspended.
  for (auto& r : routines_)
    if (r.id == id) {
      r.dead = true;
      return;
    }
}

void World::stopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner == owner.handle()) r.dead = true;
}

bool World::routineRunning(RoutineId id) const {
  for (auto& r : routines_)
    if (r.id == id) return !r.dead;
  return false;
}

std::size_t World::routineCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.dead; }));
}

void World::runRoutines() {
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RunningRoutine* r = &routines_[i];
    if (r->dead) continue;
    bool due = false;
    switch (r->wait.kind) {
      case RoutineWait::Kind::Scaled:
        due = time_.time() + kTimeEpsilon >= r->wakeTime;
        break;
      case RoutineWait::Kind::Unscaled:
        due = time_.unscaledTime() + kTimeEpsilon >= r->wakeTime;
        break;
      case RoutineWait::Kind::Frame:
      case RoutineWait::Kind::None:
        due = time_.frameCount() >= r->wakeFrame;
        break;
      case RoutineWait::Kind::Routine:
        due = !routineRunning(r->wait.routine);
        break;
    }
    if (!due) continue;
    auto* owner = static_cast<Component*>(HandleTable::resolve(r->owner));
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      r->dead = true;
      continue;
    }
    Routine::Handle co = r->co;
    co.resume();
    r = &routines_[i];  // the list may have grown
    if (r->dead || co.done()) {
      r->dead = true;
      continue;
    }
    r->wait = co.promise().wait;
    scheduleWake(*r);
  }
  std::erase_if(routines_, [](RunningRoutine& r) {
    if (!r.dead) return false;
    if (r.co) r.co.destroy();
    if (auto* owner = static_cast<Component*>(HandleTable::resolve(r.owner))) --owner->routineCount_;
    return true;
  });
}

// ---- the frame ----

void World::runStarts() {
  for (int round = 0; round < 100 && !startQueue_.empty(); ++round) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    std::stable_sort(queue.begin(), queue.end(), [](const Component* a, const Component* b) {
      return std::pair(a->type().order, a->serial_) < std::pair(b->type().order, b->serial_);
    });
    std::vector<Handle> handles;
    handles.reserve(queue.size());
    for (Component* c : queue) handles.push_back(c->handle());
    for (Handle h : handles) {
      auto* c = static_cast<Component*>(HandleTable::resolve(h));
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->isActiveAndEnabled() || c->destroying_) continue;  // queued again when enabled
      c->started_ = true;
      c->refreshRunnable();
      c->Start();
    }
  }
}

void World::step(float unscaledDt) {
  if (!(unscaledDt >= 0)) unscaledDt = 0;
  time_.frameCount_++;
  time_.unscaledDeltaTime_ = unscaledDt;
  time_.unscaledTime_ += unscaledDt;
  const float scaledDt = unscaledDt * time_.timeScale_;
  time_.deltaTime_ = scaledDt;
  time_.time_ += scaledDt;
  input_.beginFrame(time_.frameCount_, time_.unscaledTime_, unscaledDt);

  // 1. start steps
  runStarts();

  // 2. fixed steps with their contacts
  fixedAccumulator_ += scaledDt;
  int steps = 0;
  time_.deltaTime_ = Time::kFixedDeltaTime;
  while (fixedAccumulator_ + kTimeEpsilon >= Time::kFixedDeltaTime) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    if (++steps > kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    fixedUpdates_.run([](Component& c) {
      if (c.runnable_) c.FixedUpdate();
    });
    forEachSystem([&](WorldSystem& s) { s.fixedStep(Time::kFixedDeltaTime); });
  }
  time_.deltaTime_ = scaledDt;
  runStarts();  // for anything created during the fixed steps

  // 3. canvas events, then frame calls
  forEachSystem([&](WorldSystem& s) { s.beforeUpdate(); });
  updates_.run([](Component& c) {
    if (c.runnable_) c.Update();
  });

  // 4. routines, then delayed and repeated calls
  runRoutines();
  runCalls();

  // 5. late frame calls
  lateUpdates_.run([](Component& c) {
    if (c.runnable_) c.LateUpdate();
  });

  // 6. the GUI pass
  forEachSystem([&](WorldSystem& s) { s.beginGui(); });
  guis_.run([](Component& c) {
    if (c.runnable_) c.OnGUI();
  });
  forEachSystem([&](WorldSystem& s) { s.endGui(); });

  // 7. destroys, scene loads, preferences
  runDestroys();
  forEachSystem([&](WorldSystem& s) { s.endOfFrame(); });
  prefs_->flush(time_.unscaledTime_, false);
}

void World::runSeconds(float seconds, float unscaledDt) {
  if (!(unscaledDt > 0)) return;
  int frames = static_cast<int>(seconds / unscaledDt + 0.5f);
  runFrames(frames, unscaledDt);
}

}  // namespace engine
