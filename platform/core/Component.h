#pragma once
// A component: one class of game code attached to a scene object. Override the hooks you
// need (public); the engine calls only the frame hooks a type overrides.
//
// Each component type names itself and may describe its execution order and operations:
//   static constexpr const char* kTypeName = "Status";
//   static void Describe(TypeBuilder<Status>& t) { t.order(10).op("Flinch", &Status::Flinch); }
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Scheduled for destruction (or destroyed with its object at the end of the frame).
  bool destroying() const { return destroying_; }

  // Field declarations for scene files, template copies and tests.
  virtual void Fields(FieldVisitor&) {}

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnAnimatorIK(int /*layer*/) {}

  // Routines: start runs the routine at once up to its first wait. The routine belongs to
  // this component and ends when its object is destroyed or deactivated.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Delayed and repeated calls of this component's operations by name (scaled time).
  void invoke(std::string_view op, float delay);
  void invokeRepeating(std::string_view op, float delay, float rate);
  void cancelInvoke(std::string_view op = {});
  bool isInvoking(std::string_view op = {}) const;

  template <class T>
  T* getComponent() const;

 private:
  friend class GameObject;
  friend class World;
  friend class HookList;
  friend class Scheduler;
  friend class ObjectIndex;

  // Where a component is in its life. Scheduling a destroy, the user's switch and the
  // OnEnable/OnDisable pairing are kept beside it: each can change at any stage.
  enum class Stage : std::uint8_t {
    Created,      // not awake yet (its object has not been active in play)
    Awake,        // awake, start not queued (disabled or inactive since it woke)
    StartQueued,  // its start step is queued (back to Awake if it is off when it comes)
    Started,
  };
  bool awake() const { return stage_ != Stage::Created; }
  // Its frame hooks run: it is in the world's hook lists exactly while this holds.
  bool runs() const { return stage_ == Stage::Started && onEnabled_; }

  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::uint64_t serial_ = 0;        // creation order
  std::size_t typeSlot_ = static_cast<std::size_t>(-1);  // in the index's list of its type
  std::uint32_t firstRoutine_ = 0;  // head of the scheduler's list of its routines (slot + 1; 0: none)
  Stage stage_ = Stage::Created;
  bool enabled_ = true;
  bool onEnabled_ = false;  // OnEnable delivered without a matching OnDisable
  bool destroying_ = false;
};

namespace detail {
template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};
}  // namespace detail

// The type description of component type T, built on first use.
template <class T>
TypeInfo& typeOf() {
  static_assert(std::is_base_of_v<Component, T>);
  static TypeInfo* info = [] {
    auto* t = new TypeInfo();  // lives as long as the program, like the type itself
    t->name = T::kTypeName;
    t->id = nextTypeId();
    t->hooks.update = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
    t->hooks.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
    t->hooks.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>;
    t->hooks.gui = !std::is_same_v<decltype(&T::OnGUI), decltype(&Component::OnGUI)>;
    t->hooks.triggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (detail::HasDescribe<T>::value) {
      TypeBuilder<T> b(*t);
      T::Describe(b);
    }
    return t;
  }();
  return *info;
}

}  // namespace engine
