// The talking and camera routines of UsefulFunctions: the conversation panel, the quest
// intros the level driver starts, and the short cutscenes of the level scene. Every line a
// conversation shows is also written to the console ("conversation: <line>").
#include <string>
#include <string_view>
#include <utility>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/packages/Typewriter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "story/levels/actions/ActionKit.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/cutscenes/CutsceneManager.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/quests/Quests.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/rig/ChangePlayer.h"

using namespace engine;
using namespace story::actionkit;

namespace story {

namespace {

constexpr int kTalkSuccessQuest = 0;  // every conversation ends quest 0
constexpr int kKeyTalkQuests[] = {1, 3};  // these end when the key conversation was reached
constexpr float kWalkBeforeTalkSeconds = 3;
constexpr float kCutsceneSeconds = 7;

using Dialogue = UsefulFunctions::Conversations UsefulFunctions::*;
// Maps a field name to a pointer to that member, so a conversation can be started by its name as
// text. A new Conversations field can be started that way only after it gets a row here.
constexpr std::pair<std::string_view, Dialogue> kDialogues[] = {
    {"shopConversations", &UsefulFunctions::shopConversations},
    {"receptionConvo", &UsefulFunctions::receptionConvo},
    {"receptionConvoWithSon", &UsefulFunctions::receptionConvoWithSon},
    {"roomConvo", &UsefulFunctions::roomConvo},
    {"innerKitchen_convo", &UsefulFunctions::innerKitchen_convo},
    {"talkWithOldMan", &UsefulFunctions::talkWithOldMan},
    {"talkWithGirl", &UsefulFunctions::talkWithGirl},
    {"tesselyAndSonConvo", &UsefulFunctions::tesselyAndSonConvo},
    {"second_LvlConvo", &UsefulFunctions::second_LvlConvo},
};

void showImage(const Ref<Image>& image, bool shown) {
  if (Image* i = image.get()) i->gameObject().setActive(shown);
}

}  // namespace

// Conversations.

void UsefulFunctions::StartConversations(const Conversations& con) { startRoutine(StartConversation_Coroutine(con)); }

// Searches the table in order and compares the whole name, case included. The result points into
// this component, so it is valid only as long as the component lives; an unknown name gives null.
const UsefulFunctions::Conversations* UsefulFunctions::conversation(std::string_view fieldName) const {
  for (const auto& [name, dialogue] : kDialogues)
    if (name == fieldName) return &(this->*dialogue);
  return nullptr;
}

void UsefulFunctions::startConversationNamed(const std::string& fieldName) {
  if (const Conversations* con = conversation(fieldName)) StartConversations(*con);
  else world().console().log("No conversation named \"" + fieldName + "\"; nothing starts");
}

void UsefulFunctions::StartReception_Convo() { StartConversations(receptionConvo); }

Routine UsefulFunctions::StartConversation_Coroutine(Conversations con) {
  Ref<UsefulFunctions> self(this);
  DisableCanvas_Hud();
  if (Animator* a = shownModelAnimator()) {
    a->setBool("run", false);
    a->setBool("fastRun", false);
  }
  const int quest = keys::kQuest.get(world().prefs());
  int speaker = 0;
  show(arrow, false);
  if (Animator* model = questModelAnimator()) model->setBool("run", false);
  show(converationPanel, true);
  if (Image* i = person1Image.get()) i->sprite = con.person1Image;
  if (Image* i = person2Image.get()) i->sprite = con.person2Image;
  for (const std::string& line : con.convoText) {
    if (con.isTwoPerson) {
      showImage(person1Image, speaker % 2 == 0);
      showImage(person2Image, speaker % 2 != 0);
    } else {
      showImage(person1Image, true);
    }
    if (Text* text = conversText.get()) {
      text->text = line;
      if (auto* typewriter = text->gameObject().getComponent<Typewriter>()) typewriter->type(line);
    }
    world().console().log("conversation: " + line);
    ++speaker;
    co_await WaitSeconds{kSecondsPerLine};
    if (!self) co_return;
  }
  show(converationPanel, false);
  show(arrow, true);
  const bool keyTalkQuest = quest == kKeyTalkQuests[0] || quest == kKeyTalkQuests[1];
  if (quest == kTalkSuccessQuest || (keyTalkQuest && isConvoComplete)) SuccessLevel();
  show(joystic, true);
  EnableCanvas_Hud();
}

// Quest intros.

int UsefulFunctions::beginIntro() {
  DisableCanvas_Hud();
  const int quest = keys::kQuest.get(world().prefs());
  QuestManager* driver = QuestManager::Instance(world());
  const auto* table = getComponent<Quests>();
  if (table && driver && driver->infoBox) {
    if (const Quests::AllQuests* q = entry(world(), table->allQuests, quest, "Quest", "allQuests"))
      if (auto* text = driver->infoBox->getComponentInChildren<Text>(true)) text->text = q->statement;
  }
  if (auto* rig = player ? player->getComponent<ChangePlayer>() : nullptr) {
    if (const std::optional<int> model = questModelIndex(quest)) rig->ActivePlayerWithIndex(*model);
  }
  return quest;
}

// The intro with fixed cameras: the shared scene camera and the quest's own one are shown for
// kIntroSeconds, then the HUD component's cams and dialog box take over.
Routine UsefulFunctions::StartCutscene_Coroutine() {
  Ref<UsefulFunctions> self(this);
  const int quest = beginIntro();
  QuestManager* driver = QuestManager::Instance(world());
  // Both cameras are kept as Refs because they are used again after the wait and may be gone by
  // then.
  Ref<GameObject> sceneCamera(driver ? driver->CutSceneCam.get() : nullptr);
  Ref<GameObject> questCamera;
  if (const Ref<GameObject>* cam = entry(world(), strtCutsceneCam, quest, "Quest", "strtCutsceneCam")) questCamera = *cam;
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

// The intro with a moving camera. The shot gets the same kIntroSeconds that this routine waits, so
// the two lengths have to stay equal for the handover to fit.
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
    // Turns on only the camera that the HUD component reports as active, whereas
    // StartCutscene_Coroutine shows its cams object.
    if (GameObject* camera = hud->getActiveCamera()) camera->setActive(true);
    hud->EnableDialogBoxAndButton();
  }
}

