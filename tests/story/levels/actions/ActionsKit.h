#pragma once
// A small level for the level actions: the driver object (UsefulFunctions beside Quests,
// dogsactive and a level driver that is kept from starting, so a test drives the frames
// itself), the rig with five quest models (each a state machine with a carry layer 1 and a
// pose layer 2) and the hand IK, both objective arrows with a first child and an arrow
// component (kept from turning, so a test reads the target it is given), the car with its
// cameras, and the HUD pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/props/arrow.h"
#include "story/levels/quests/Quests.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/rig/ChangePlayer.h"
#include "story/player/rig/Ikscript.h"

namespace actionstest {

inline const std::vector<std::string> kModelStates = {"Idle",  "pickAndStand", "pickThing", "Gardening",
                                                     "Give",  "DoorOpen"};

// A state machine with the states above on the base layer and one state on layers 1 and 2.
inline engine::Animator& addModelAnimator(engine::GameObject& o) {
  auto* a = o.addComponent<engine::Animator>();
  engine::AnimatorLayer base;
  base.name = "Base";
  for (const std::string& name : kModelStates) {
    engine::AnimatorState s;
    s.name = name;
    base.states.push_back(s);
  }
  a->layers = {base};
  for (const char* layerName : {"Carry", "Pose"}) {
    engine::AnimatorLayer layer;
    layer.name = layerName;
    engine::AnimatorState s;
    s.name = std::string(layerName) + "Idle";
    layer.states.push_back(s);
    a->layers.push_back(layer);
  }
  return *a;
}

class ActionsLevel : public ::testing::Test {
 public:
  static constexpr int kModels = 5;

  ActionsLevel() {
    driverObject = &make("Driver");
    quests = driverObject->addComponent<story::Quests>();
    quests->allQuests.resize(story::QuestManager::kQuestCount);
    for (int i = 0; i < story::QuestManager::kQuestCount; ++i)
      quests->allQuests[static_cast<std::size_t>(i)].statement = "Statement " + std::to_string(i);
    hud = driverObject->addComponent<story::dogsactive>();
    uf = driverObject->addComponent<story::UsefulFunctions>();
    // The driver only receives the success and the failure here.
    qm = make("LevelDriver").addComponent<story::QuestManager>();
    qm->setEnabled(false);

    rig = &make("Player");
    rig->addComponent<engine::CharacterController>();
    change = rig->addComponent<story::ChangePlayer>();
    for (int i = 0; i < kModels; ++i) {
      engine::GameObject& model = make("Model" + std::to_string(i), i == 0, rig);
      models.push_back(&addModelAnimator(model));
      change->players.push_back({engine::Ref<engine::GameObject>(model), 0.5f, 2, {0, 1, 0}});
    }
    ik = make("Hand", true, change->players[0].mainPlayer.get()).addComponent<story::Ikscript>();
    uf->player = engine::Ref<engine::GameObject>(rig);
    uf->PlayerAnim = engine::Ref<engine::Animator>(models[0]);
    uf->activePlayerIndex = {0, 1, 2, 1, 0, 2, 0, 1, 2, 0, 1, 2};

    arrow = &makeArrow("Arrow", "arrow");
    arrowCar = &makeArrow("ArrowCar", "arrowCar");
    hudCanvas = &make("Hud");
    joystick = &make("Joystick");
    uf->canvas_hud = engine::Ref<engine::GameObject>(hudCanvas);
    uf->joystic = engine::Ref<engine::GameObject>(joystick);

    playerCamera = &make("PlayerCamera");
    hud->cams = engine::Ref<engine::GameObject>(playerCamera);
    hud->canva_Dialogbox = engine::Ref<engine::GameObject>(make("DialogCanvas", false));
    uf->PlayerCamera = hud->cams;
    uf->vehicleCamera = engine::Ref<engine::GameObject>(make("VehicleCamera", false));
    uf->PlayerVehicleParent = engine::Ref<engine::GameObject>(make("Cars", false));
    car = &make("Car", true, &*uf->PlayerVehicleParent);
    carBody = car->addComponent<engine::Rigidbody>();
    carBody->setUseGravity(false);
    carControls = make("CarCanvas").addComponent<engine::Canvas>();
    carControls->setEnabled(false);
    uf->mainVehicle = engine::Ref<engine::GameObject>(car);
    uf->carCanvas = engine::Ref<engine::Canvas>(carControls);
    engine::GameObject& exit = make("CarExit");
    exit.transform().setPosition({50, 0, 60});
    uf->playerpos = engine::Ref<engine::GameObject>(exit);
    for (int i = 0; i < story::QuestManager::kQuestCount; ++i) {
      engine::GameObject& spot = make("CarSpot" + std::to_string(i));
      spot.transform().setPosition({float(100 + i), 0, 0});
      uf->vehiclePosition.push_back(engine::Ref<engine::GameObject>(spot));
      uf->arrowTargets.push_back({});
    }
    uf->gift = engine::Ref<engine::GameObject>(make("Gift", false));
  }

