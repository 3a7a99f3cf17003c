#pragma once
// The story level's scripted actions, one component on the level driver's object. It holds
// the scene references of all twelve quests: the guidance-target chain that the objective
// arrows follow, getting into and out of the car, the HUD switches, the one way a quest is
// reported as won (SuccessLevel), the per-quest actions (pet shop, doors, milk and tiger,
// doctor, bags, cooking, football, gardening, exercises, shopping), the conversation panel,
// the quest intros and a few short cutscenes.
//
// "Quest" is read from the preferences afresh by every action. A value that indexes none of
// the quest-indexed lists skips that one step with a console line (no targets, no car
// placement, no quest model); a missing optional reference skips its step the same way, and
// a missing vehicle camera or hand IK ends that one call before it changes anything (the car
// exit still puts the player back on foot). The car controls are the car canvas and the car's
// own reading of its controls (keys, hold buttons, tilt): both on while driving, both off on
// foot. Actions that hand something over once (milk, bags, bowl, trowel, doctor, flame) ignore
// a second contact with a console line; buttons are not guarded. Timed routines check after
// every wait that the component still lives, so they may also run on the trigger handler that
// starts them.
//
// Reached by name (operations; argument kind after the colon; "object" is a scene object,
// the collider's object for the doors):
//   SetArrowTarget: int          SuccessLevel, GameFail             EnableVehicle, EnablePlayer
//   ChangeVehiclePosition: object  ChangePlayerPos                   EnableCarControls, DisableCarControls
//   StopCar, MoveCar              EnableCanvas_Hud, DisableCanvas_Hud DisableJoyStick_Coroutine
//   DisableObjects: object        EnableObjects: object              DisableButton: object
//   EnableBuyButton, DisableBuyButton, EnableBuyPanel, DisableBuyPanel, BuyPet_Button_Click
//   BuyPanel_Coroutine, Temp_Buy_Panel
//   OpenDoor_Coroutine: object    OpenKitchenDoor_Coroutine: object  PlayMainDoorAnim
//   PickMilkAnimation, PlayBendAndDownAnim, ChangeTigerSize, ChangeLionTexture: int
//   IllTessely_Coroutine          PickLagguage_Coroutine: text       DropLagguage_Coroutine: text
//   SetFireOn_Coroutine, PickBowl, DropBowl_Coroutine, Bowl_On_Table, ChangeFootBallPlayer
//   PickFromGroundLvl6, StartGardning, StartExcercise: int, Excercise1, Excercise2, Excercise3
//   EnableShoppingCanvas, DisableShoppingCanvas, FinishToShop
//   StartConversations: text (the dialogue's field name, e.g. "shopConversations")
//   StartReception_Convo, StartCutscene_Coroutine, CutScene_lvlnew, secondLvlCutscene_Coroutine
//   Off_Run_Animator, lvl1_ShopCutscene, lvl2_carCutscene
// A routine reached by name runs on this component. The arrow components on the objects
// tagged "arrow" and "arrowCar" get their target from SetArrowTarget.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class Joystick;
class Text;
}  // namespace engine

namespace story {

class Ikscript;

class UsefulFunctions : public engine::Component {
 public:
  static constexpr const char* kTypeName = "UsefulFunctions";
  static constexpr float kIntroSeconds = 5;
  static constexpr float kSecondsPerLine = 3;
  static constexpr float kTigerGrowth = 0.3f;  // on each axis, per meat zone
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
  // One dialogue: its lines, and whether they alternate between two speakers (the first
  // line being the first speaker's) or are all the first speaker's.
  struct Conversations {
    std::string person1Image;  // sprites
    std::string person2Image;
    std::vector<std::string> convoText;
    bool isTwoPerson = true;
    void Fields(engine::FieldVisitor& v);
  };
  struct Material {
    engine::Texture mainTexture;
    void Fields(engine::FieldVisitor& v);
  };

  // The rig model of a quest: its entry of `activePlayerIndex`, where 0 stands for the
  // character chosen at the selection (the rig's models 0 to 2 are the three characters, in
  // the selection's order) and a higher entry names a model of its own (a costume). None,
  // with a console line, when the quest has no entry or the selection is no character.
  std::optional<int> questModelIndex(int quest);
  // The model that plays the current quest, and its state machine; null (with a console
  // line) when "Quest" or its model index is out of range or the rig has no ChangePlayer.
  engine::GameObject* questModel();
  engine::Animator* questModelAnimator();
  // The state machine of the model the rig shows now (the scene can name only one model in
  // `PlayerAnim`); the scene's own when the rig shows none.
  engine::Animator* shownModelAnimator();
  // The hand IK of the model the rig shows; null when it has none.
  Ikscript* shownModelIk();