// Cutscenes of the level scene.

Routine UsefulFunctions::secondLvlCutscene_Coroutine() {
  Ref<UsefulFunctions> self(this);
  world().console().log("action secondLvlCutscene_Coroutine");
  show(walkingWomen, true);
  co_await WaitSeconds{kWalkBeforeTalkSeconds};
  if (!self) co_return;
  // Starts the talk as a routine of its own and returns at once; whether the quest ends is decided
  // there.
  StartConversations(second_LvlConvo);
}

void UsefulFunctions::Off_Run_Animator() { setBool(walkingWomen.get(), "run", false); }

// Ends without SuccessLevel: it leads into the purchase by showing the buy particles, and
// BuyPanel_Coroutine later hides them and ends the quest.
Routine UsefulFunctions::lvl1_ShopCutscene() {
  Ref<UsefulFunctions> self(this);
  QuestManager* driver = QuestManager::Instance(world());
  Ref<GameObject> camera(driver ? driver->CutSceneCam.get() : nullptr);
  show(shopCutscene, true);
  show(camera, true);
  co_await WaitSeconds{kCutsceneSeconds};
  if (!self) co_return;
  show(camera, false);
  show(buyParticles_Parent, true);
  show(shopCutscene, false);
}

// Uses the same shared camera and 7 seconds as the shop cutscene, but here the end of the scene is
// also the end of the quest.
Routine UsefulFunctions::lvl2_carCutscene() {
  Ref<UsefulFunctions> self(this);
  QuestManager* driver = QuestManager::Instance(world());
  Ref<GameObject> camera(driver ? driver->CutSceneCam.get() : nullptr);
  show(carCutscene_parent, true);
  show(camera, true);
  co_await WaitSeconds{kCutsceneSeconds};
  if (!self) co_return;
  show(camera, false);
  show(carCutscene_parent, false);
  SuccessLevel();
}

}  // namespace story
