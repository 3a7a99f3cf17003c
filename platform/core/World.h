#pragma once
// The world: every scene object in play and out of play (templates) and the frame loop.
// Searches go to its object index, routines, delayed calls and delayed destroys to its
// scheduler; it also holds time, random numbers, console, input and preferences. It owns
// them through pointers, so that a change to one of them rebuilds only its users.
//
// One frame (step):
//  1. start steps of components not started yet, in execution order
//  2. fixed steps (0.02 s of scaled time each), each followed by its contacts
//  3. canvas events, then frame calls (Update)
//  4. due routines, then due delayed and repeated calls
//  5. late frame calls
//  6. the GUI pass
//  7. deferred destroys, then a requested scene load, then the preference flush
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRange.h"
#include "platform/core/GameObject.h"

namespace engine {

class Console;
class HookList;
class Input;
class ObjectIndex;
class PrefStore;
class Random;
class Scheduler;
class Time;

// A piece of the engine that hangs on the frame loop (physics, GUI, canvas, scene manager).
// Get one with world.system<T>(); it is made on first use and lives as long as the world.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Order among systems at each hook: lower first.
  virtual int systemOrder() const { return 0; }
  // After the fixed-step calls of components, at each fixed step.
  virtual void fixedStep(float /*dt*/) {}
  // Before the frame calls (canvas events are delivered here).
  virtual void beforeUpdate() {}
  virtual void beginGui() {}
  virtual void endGui() {}
  // After deferred destroys at the end of the frame (scene loads take effect here).
  virtual void endOfFrame() {}
  // An object goes into or out of play (activated, deactivated, about to be destroyed).
  virtual void objectActiveChanged(GameObject& /*object*/, bool /*active*/) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects in play, created in the current scene (or as templates, out of play).
  GameObject& createObject(std::string name = "GameObject");
  GameObject& createTemplate(std::string name);
  // Builds an object and its children out of play in the given scene, then puts the whole
  // tree into play at once (creation hooks of every component run then). Used by scene
  // loading.
  GameObject& createDetached(std::string name, int scene);
  void addToPlay(GameObject& root, bool asTemplate);
  // Several trees at once: every one is registered (and can be found) before any hook runs.
  void addToPlay(std::span<GameObject* const> roots, bool asTemplate);