  // Guidance, car and HUD.
  // Shows target `index` of the quest and turns both arrows to it; an index past the targets
  // or a target gone does nothing.
  void SetArrowTarget(int index);
  void ChangeVehiclePosition(engine::GameObject* newPos);
  // The level driver takes the success on its next frame; both arrows hide.
  void SuccessLevel();
  void GameFail();
  void EnableVehicle();
  void EnablePlayer();
  void ChangePlayerPos();
  // Car canvas and the car's controls on, the joystick off a frame later; and back.
  void EnableCarControls();
  void DisableCarControls();
  void StopCar();
  void MoveCar();
  void EnableCanvas_Hud();
  // The joystick goes one frame later, so a show in the same frame still ends hidden.
  void DisableCanvas_Hud();
  engine::Routine DisableJoyStick_Coroutine();
  void DisableObjects(engine::Ref<engine::GameObject> obj);
  void EnableObjects(engine::Ref<engine::GameObject> obj);
  void DisableButton(engine::Ref<engine::GameObject> current);

  // Per-quest actions.
  void EnableBuyButton();
  void DisableBuyButton();
  void EnableBuyPanel();
  void DisableBuyPanel();
  // Quest 0 buys the pet and ends the quest; quest 7 pays at the counter and moves on.
  void BuyPet_Button_Click();
  engine::Routine BuyPanel_Coroutine();
  engine::Routine Temp_Buy_Panel();
  engine::Routine OpenDoor_Coroutine(engine::Ref<engine::GameObject> other);
  engine::Routine OpenKitchenDoor_Coroutine(engine::Ref<engine::GameObject> other);
  void PlayMainDoorAnim();
  engine::Routine PickMilkAnimation();
  engine::Routine PlayBendAndDownAnim();
  void ChangeTigerSize();
  void ChangeLionTexture(int pet);
  engine::Routine IllTessely_Coroutine();
  engine::Routine PickLagguage_Coroutine(std::string name);
  engine::Routine DropLagguage_Coroutine(std::string name);
  engine::Routine SetFireOn_Coroutine();
  void PickBowl();
  engine::Routine DropBowl_Coroutine();
  void Bowl_On_Table();
  // A goal: the fellow players change, the ball goes back; the last goal ends the quest.
  void ChangeFootBallPlayer();
  engine::Routine PickFromGroundLvl6();
  engine::Routine StartGardning();
  void StartExcercise(int no);
  engine::Routine Excercise1();
  engine::Routine Excercise2();
  engine::Routine Excercise3();
  void EnableShoppingCanvas();
  void DisableShoppingCanvas();
  void FinishToShop();

  // Conversations and cutscenes.
  void StartConversations(const Conversations& con);
  // The dialogue held in the field of that name; null for another name.
  const Conversations* conversation(std::string_view fieldName) const;
  void StartReception_Convo();
  // Lines every 3 s with alternating portraits; the HUD returns at the end. Quest 0 ends with
  // it, quests 1 and 3 when the key conversation was reached by then.
  engine::Routine StartConversation_Coroutine(Conversations con);
  // Quest intros: the statement in the info box, the quest's model on the rig, the intro
  // camera for 5 s, then the player camera and the HUD pieces. The driver runs them.
  engine::Routine StartCutscene_Coroutine();  // quests 0 to 9: the quest's own camera
  engine::Routine CutScene_lvlnew();          // quests 10 and 11: the fly-in camera
  engine::Routine secondLvlCutscene_Coroutine();
  void Off_Run_Animator();
  engine::Routine lvl1_ShopCutscene();
  engine::Routine lvl2_carCutscene();

  // The rig, its state machine, the quest models and the cameras.
  engine::Ref<engine::GameObject> player;  // the rig, with ChangePlayer and an Ikscript below
  engine::Ref<engine::Animator> PlayerAnim;  // when the rig shows no model (shownModelAnimator)
  std::vector<int> activePlayerIndex;  // by quest: the rig model that plays it (0: the selected character's)
  engine::Ref<engine::GameObject> PlayerCamera;
  engine::Ref<engine::GameObject> vehicleCamera;
  // The car.
  engine::Ref<engine::GameObject> PlayerVehicleParent;
  engine::Ref<engine::GameObject> mainVehicle;  // a Vehicle with a Rigidbody
  std::vector<engine::Ref<engine::GameObject>> vehiclePosition;  // by quest
  engine::Ref<engine::GameObject> playerpos;                     // where the player leaves the car
  engine::Ref<engine::GameObject> gift;
  // The HUD.
  engine::Ref<engine::GameObject> canvas_hud;
  engine::Ref<engine::GameObject> joystic;
  engine::Ref<engine::Canvas> carCanvas;
  engine::Ref<engine::Joystick> touchJoystick;
  // Guidance.
  std::vector<ArrowTargets> arrowTargets;  // by quest
  std::vector<engine::Ref<engine::GameObject>> currentTargets;
  int currentTargetIndex = 0;
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::GameObject> arrowCar;

