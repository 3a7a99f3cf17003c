#pragma once
// The cat quests' trigger handler, beside PlayerCollider on the player object ("Player";
// on any other object it does nothing). Quest 10: a talk, then the kitten found in the
// garden and played with; quest 11: the bowl picked up and put down before the cat, which
// drinks and follows again. Each zone runs its short scene, moves the arrows on and goes;
// "Path" zones are only hidden.
//
// Every scene but the play scene begins by hiding the arrow, putting the player at the
// pose of the zone's first child, hiding the HUD and stopping the run bools. A zone
// without a first child leaves the player where it is (a console line).
//
// The scenes run on this handler and call the action component directly (the HUD, the
// success, the arrows); on the cat they set the AIfriendC component's flag AllowFollowing.
// `PlayerAnim` follows the model the rig shows: the rig hands each newly shown model to it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "story/player/rig/RigModelUser.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace story {

class UsefulFunctions;

class PlayercollideObjects : public engine::Component, public RigModelUser {
 public:
  static constexpr const char* kTypeName = "PlayercollideObjects";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void useRigModel(engine::GameObject& model, engine::Animator* animator) override;

  void ChangeArrow(engine::GameObject& zone);

  engine::Routine TalkScene();
  engine::Routine EndScene();
  engine::Routine PickFood();
  engine::Routine DropFood();
  engine::Routine Playkitten();

  engine::Ref<UsefulFunctions> myfunctions;
  engine::Ref<engine::Animator> PlayerAnim;
  engine::Ref<engine::GameObject> NotifyPanel;
  engine::Ref<engine::Text> NotifyText;
  engine::Ref<engine::GameObject> Other_Object;
  engine::Ref<engine::GameObject> Arrow;
  engine::Ref<engine::GameObject> Cutcam1lvl11, Cutcam2lvl11;
  engine::Ref<engine::GameObject> CatTreeModel, CatGroundModel;
  engine::Ref<engine::GameObject> PlayPosition;
  std::string PickAnimation, DropAnimation;
  engine::Ref<engine::GameObject> Bowl1, Bowl2, BowlinHand;
  engine::Ref<engine::GameObject> Cat;
  engine::Ref<engine::Animator> CatAnim;
  engine::Ref<engine::GameObject> Cutcam1lvl12;

 private:
  void firstStep();
  void say(const char* line);
  void fade();
  void showHud(bool shown);
  void success();
  void setPlayerBool(const char* name, bool value);
};

}  // namespace story