  engine::GameObject& make(const std::string& name, bool active = true, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.createObject(name);
    if (parent) o.transform().setParent(&parent->transform(), false);
    o.setActive(active);
    return o;
  }
  engine::Ref<engine::GameObject> ref(const std::string& name, bool active = true) {
    return engine::Ref<engine::GameObject>(make(name, active));
  }
  engine::GameObject& makeArrow(const std::string& name, const char* tag) {
    engine::GameObject& a = make(name);
    a.setTag(tag);
    a.addComponent<story::arrow>()->setEnabled(false);
    make(name + "Pointer", true, &a);
    return a;
  }
  // Targets "T0" ... "T<n-1>" for the quest, hidden as a scene may have them.
  std::vector<engine::GameObject*> giveTargets(int quest, int n) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < n; ++i) {
      engine::GameObject& t = make("T" + std::to_string(i), false);
      out.push_back(&t);
      uf->arrowTargets[static_cast<std::size_t>(quest)].targets.push_back(engine::Ref<engine::GameObject>(t));
    }
    return out;
  }
  // Starts the level with "Quest" = quest (the first frame runs the starts).
  void start(int quest) {
    world.prefs().setInt("Quest", quest);
    world.step();
  }
  // Calls an operation of UsefulFunctions by name, as the trigger handlers and buttons do.
  void call(const char* op, const engine::OpArg& arg = {}) { driverObject->sendMessage(op, arg); }

  static bool shown(const engine::GameObject* o) { return o && o->activeSelf(); }
  static bool shown(const engine::Ref<engine::GameObject>& o) { return shown(o.get()); }
  static bool pointerShown(const engine::GameObject* a) { return shown(&a->transform().child(0)->gameObject()); }
  engine::GameObject* arrowTarget(const engine::GameObject* a) const {
    return a->getComponent<story::arrow>()->target.get();
  }
  engine::Animator& model(int i) { return *models[static_cast<std::size_t>(i)]; }
  int lines(const std::string& text) { return world.console().countContaining(text); }

  engine::World world;
  engine::GameObject* driverObject = nullptr;
  story::Quests* quests = nullptr;
  story::dogsactive* hud = nullptr;
  story::UsefulFunctions* uf = nullptr;
  story::QuestManager* qm = nullptr;
  engine::GameObject* rig = nullptr;
  story::ChangePlayer* change = nullptr;
  std::vector<engine::Animator*> models;
  story::Ikscript* ik = nullptr;
  engine::GameObject* arrow = nullptr;
  engine::GameObject* arrowCar = nullptr;
  engine::GameObject* hudCanvas = nullptr;
  engine::GameObject* joystick = nullptr;
  engine::GameObject* playerCamera = nullptr;
  engine::GameObject* car = nullptr;
  engine::Rigidbody* carBody = nullptr;
  engine::Canvas* carControls = nullptr;
};

}  // namespace actionstest