  // Pet shop, doors, lion.
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::GameObject> buyCanvas;
  engine::Ref<engine::GameObject> buyParticles_Parent;
  int petno = 0;
  engine::Ref<engine::GameObject> mainDoorAnim;
  std::string doorOpenRight;
  Material lionMaterial;
  std::vector<engine::Texture> lionTexures;  // by pet
  // Milk, tiger, meat.
  engine::Ref<engine::GameObject> milkInHand;
  std::string giveMilkAnimName;
  engine::Ref<engine::GameObject> bowlNearTiger;
  engine::Ref<engine::GameObject> lvl3_tigeridlechild;
  int meatCounter = 0;
  // Followers and the doctor.
  engine::Ref<engine::GameObject> followObjectParentLvl1;
  engine::Ref<engine::GameObject> followTesselyLvl1;
  engine::Ref<engine::GameObject> followObject_parent;
  engine::Ref<engine::GameObject> doctorFollowing;
  engine::Ref<engine::GameObject> doctorWithIllTessely;
  // Bags.
  engine::Ref<engine::GameObject> bagIdle1, bagInHand1, bag1NewPos;
  engine::Ref<engine::GameObject> bagIdle2, bagInHand2, bag2NewPos;
  // Cooking.
  engine::Ref<engine::GameObject> fireParticles;
  engine::Ref<engine::GameObject> bowlIdle, bowlInHand, bowlOnFire, bowlOnTable;
  // Football.
  std::vector<engine::Ref<engine::GameObject>> aiFollowPlayer;
  int footBallPlayerIndex = 0;
  engine::Ref<engine::GameObject> ball;  // with a Rigidbody
  engine::Ref<engine::GameObject> resetBallPos;
  engine::Ref<engine::GameObject> followPoint;
  // Gardening.
  engine::Ref<engine::GameObject> garden_trowel_inHand;
  int countCuttingTrees = 0;
  // Exercise and shopping.
  engine::Ref<engine::GameObject> tesselyExcercise;
  engine::Ref<engine::GameObject> excercise_Cam;
  std::vector<engine::Ref<engine::GameObject>> excercisePerson;  // each with an Animator
  engine::Ref<engine::GameObject> excerciseCanvas;
  engine::Ref<engine::GameObject> shoppingCanvas;

  // The conversation panel.
  engine::Ref<engine::GameObject> converationPanel;
  engine::Ref<engine::Text> conversText;  // its object carries the Typewriter
  engine::Ref<engine::Image> person1Image;
  engine::Ref<engine::Image> person2Image;
  bool isConvoComplete = false;
  // Cutscenes.
  std::vector<engine::Ref<engine::GameObject>> strtCutsceneCam;  // by quest 0 to 9
  engine::Ref<engine::GameObject> walkingWomen;
  engine::Ref<engine::GameObject> shopCutscene;
  engine::Ref<engine::GameObject> carCutscene_parent;
  // The dialogues.
  Conversations shopConversations;
  Conversations receptionConvo;
  Conversations receptionConvoWithSon;
  Conversations roomConvo;
  Conversations innerKitchen_convo;
  Conversations talkWithOldMan;
  Conversations talkWithGirl;
  Conversations tesselyAndSonConvo;
  Conversations second_LvlConvo;

 private:
  // Starts a routine of this component on it (the form reached by name).
  template <engine::Routine (UsefulFunctions::*R)()>
  void runHere() {
    startRoutine((this->*R)());
  }
  template <engine::Routine (UsefulFunctions::*R)(engine::Ref<engine::GameObject>)>
  void runHereOn(engine::Ref<engine::GameObject> obj) {
    startRoutine((this->*R)(obj));
  }
  template <engine::Routine (UsefulFunctions::*R)(std::string)>
  void runHereWith(const std::string& text) {
    startRoutine((this->*R)(text));
  }
  void startConversationNamed(const std::string& fieldName);
  void changeVehiclePositionTo(engine::Ref<engine::GameObject> newPos);
  // The car reads the keys and its hold buttons only while the player drives it: a parked
  // car must not drive off under the keys that walk the player.
  void carReadsControls(bool on);

  // True the first time `action` is handed out; later contacts get a console line.
  bool firstContact(const std::string& action);
  // The first half of both intros; the quest it kept.
  int beginIntro();
  engine::Routine Exercise(const char* flag, float seconds, bool last);

  std::set<std::string> given_;
  bool gardening_ = false;
};

}  // namespace story
