#pragma once
// The story level's trigger handler, on the player object ("Player") and on whatever else
// carries the player through the zones (the car). A zone entered runs the row of its tag;
// most rows act only when the handler's own object is named "Player" (so the car only gets
// in and out of itself and passes the unnamed rows), and most rows are guidance targets:
// the arrows move on to the next target and the zone goes.
//
// A zone already on its way out (entered a second time in the same step, by a second
// collider or a second handler) acts no more, so a pickup, a counter or an advance is given
// once. Rows that start a timed action start it on the action component, where it runs.
//
// The action component is reached by name (byname::action). What this handler calls:
//
//   action                        argument                    rows
//   EnableVehicle                 none                        sitInCar
//   StopCar, MoveCar              none                        car exit
//   DisableCarControls            none                        car exit
//   EnablePlayer                  none                        car exit
//   StartConversations            text: the dialogue field's  mallCounter, reception (3),
//                                 name ("shopConversations")  roomParticles, innerKitchen,
//                                                             talkWithPeople, meetTessely
//   StartReception_Convo          none                        reception (quest 0)
//   EnableBuyButton               none                        Buy (enter)
//   DisableBuyButton              none                        Buy (leave)
//   OpenDoor_Coroutine            object: the zone            RightDoor
//   OpenKitchenDoor_Coroutine     object: the zone            kitchenDoor
//   secondLvlCutscene_Coroutine   none                        houseOutside
//   PickMilkAnimation             none                        milkParticles
//   PlayBendAndDownAnim           none                        milkToTiger
//   SuccessLevel                  none                        success, meat, roomParticles,
//                                                             bowl_table
//   SetArrowTarget                int: the target index       every advance
//   ChangeTigerSize               none                        meat
//   IllTessely_Coroutine          none                        illTessely
//   PickLagguage_Coroutine        text: the zone's name       pickBag
//   DropLagguage_Coroutine        text: the zone's name       pickBag
//   SetFireOn_Coroutine           none                        nearBurner
//   PickBowl                      none                        bowl_idle
//   DropBowl_Coroutine            none                        bowl_burner
//   Bowl_On_Table                 none                        bowl_table
//   PickFromGroundLvl6            none                        pickFromDown
//   StartGardning                 none                        gardningParticle
//   DisableCanvas_Hud             none                        DetectExcercise
//   EnableShoppingCanvas          none                        buyShopping
//
// Fields of the action component read or written by name: the objects followTesselyLvl1,
// followObjectParentLvl1, followObject_parent, doctorFollowing, mainVehicle, ball,
// excercise_Cam, tesselyExcercise, excerciseCanvas, player; the whole numbers petno and
// meatCounter; the flag isConvoComplete. currentTargetIndex is read directly.
#include <string>
#include <string_view>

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
    void (PlayerCollider::*act)(engine::GameObject& zone);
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
  void sitInCar(engine::GameObject& zone);
  void sitOutCar(engine::GameObject& zone);
  void mallOutside(engine::GameObject& zone);
  void mallInside(engine::GameObject& zone);
  void mallCounter(engine::GameObject& zone);
  void buy(engine::GameObject& zone);
  void rightDoor(engine::GameObject& zone);
  void kitchenDoor(engine::GameObject& zone);
  void houseOutside(engine::GameObject& zone);
  void milkParticles(engine::GameObject& zone);
  void milkToTiger(engine::GameObject& zone);
  void nothing(engine::GameObject& zone);
  void success(engine::GameObject& zone);
  void reception(engine::GameObject& zone);
  void ball(engine::GameObject& zone);
  void meat(engine::GameObject& zone);
  void illTessely(engine::GameObject& zone);
  void roomParticles(engine::GameObject& zone);
  void innerKitchen(engine::GameObject& zone);
  void pickBag(engine::GameObject& zone);
  void talkWithPeople(engine::GameObject& zone);
  void nearBurner(engine::GameObject& zone);
  void bowlIdle(engine::GameObject& zone);
  void bowlBurner(engine::GameObject& zone);
  void bowlTable(engine::GameObject& zone);
  void meetTessely(engine::GameObject& zone);
  void pickFromDown(engine::GameObject& zone);
  void gardening(engine::GameObject& zone);
  void detectExercise(engine::GameObject& zone);
  void buyShopping(engine::GameObject& zone);

  // The own object takes the pose of the zone's first child when it is named "Pos".
  void seat(engine::GameObject& zone);
  void conversation(const char* dialogue);
  void call(std::string_view op);
  void showActionObject(engine::Ref<engine::GameObject> UsefulFunctions::*field, const char* name, bool shown);
  void showCat(bool shown);
  void followersForCar(int quest, bool shown);
};

}  // namespace story
