#pragma once
// The story level's scripted actions, on the level driver's object. This is the part that
// the driver meets: the quest intros it starts when a quest is set up, the HUD switches,
// the guidance-target chain that the objective arrows follow, and the one way a quest is
// reported as won (SuccessLevel). The per-quest actions come on top of it.
//
// "Quest" is read from the preferences afresh by every action; a value that indexes none of
// the quest-indexed lists skips that one step with a console line.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace story {

class UsefulFunctions : public engine::Component {
 public:
  static constexpr const char* kTypeName = "UsefulFunctions";
  static constexpr float kIntroSeconds = 5;
  static void Describe(engine::TypeBuilder<UsefulFunctions>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // The scene's one, found again when the one found before is gone; null without one.
  static UsefulFunctions* Instance(engine::World& world);

  // The guidance targets of one quest, in the order the player must reach them.
  struct ArrowTargets {
    std::vector<engine::Ref<engine::GameObject>> targets;
    void Fields(engine::FieldVisitor& v);
  };

  // Shows target `index` of the quest; an index past the targets or a target gone does
  // nothing.
  void SetArrowTarget(int index);
  // The level driver takes the success on its next frame; both arrows hide.
  void SuccessLevel();
  void GameFail();
  void EnableCanvas_Hud();
  // The joystick goes one frame later, so a show in the same frame still ends hidden.
  void DisableCanvas_Hud();

  // Quest intros: the statement in the info box, the quest's model on the rig, the intro
  // camera for 5 s, then the player camera and the HUD pieces. The driver runs them.
  engine::Routine StartCutscene_Coroutine();  // quests 0 to 9: the quest's own camera
  engine::Routine CutScene_lvlnew();          // quests 10 and 11: the fly-in camera

  engine::Ref<engine::GameObject> player;  // the rig, with ChangePlayer
  engine::Ref<engine::Animator> PlayerAnim;
  std::vector<int> activePlayerIndex;  // by quest: the rig model that plays it
  engine::Ref<engine::GameObject> canvas_hud;
  engine::Ref<engine::GameObject> joystic;
  std::vector<ArrowTargets> arrowTargets;                        // by quest
  std::vector<engine::Ref<engine::GameObject>> strtCutsceneCam;  // by quest 0 to 9

  // Play state.
  std::vector<engine::Ref<engine::GameObject>> currentTargets;
  int currentTargetIndex = 0;
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::GameObject> arrowCar;

 private:
  engine::Routine DisableJoyStick_Coroutine();
  // The first half of both intros; the quest it kept.
  int beginIntro();
};

}  // namespace story