  // A deep copy of original with its children, fields and internal references, in the
  // current scene; the copy's name gets "(Clone)". Creation hooks run inside this call;
  // start steps come later. Null, with a console line, when the copy is refused: past the
  // frame's budget of copies, past the world's object limit, or out of memory. A scene
  // that copies without end (a template that copies itself) so slows to the budget and
  // stops at the limit instead of eating the machine.
  GameObject* instantiate(GameObject& original);
  GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation);
  GameObject* instantiate(GameObject& original, Transform* parent);
  // Far above what a scene of the game uses (a few hundred objects, a few copies a frame),
  // and low enough that a runaway stops within a second and a few hundred MB.
  static constexpr std::size_t kDefaultInstantiateBudget = 1000;  // copies a frame
  static constexpr std::size_t kDefaultObjectLimit = 50'000;      // objects and templates
  void setInstantiateBudget(std::size_t copiesPerFrame) { instantiateBudget_ = copiesPerFrame; }
  void setObjectLimit(std::size_t objects) { objectLimit_ = objects; }
  // Objects in play, templates and objects under construction.
  std::size_t objectCount() const { return objects_.size() - freedObjects_; }

  // Deferred to the end of the frame; with a delay, after that many seconds of scaled
  // time. Harmless on something already destroyed or scheduled.
  void destroy(GameObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  void destroy(Ref<GameObject> object, float delay = 0) {
    if (auto* o = object.get()) destroy(*o, delay);
  }
  // Destroyed now, with its hooks; for tools and scene unloading, never for game code or
  // from inside a hook.
  void destroyImmediate(GameObject& object);
  void dontDestroyOnLoad(GameObject& object);
  bool survivesLoads(const GameObject& object) const;

  // Searches skip inactive objects and templates.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Component* c : componentsOfType(typeOf<T>()))
      if (includeInactive || c->gameObject().activeInHierarchy()) return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : componentsOfType(typeOf<T>()))
      if (includeInactive || c->gameObject().activeInHierarchy()) out.push_back(static_cast<T*>(c));
    return out;
  }
  // Components of exactly this type in play (not templates), in creation order.
  ComponentRange componentsOfType(const TypeInfo& type) const;
  // Every object in play or a template, in creation order (roots and children).
  std::vector<GameObject*> allObjects() const;

  // Runs one frame that advances real time by unscaledDt seconds.
  void step(float unscaledDt = 1.0f / 60.0f);
  void runFrames(int frames, float unscaledDt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) step(unscaledDt);
  }
  void runSeconds(float seconds, float unscaledDt = 1.0f / 60.0f);

  Time& time() { return *time_; }
  const Time& time() const { return *time_; }
  Random& random() { return *random_; }
  Console& console() { return *console_; }
  Input& input() { return *input_; }
  PrefStore& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<PrefStore> prefs);
  // Writes the preference store out now (pause, quit).
  void flushPrefs();

  template <class S>
  S& system() {
    auto key = std::type_index(typeid(S));
    auto it = systemIndex_.find(key);
    if (it != systemIndex_.end()) return static_cast<S&>(*it->second);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    addSystem(key, std::move(owned));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }

  // Scene bookkeeping for the scene manager: objects that game code creates or copies go
  // into the current scene.
  int currentScene() const { return currentScene_; }
  void setCurrentScene(int scene) { currentScene_ = scene; }
  // Destroys, now, every object of these scenes (survivors stay).
  void unloadScene(int scene);

  // Calls an operation by name; false (with a console line) when the argument does not fit.
  bool callOperation(Component& c, const Operation& op, const OpArg& arg);

  // Routines: see Component::startRoutine.
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(Component& owner);
  bool routineRunning(RoutineId id) const;
  std::size_t routineCount() const;

  void invoke(Component& owner, std::string_view op, float delay, float rate);
  void cancelInvoke(const Component& owner, std::string_view op);
  bool isInvoking(const Component& owner, std::string_view op) const;

  // The watched transforms that changed since the last call (see Transform::watch), each
  // once, in `out`; the list starts afresh.
  void takeChanged(std::vector<Transform*>& out);

  // Delivery helpers for engine systems: calls f on every component of the object, also
  // after one of them destroyed it (the destroy is deferred; a handler must not call
  // destroyImmediate).
  template <class F>
  void forEachComponent(GameObject& object, F&& f) {
    auto& cs = object.components_;
    for (std::size_t i = 0; i < cs.size(); ++i) f(*cs[i]);
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void addSystem(std::type_index key, std::unique_ptr<WorldSystem> system);
  template <class F>
  void forEachSystem(F&& f);
  void registerObject(GameObject& o);
  void registerComponent(Component& c);
  void unregisterComponent(Component& c);
  void joinHooks(Component& c);
  void leaveHooks(Component& c);
  void componentAdded(GameObject& o, Component& c);
  void activeChanged(GameObject& o, bool active);
  void awakeComponent(Component& c);
  void enableChanged(Component& c);
  void runStarts();
  void runDestroys();
  void destroyComponents();
  void destroyTree(GameObject& o);
  void listChanged(Transform& t);
  void dropChanged(Transform& t);
  void indexName(GameObject& o, const std::string& oldName);
  void indexTag(GameObject& o, const std::string& oldTag);
  // A copy of the tree with its fields, not yet in play; null when refused.
  GameObject* copyOutOfPlay(GameObject& original);
  GameObject* putCopyInPlay(GameObject& original, GameObject& copy);
  bool mayCopy(GameObject& original);
  enum class Refusal { Budget, Limit, Memory };
  void refuseCopy(const GameObject& original, Refusal why, const std::string& reason);
  GameObject& copyTree(GameObject& original, Transform* parent,
                       std::unordered_map<const Object*, Object*>& map, bool top);

  // Before the objects, whose transforms leave it as they go.
  std::vector<Transform*> changedTransforms_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // in creation order; null once freed
  std::unique_ptr<ObjectIndex> index_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<HookList> updates_, lateUpdates_, fixedUpdates_, guis_;
  std::vector<Handle> startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemOrder_;  // by systemOrder(), then creation
  std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
  std::vector<GameObject*> survivors_;
  std::unique_ptr<Time> time_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PrefStore> prefs_;
  double fixedAccumulator_ = 0;
  std::uint64_t nextSerial_ = 1;
  int currentScene_ = 0;
  std::size_t freedObjects_ = 0;
  // Copies: this frame's count against the budget, and the causes of refusal already
  // reported in the current run of frames with refusals (a bit per Refusal).
  std::size_t instantiateBudget_ = kDefaultInstantiateBudget;
  std::size_t objectLimit_ = kDefaultObjectLimit;
  std::size_t copiesThisFrame_ = 0;
  std::int64_t copyFrame_ = -1;
  std::int64_t lastRefusalFrame_ = -2;
  unsigned refusalsReported_ = 0;
};

}  // namespace engine
