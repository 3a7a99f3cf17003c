#include "story/levels/actions/UsefulFunctions.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "story/levels/cutscenes/CutsceneManager.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/quests/Quests.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/keys/StoryKeys.h"
#include "story/player/rig/ChangePlayer.h"

using namespace engine;

namespace story {

namespace {

constexpr const char* kArrowTag = "arrow";
constexpr const char* kArrowCarTag = "arrowCar";

class UsefulFunctionsCache : public WorldSystem {
 public:
  explicit UsefulFunctionsCache(World&) {}
  Ref<UsefulFunctions> cached;
};

void show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

void showFirstChild(GameObject* object, bool shown) {
  if (!object) return;
  if (Transform* child = object->transform().child(0)) child->gameObject().setActive(shown);
}

// The entry of a quest-indexed list, or null with a console line.
template <class T>
const T* entry(World& world, const std::vector<T>& list, int quest, const char* listName) {
  if (quest >= 0 && static_cast<std::size_t>(quest) < list.size()) return &list[static_cast<std::size_t>(quest)];
  world.console().log("Quest " + std::to_string(quest) + " has no entry in " + listName + " (" +
                      std::to_string(list.size()) + " entries); skipped");
  return nullptr;
}

}  // namespace

void UsefulFunctions::ArrowTargets::Fields(FieldVisitor& v) { v.field("targets", targets); }

void UsefulFunctions::Describe(TypeBuilder<UsefulFunctions>& t) {
  t.op("SetArrowTarget", &UsefulFunctions::SetArrowTarget)
      .op("SuccessLevel", &UsefulFunctions::SuccessLevel)
      .op("GameFail", &UsefulFunctions::GameFail)
      .op("EnableCanvas_Hud", &UsefulFunctions::EnableCanvas_Hud)
      .op("DisableCanvas_Hud", &UsefulFunctions::DisableCanvas_Hud);
}

void UsefulFunctions::Fields(FieldVisitor& v) {
  v.field("player", player);
  v.field("PlayerAnim", PlayerAnim);
  v.field("activePlayerIndex", activePlayerIndex);
  v.field("canvas_hud", canvas_hud);
  v.field("joystic", joystic);
  v.field("arrowTargets", arrowTargets);
  v.field("strtCutsceneCam", strtCutsceneCam);
}

UsefulFunctions* UsefulFunctions::Instance(World& world) {
  auto& cache = world.system<UsefulFunctionsCache>();
  if (UsefulFunctions* known = cache.cached.get(); known && !known->destroying() && !known->gameObject().destroying())
    return known;
  cache.cached = Ref<UsefulFunctions>(world.findObjectOfType<UsefulFunctions>());
  return cache.cached.get();
}

void UsefulFunctions::Start() {
  const int quest = keys::kQuest.get(world().prefs());
  if (const ArrowTargets* targets = entry(world(), arrowTargets, quest, "arrowTargets")) currentTargets = targets->targets;
  world().console().log("arrow targets: " + std::to_string(currentTargets.size()));
  arrow = Ref<GameObject>(world().findWithTag(kArrowTag));
  arrowCar = Ref<GameObject>(world().findWithTag(kArrowCarTag));
  SetArrowTarget(currentTargetIndex);
}

void UsefulFunctions::SetArrowTarget(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= currentTargets.size()) return;
  GameObject* next = currentTargets[static_cast<std::size_t>(index)].get();
  if (!next || next->destroying()) return;
  next->setActive(true);
}

void UsefulFunctions::SuccessLevel() {
  if (QuestManager* driver = QuestManager::Instance(world())) driver->isSuccess = true;
  else world().console().log("No level driver in the scene; the success is not reported");
  showFirstChild(world().findWithTag(kArrowTag), false);
  showFirstChild(world().findWithTag(kArrowCarTag), false);
}

void UsefulFunctions::GameFail() {
  if (QuestManager* driver = QuestManager::Instance(world())) driver->GameOver();
}

void UsefulFunctions::EnableCanvas_Hud() {
  show(canvas_hud, true);
  show(joystic, true);
}

void UsefulFunctions::DisableCanvas_Hud() {
  show(canvas_hud, false);
  startRoutine(DisableJoyStick_Coroutine());
}

Routine UsefulFunctions::DisableJoyStick_Coroutine() {
  co_await WaitSeconds{0};
  show(joystic, false);
  if (Animator* animator = PlayerAnim.get()) {
    animator->setBool("run", false);
    animator->setBool("fastRun", false);
  }
}

int UsefulFunctions::beginIntro() {
  DisableCanvas_Hud();
  const int quest = keys::kQuest.get(world().prefs());
  QuestManager* driver = QuestManager::Instance(world());
  const auto* table = getComponent<Quests>();
  if (table && driver && driver->infoBox) {
    if (const Quests::AllQuests* q = entry(world(), table->allQuests, quest, "allQuests"))
      if (auto* text = driver->infoBox->getComponentInChildren<Text>(true)) text->text = q->statement;
  }
  if (auto* rig = player ? player->getComponent<ChangePlayer>() : nullptr) {
    if (const int* model = entry(world(), activePlayerIndex, quest, "activePlayerIndex")) rig->ActivePlayerWithIndex(*model);
  }
  return quest;
}

Routine UsefulFunctions::StartCutscene_Coroutine() {
  Ref<UsefulFunctions> self(this);
  const int quest = beginIntro();
  QuestManager* driver = QuestManager::Instance(world());
  Ref<GameObject> sceneCamera(driver ? driver->CutSceneCam.get() : nullptr);
  Ref<GameObject> questCamera;
  if (const Ref<GameObject>* cam = entry(world(), strtCutsceneCam, quest, "strtCutsceneCam")) questCamera = *cam;
  show(sceneCamera, true);
  show(questCamera, true);
  if (driver) show(driver->infoBox, true);
  co_await WaitSeconds{kIntroSeconds};
  if (!self) co_return;
  show(sceneCamera, false);
  show(questCamera, false);
  if (auto* hud = getComponent<dogsactive>()) {
    show(hud->cams, true);
    hud->EnableDialogBoxAndButton();
  }
}

Routine UsefulFunctions::CutScene_lvlnew() {
  Ref<UsefulFunctions> self(this);
  const int quest = beginIntro();
  if (QuestManager* driver = QuestManager::Instance(world())) {
    show(driver->infoBox, true);
    GameObject* flyIn = driver->CutSceneCam1.get();
    if (auto* shot = flyIn ? flyIn->getComponent<CutsceneManager>() : nullptr) shot->StartCutscene(quest, kIntroSeconds);
    else world().console().log("No fly-in camera in the scene; the intro holds the player camera");
  }
  co_await WaitSeconds{kIntroSeconds};
  if (!self) co_return;
  if (auto* hud = getComponent<dogsactive>()) {
    if (GameObject* camera = hud->getActiveCamera()) camera->setActive(true);
    hud->EnableDialogBoxAndButton();
  }
}

}  // namespace story
