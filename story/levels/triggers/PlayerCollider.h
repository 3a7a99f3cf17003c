#pragma once
// The story level's trigger handler, on the player object ("Player") and on whatever else
// carries the player through the zones (the car). A zone entered runs the row of its tag;
// most rows act only when the handler's own object is named "Player" (so the car only gets
// in and out of itself and passes the unnamed rows), and most rows are guidance targets:
// the arrows move on to the next target and the zone goes.
//
// A zone already on its way out (entered a second time in the same step, by a second
// collider or a second handler) acts no more, so a pickup, a counter or an advance is given
// once. The rows call the action component directly; a timed action a row starts runs on
// this handler, so it stops when the handler's object is hidden, while the actions' own
// routines (a conversation) run on the action component.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class UsefulFunctions;

class PlayerCollider : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PlayerCollider";
  static constexpr const char* kPlayerName = "Player";
  static constexpr int kMallPoseChild = 3;
  static constexpr int kCarHiddenChild = 6;
  static constexpr int kMeatForSuccess = 4;
  static constexpr float kBallKick = 100;
  static constexpr float kTopViewSeconds = 3;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kThirdPersonSeconds = 1;

  // How a row ends: the arrows move on, or not.
  enum class Advance { No, Yes };
  struct Row {
    const char* tag;
    bool onlyPlayer;  // acts only when this handler's object is named "Player"
    Advance advance;
    void (PlayerCollider::*act)(UsefulFunctions& f, engine::GameObject& zone);
  };
  // The rows in the order they are tested.
  static const Row kRows[32];

  static void Describe(engine::TypeBuilder<PlayerCollider>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The advance: the next target becomes current and the zone goes (at the end of the frame).
  void ChangeArrow(engine::GameObject& zone);
  // Out of the car: top view, fade, back on foot 4.5 s after the exit zone.
  engine::Routine changeCamera();

  engine::Ref<UsefulFunctions> myfunctions;
  engine::Ref<engine::GameObject> Fadeobject;  // carries the white fade

 private:
  bool ownIsPlayer() const;
  void sitInCar(UsefulFunctions& f, engine::GameObject& zone);
  void sitOutCar(UsefulFunctions& f, engine::GameObject& zone);
  void mallOutside(UsefulFunctions& f, engine::GameObject& zone);
  void mallInside(UsefulFunctions& f, engine::GameObject& zone);
  void mallCounter(UsefulFunctions& f, engine::GameObject& zone);
  void buy(UsefulFunctions& f, engine::GameObject& zone);
  void rightDoor(UsefulFunctions& f, engine::GameObject& zone);
  void kitchenDoor(UsefulFunctions& f, engine::GameObject& zone);
  void houseOutside(UsefulFunctions& f, engine::GameObject& zone);
  void milkParticles(UsefulFunctions& f, engine::GameObject& zone);
  void milkToTiger(UsefulFunctions& f, engine::GameObject& zone);
  void nothing(UsefulFunctions& f, engine::GameObject& zone);
  void success(UsefulFunctions& f, engine::GameObject& zone);
  void reception(UsefulFunctions& f, engine::GameObject& zone);
  void ball(UsefulFunctions& f, engine::GameObject& zone);
  void meat(UsefulFunctions& f, engine::GameObject& zone);
  void illTessely(UsefulFunctions& f, engine::GameObject& zone);
  void roomParticles(UsefulFunctions& f, engine::GameObject& zone);
  void innerKitchen(UsefulFunctions& f, engine::GameObject& zone);
  void pickBag(UsefulFunctions& f, engine::GameObject& zone);
  void talkWithPeople(UsefulFunctions& f, engine::GameObject& zone);
  void nearBurner(UsefulFunctions& f, engine::GameObject& zone);
  void bowlIdle(UsefulFunctions& f, engine::GameObject& zone);
  void bowlBurner(UsefulFunctions& f, engine::GameObject& zone);
  void bowlTable(UsefulFunctions& f, engine::GameObject& zone);
  void meetTessely(UsefulFunctions& f, engine::GameObject& zone);
  void pickFromDown(UsefulFunctions& f, engine::GameObject& zone);
  void gardening(UsefulFunctions& f, engine::GameObject& zone);
  void detectExercise(UsefulFunctions& f, engine::GameObject& zone);
  void buyShopping(UsefulFunctions& f, engine::GameObject& zone);

  // The own object takes the pose of the zone's first child when it is named "Pos".
  void seat(engine::GameObject& zone);
  void showActionObject(engine::Ref<engine::GameObject> UsefulFunctions::*field, const char* name, bool shown);
  void showCat(bool shown);
  void followersForCar(int quest, bool shown);
};

}  // namespace story
