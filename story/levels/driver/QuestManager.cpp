#include "story/levels/driver/QuestManager.h"

#include <algorithm>
#include <cmath>

#include "common/Show.h"
#include "common/Tags.h"
#include "common/fighters/DeathNotices.h"
#include "common/fighters/Numbers.h"
#include "common/fighters/StatBlock.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Time.h"
#include "platform/packages/Ads.h"
#include "platform/packages/AppServices.h"
#include "platform/packages/FurtherInterstitial.h"
#include "platform/packages/Typewriter.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Screen.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/ads/AdsManager.h"
#include "story/levels/menus/Constants.h"
#include "story/levels/progress/CLProgress.h"
#include "story/levels/quests/Tutorials.h"
#include "story/player/ai/AIfriendC.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/rig/SelectedCharacter.h"

using namespace engine;
using common::show;

namespace story {

namespace {

constexpr const char* kLevelSelect = "CrazyLevelScene";
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kLoading = "Loading";
constexpr const char* kLevelScene = "MainScene";
constexpr const char* kBannerOpen = "GameOver_Open";
constexpr const char* kBannerClose = "GameOver_Close";
constexpr const char* kFinisherCamera = "rotateCamera";
constexpr float kFinisherTimeScale = 0.4f;
constexpr float kGameOverTimeScale = 0.001f;
constexpr float kSuccessVolume = 0.8f;
constexpr float kEatStep = 0.2f;
// The stack of target rows ends here for five and six rows from a start of 230.13.
constexpr float kPanelEndFive = -206.67f;
// Both ends come from the same row height: 230.13 + 206.67 = 436.80 over five rows and 230.13 +
// 294.03 = 524.16 over six are 87.36 a row.
constexpr float kPanelEndSix = -294.03f;

// By quest: the console line of its success and the ad shown 1.5 s after it.
struct SuccessRow {
  const char* line;
  QuestManager::AdAfter ad;
};
using Ad = QuestManager::AdAfter;
constexpr std::array<SuccessRow, QuestManager::kQuestCount> kSuccessRows{{
    {"level", Ad::VideoOrInterstitial},
    {"leve2", Ad::AutoInterstitial},
    {"leve3", Ad::ExtraInterstitial},
    {"leve4", Ad::PreloadedInterstitial},
    {"leve5", Ad::AutoInterstitial},
    {"leve6", Ad::VideoOrInterstitial},
    {"leve7", Ad::AutoInterstitial},
    {"leve8", Ad::ExtraInterstitial},
    {"leve9", Ad::PreloadedInterstitial},
    {"leve10", Ad::AutoInterstitial},
    {"leve11", Ad::AutoInterstitial},
    {"leve12", Ad::AutoInterstitial},
}};
constexpr int kFlyInFrom = 10;       // these quests open with the fly-in camera
constexpr int kFirstTimedQuest = 8;  // from here on a success stops the countdown

// Compared with the dead object's exact name; a match can start the slow-motion finisher.
constexpr std::array<const char*, 4> kBosses{"Spider", "SpiderMan", "Hulk", "Wolverine"};

// Has to hold before a quest number indexes one of the per-quest arrays, whose entries run from 0
// to 11.
bool inPlay(int quest) { return quest >= 0 && quest < QuestManager::kQuestCount; }

Text* childText(GameObject* object) { return object ? object->getComponentInChildren<Text>(true) : nullptr; }

// An index outside the list and an empty reference both give null, so callers have one thing to
// test.
template <class T>
GameObject* at(const std::vector<Ref<T>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

// Rows and the panel are canvas rectangles; an object without one is placed by its transform.
Vec2 localPlace(GameObject& object) {
  if (auto* rect = object.getComponent<RectTransform>()) return rect->anchoredPosition;
  const Vec3 p = object.transform().localPosition();
  return {p.x, p.y};
}
// A canvas rectangle takes x and y; z counts just for an object placed by its transform.
void setLocalPlace(GameObject& object, Vec3 place) {
  if (auto* rect = object.getComponent<RectTransform>()) rect->anchoredPosition = {place.x, place.y};
  else object.transform().setLocalPosition(place);
}

}  // namespace

// These names are called as strings: watchvideo sends "startNext" and GameOver invokes
// "showGameOver". Renaming an entry breaks such callers without a compile error.
void QuestManager::Describe(TypeBuilder<QuestManager>& t) {
  t.op("getQuest", &QuestManager::getQuest)
      .op("setQuestID", &QuestManager::setQuestID)
      .op("StartOk", &QuestManager::StartOk)
      .op("startNext", &QuestManager::startNext)
      .op("showGameOver", &QuestManager::showGameOver)
      .op("questSuccessfull", &QuestManager::questSuccessfull)
      .op("reached", &QuestManager::reached)
      .op("consumed", &QuestManager::consumed)
      .op("showEat", &QuestManager::showEat)
      .op("hideEat", &QuestManager::hideEat)
      .op("PauseMenu", &QuestManager::PauseMenu)
      .op("Resume", &QuestManager::Resume)
      .op("OpenInfoPanel", &QuestManager::OpenInfoPanel)
      .op("CloseInfoPanel", &QuestManager::CloseInfoPanel)
      .op("hideSuccessStartNext", &QuestManager::hideSuccessStartNext)
      .op("HomeSuccess", &QuestManager::HomeSuccess)
      .op("RateUs", &QuestManager::RateUs)
      .op("Restart", &QuestManager::Restart)
      .op("Home", &QuestManager::Home)
      .op("Revive", &QuestManager::Revive)
      .op("RateusPanel", &QuestManager::RateusPanel)
      .op("ResumeRateusFailed", &QuestManager::ResumeRateusFailed)
      .op("SkipNo", &QuestManager::SkipNo)
      .op("SkipWatchVideo", &QuestManager::SkipWatchVideo);
}

void QuestManager::Fields(FieldVisitor& v) {
  v.field("AdsObj", AdsObj);
  v.field("extraInterstitial", extraInterstitial);
  v.field("pauseWindow", pauseWindow);
  v.field("infoBox", infoBox);
  v.field("successBox", successBox);
  v.field("gameOver", gameOver);
  v.field("rateBox", rateBox);
  v.field("questInfoPanel", questInfoPanel);
  v.field("Eat", Eat);
  v.field("EatBAR", EatBAR);
  v.field("showWindow", showWindow);
  v.field("playerList", playerList);
  v.field("player", player);
  v.field("allowEat", allowEat);
  v.field("eatProgress", eatProgress);
  // The field names count from 1 and the quests from 0, so quest 0 uses "zone1enemies" and quest
  // 11 "zone12enemies".
  for (int i = 0; i < kQuestCount; ++i)
    v.field("zone" + std::to_string(i + 1) + "enemies", zoneEnemies[static_cast<std::size_t>(i)]);
  v.field("timerText", timerText);
  v.field("zonePositions", zonePositions);
  v.field("players", players);
  v.field("CutSceneCam", CutSceneCam);
  v.field("timerCount", timerCount);
  v.field("allowTimer", allowTimer);
  v.field("questId", questId);
  v.field("gameOverPanel", gameOverPanel);
  v.field("panel", panel);
  v.field("pivotPoint", pivotPoint);
  v.field("animals", animals);
  v.field("successSound", successSound);
  v.field("failureSound", failureSound);
  v.field("SkipWindow", SkipWindow);
  v.field("Joystick", Joystick);
  v.field("info", info);
  v.field("ScoreText", ScoreText);
  v.field("RateUSOnFailed", RateUSOnFailed);
  v.field("successCam", successCam);
  v.field("Cat", Cat);
  v.field("CutSceneCam1", CutSceneCam1);
  v.field("Catlvl11Pos", Catlvl11Pos);
}

QuestManager* QuestManager::Instance(World& world) { return sceneInstance<QuestManager>(world); }

void QuestManager::Start() {
  // After the save writer, which listens from the world's set-up: the player is saved
  // before its game is over.
  common::DeathNotices::of(world()).listen(*this, [this](common::StatBlock& fighter) { fighterDied(fighter); });
  startPivot_ = pivotPoint;
  if (AdsObj) AdsObj->ShowBannerAd();
  AdsObj = Ref<AdsManager>(world().findObjectOfType<AdsManager>());
  extraInterstitial = Ref<FurtherInterstitial>(world().findObjectOfType<FurtherInterstitial>());

  isSuccess = false;
  TotalScore = keys::kTotalScore.get(world().prefs());
  ShowScore();
  world().system<Screen>().setOrientation(ScreenOrientation::LandscapeLeft);

  show(CutSceneCam, false);
  show(zoneEnemies[0], false);
  show(zoneEnemies[1], false);
  show(gameOver, false);

  if (keys::kTutorial.get(world().prefs()) == 1) {
    world().console().log("tutorial");
    if (auto* tutorial = getComponent<Tutorials>()) tutorial->tutorialOk();
    else world().console().log("No tutorial on \"" + gameObject().name() + "\"; the quest waits for \"setQuestID\"");
    return;
  }
  getQuest(questToPlay(keys::kQuest.get(world().prefs())));
}

// A negative number is also replaced in the saved settings: -1 plays quest 0 now and reads as 0
// next time.
int QuestManager::questToPlay(int stored) {
  if (stored >= 0) return stored;  // 12 and above: the table has no such quest, the end screen
  world().console().log("Stored quest " + std::to_string(stored) + " is not a quest; quest 0 is played");
  keys::kQuest.set(world().prefs(), 0);
  return 0;
}

void QuestManager::setQuestID(int quest) { getQuest(questToPlay(quest)); }

// Serves the first set-up and the retry after a time-up. The placement steps check the number
// themselves, so quest 12 places nobody and goes on to the end banner.
void QuestManager::getQuest(int quest) {
  // Free mode plays quest 10 whatever was asked for, and the steps below work with 10 as well.
  if (keys::kFreeMode.get(world().prefs()) == 1) quest = 10;
  questId = quest;

  auto* table = getComponent<Quests>();
  if (!table) world().console().log("No quest table on \"" + gameObject().name() + "\"");
  // The test for a table comes first, as setQuest is called through it.
  const bool exists = table && table->setQuest(questId) && inPlay(questId);

  disableEnemies();
  // Has to follow disableEnemies, which would otherwise hide the group just shown.
  activatingEnemies(questId);
  settingPositions(questId);
  placeCatAndStartIntro(questId);

  if (!exists) {
    setBanner("Game Completed !", kBannerOpen);
    startRoutine(GameComplete());
    return;
  }
  startQuest = true;
  // showTargets and count dereference target and Amount, so neither may run before a quest has
  // been set up.
  target = table->targets;
  Amount = table->Amount;
  showTargets();
  world().console().log("Quest " + std::to_string(questId) + " set up: " + table->quest);
}

void QuestManager::disableEnemies() {
  for (int i = 0; i < 10; ++i) show(zoneEnemies[static_cast<std::size_t>(i)], false);
}

void QuestManager::activatingEnemies(int quest) {
  if (inPlay(quest)) show(zoneEnemies[static_cast<std::size_t>(quest)], true);
}

// One saved choice indexes both players and playerList. The result is null when the choice does
// not fit the list or the entry is empty.
GameObject* QuestManager::selectedPlayer(const std::vector<Ref<GameObject>>& list, const char* listName) const {
  const auto index = world().system<SelectedCharacter>().indexInto(list.size(), listName);
  return index ? list[*index].get() : nullptr;
}

void QuestManager::settingPositions(int quest) {
  if (!inPlay(quest)) return;
  GameObject* pose = at(zonePositions, quest);
  GameObject* selected = selectedPlayer(players, "players");
  if (!pose) {
    world().console().log("Quest " + std::to_string(quest) + " has no start pose; the player stays");
    return;
  }
  if (selected) selected->transform().setPositionAndRotation(pose->transform().position(), pose->transform().rotation());
}

// Quests 0 to 9 open with StartCutscene_Coroutine, 10 and 11 with CutScene_lvlnew. The cat is
// shown in all of them but 3 and 7.
void QuestManager::placeCatAndStartIntro(int quest) {
  if (!inPlay(quest)) return;
  UsefulFunctions* actions = getComponent<UsefulFunctions>();
  // Captures the locals by reference, which holds because it is called before this method returns.
  auto startIntro = [&] {
    if (!actions) {
      world().console().log("No level actions on \"" + gameObject().name() + "\"; no intro");
      return;
    }
    startRoutine(quest >= kFlyInFrom ? actions->CutScene_lvlnew() : actions->StartCutscene_Coroutine());
  };
  // In the last two quests the cat stays put: in quest 11 its controller is off as well.
  auto* catAi = Cat ? Cat->getComponent<AIfriendC>() : nullptr;
  if (catAi && (quest == 10 || quest == 11)) catAi->AllowFollowing = false;
  if (catAi && quest == 11) catAi->setEnabled(false);
  // In quests 0 and 1 the intro starts before the cat is shown; from quest 2 on the cat is shown
  // or hidden first.
  if (quest <= 1) {
    startIntro();
    show(Cat, true);
    return;
  }
  if (quest == 11) {
    show(Cat, true);
    if (Cat && Catlvl11Pos)
      Cat->transform().setPositionAndRotation(Catlvl11Pos->transform().position(), Catlvl11Pos->transform().rotation());
  } else {
    show(Cat, quest != 3 && quest != 7);
  }
  startIntro();
}

// Rows and targets are matched by object name. The outer loop follows the animals list, so the
// rows stack in that order and not in the table's. A name listed twice takes two steps and keeps
// the second amount. A row without a target is left as it was.
void QuestManager::showTargets() {
  const std::vector<std::string>& names = *target;
  const std::vector<int>& amounts = *Amount;
  for (const Ref<GameObject>& rowRef : animals) {
    GameObject* row = rowRef.get();
    if (!row) continue;
    for (std::size_t j = 0; j < names.size(); ++j) {
      if (row->name() != names[j]) continue;
      row->setActive(true);
      setLocalPlace(*row, setPivot(localPlace(*row).x));
      if (Text* amount = childText(row); amount && j < amounts.size()) amount->text = std::to_string(amounts[j]);
    }
  }
  setPanel(pivotPoint);
}

// Steps down before placing, so the first row lies one step below the start and pivotPoint ends on
// the last row: from 230.13, five rows end at -206.67.
Vec3 QuestManager::setPivot(float x) {
  pivotPoint -= kRowStep;
  return {x, pivotPoint, 0};
}

void QuestManager::setPanel(float pivot) {
  auto* rect = panel ? panel->getComponent<RectTransform>() : nullptr;
  if (!rect) return;
  float growth = 0;
  // The match is exact, so a stack that ends on another value leaves the panel alone. Five rows
  // add 125 to its height and six add 150; both lower its y by 25.
  if (pivot == kPanelEndFive) growth = 125;
  else if (pivot == kPanelEndSix) growth = 150;
  else return;
  rect->size.y += growth;
  rect->anchoredPosition.y -= 25;
}

void QuestManager::StartOk() {
  if (AdsObj) AdsObj->ShowCachedInterstitial();
  showGUI();
  show(info, true);
  show(infoBox, false);
  if (GameObject* selected = selectedPlayer(playerList, "playerList")) selected->setTag("Player");
  // Sets normal speed outright, whatever the scale was while the info box was up.
  world().time().setTimeScale(1);
  if (UsefulFunctions* actions = UsefulFunctions::Instance(world())) actions->EnableCanvas_Hud();
}

dogsactive* QuestManager::hud() const { return getComponent<dogsactive>(); }

void QuestManager::hideGUI() {
  if (dogsactive* h = hud()) h->disableComponents();
}

void QuestManager::showGUI() {
  if (dogsactive* h = hud()) h->enableComponents();
}

void QuestManager::ShowScore() {
  if (ScoreText) ScoreText->text = std::to_string(TotalScore);
}

// A null clip changes the words and starts no animation, which is how GameComplete swaps the text
// on a banner that is already open.
void QuestManager::setBanner(const std::string& text, const char* clip) {
  if (Text* t = childText(gameOverPanel.get())) t->text = text;
  if (clip) {
    if (auto* animation = gameOverPanel ? gameOverPanel->getComponent<Animation>() : nullptr) animation->play(clip);
  }
}

// getQuest has opened the banner with the first text. The second text replaces it at 3 s and the
// banner closes at 5 s.
Routine QuestManager::GameComplete() {
  co_await WaitSeconds{3};
  show(panel, false);
  setBanner("FROM NOW, ROBOT RULES !", nullptr);
  co_await WaitSeconds{2};
  setBanner("FROM NOW, ROBOT RULES !", kBannerClose);
  co_await WaitSeconds{2};
}

// ---- Play ----

void QuestManager::Update() {
  if (world().input().getKeyDown("escape")) {
    world().time().setTimeScale(pauseToggle ? 1.0f : 0.0f);
    show(pauseWindow, !pauseToggle);
    pauseToggle = !pauseToggle;
  }
  if (!startQuest) return;
  if (allowTimer) {
    if (timerCount <= 0) {
      allowTimer = false;
      TimeUp();
      timerCount = kCountdownSeconds;
    } else {
      startRoutine(timer());
      allowTimer = false;
    }
  }
  if (isSuccess && inPlay(questId) && !defeatTargetsStand()) takeSuccess();
}

bool QuestManager::defeatTargetsStand() const {
  const auto* table = getComponent<Quests>();
  if (!table || questId < 0 || static_cast<std::size_t>(questId) >= table->allQuests.size()) return false;
  if (!table->allQuests[static_cast<std::size_t>(questId)].kill) return false;
  const std::vector<int>& amounts = *Amount;
  return std::any_of(amounts.begin(), amounts.end(), [](int left) { return left > 0; });
}

Routine QuestManager::timer() {
  timerCount -= 1;
  if (timerText) timerText->text = std::to_string(timerCount);
  // Waits in game time, so a pause stops the countdown too.
  co_await WaitSeconds{1};
  allowTimer = true;
}

void QuestManager::takeSuccess() {
  const SuccessRow& row = kSuccessRows[static_cast<std::size_t>(questId)];
  world().console().log(row.line);
  // Update needs both startQuest and isSuccess, and this method clears both, so one success is
  // taken once.
  startQuest = false;
  if (questId >= kFirstTimedQuest) allowTimer = false;
  startRoutine(QuestSuccessRoutine());
  isSuccess = false;
  startRoutine(AdAfterSuccess(row.ad));
}

// Shows the same ending on request, without the ad and without touching isSuccess.
void QuestManager::questSuccessfull() { startRoutine(QuestSuccessRoutine()); }

Routine QuestManager::AdAfterSuccess(AdAfter ad) {
  co_await WaitSeconds{1.5f};
  switch (ad) {
    case AdAfter::VideoOrInterstitial:
      if (AdsObj) AdsObj->ShowVideoOrPreloadedInterstitial();
      break;
    case AdAfter::ExtraInterstitial:
      if (extraInterstitial) extraInterstitial->Show();
      break;
    case AdAfter::PreloadedInterstitial:
      if (AdsObj) AdsObj->ShowPreloadedInterstitial();
      break;
    case AdAfter::AutoInterstitial:
      Ads::of(world()).showAutoInterstitial();
      break;
  }
}

void QuestManager::playSound(const std::string& clip, float volume) {
  if (clip.empty()) return;
  if (auto* source = getComponent<AudioSource>()) source->playOneShot(clip, volume);
}

// The sound and camera come at 2 s and the box just after 6 s, so the ad at 1.5 s precedes both.
// Time is stopped last, because the waits run in game time and would not end at scale 0.
Routine QuestManager::QuestSuccessRoutine() {
  co_await WaitSeconds{2};
  playSound(successSound, kSuccessVolume);
  hideGUI();
  show(successCam, true);
  co_await NextFrame{};
  co_await WaitSeconds{4};
  if (dogsactive* h = hud()) show(h->canva_Dialogbox, true);
  show(successBox, true);
  world().time().setTimeScale(0);
}

// Takes one from each entry of this name that is above 0, so an amount is not pushed below 0, and
// two entries of the same name both go down. It changes the amounts and their texts; it does not
// raise isSuccess.
void QuestManager::count(const std::string& name) {
  std::vector<std::string>& names = *target;
  std::vector<int>& amounts = *Amount;
  for (std::size_t i = 0; i < names.size() && i < amounts.size(); ++i) {
    if (names[i] != name || amounts[i] <= 0) continue;
    amounts[i] -= 1;
    auto row = std::find_if(animals.begin(), animals.end(), [&](const Ref<GameObject>& r) { return r && r->name() == name; });
    // A target without a row has already been counted; just its number is not shown.
    if (row == animals.end()) continue;
    if (Text* amount = childText(row->get())) amount->text = std::to_string(amounts[i]);
  }
}

void QuestManager::reached(const std::string& targetName) { count(targetName); }
void QuestManager::consumed(const std::string& targetName) { count(targetName); }

void QuestManager::fighterDied(common::StatBlock& fighter) {
  GameObject& who = fighter.gameObject();
  if (who.compareTag(common::tags::kPlayer)) GameOver();
  else if (who.compareTag(common::tags::kEnemy)) targetKilled(who);
}

void QuestManager::targetKilled(GameObject& deadtarget) {
  const std::string name = deadtarget.name();
  // Counted before the boss and distance tests, so a kill from afar still goes towards the quest.
  count(name);
  if (std::find(kBosses.begin(), kBosses.end(), name) == kBosses.end()) return;
  GameObject* selected = selectedPlayer(players, "players");
  if (!selected) return;
  const float distance = math::distance(deadtarget.transform().position(), selected->transform().position());
  if (distance < kFinisherRange) startRoutine(finishInAction());
}

Routine QuestManager::finishInAction() {
  Ref<GameObject> selected(selectedPlayer(players, "players"));
  // Halts the countdown and the success check in Update. If isSuccess is set meanwhile, it is
  // taken up when the finisher ends.
  startQuest = false;
  Ref<GameObject> finisherCamera;
  if (selected)
    if (Transform* child = selected->transform().find(kFinisherCamera)) finisherCamera = Ref<GameObject>(child->gameObject());
  show(finisherCamera, true);
  dogsactive* h = hud();
  // Remembered while it is still the active camera, because this same one has to be shown again at
  // the end.
  Ref<GameObject> playerCamera(h ? h->getActiveCamera() : nullptr);
  show(playerCamera, false);
  // The wait below runs in game time, so at 0.4 its 2 s last 5 s on the clock.
  world().time().setTimeScale(kFinisherTimeScale);
  hideGUI();
  co_await WaitSeconds{2};
  showGUI();
  if (dogsactive* back = hud()) back->EnableDialogBoxAndButton();
  world().time().setTimeScale(1);
  show(finisherCamera, false);
  show(playerCamera, true);
  startQuest = true;
}

void QuestManager::startNext() {
  Ads::of(world()).hideBanner();
  // Clears the failure count, so the next failure leads to the plain game-over panel and not to
  // the skip window.
  skipvalue() = 0;
  questProgression(true);
}

// The progressed_ flag lets one visit advance a single quest, even if a button and a video result
// both arrive. A repeated call returns false and changes nothing, not even the scene.
bool QuestManager::questProgression(bool loadLevelSelect) {
  if (progressed_) return false;
  progressed_ = true;
  // Needs the quest just finished, so it runs before the increment: after quest 4 it is given 4,
  // and 5 is then saved as the quest to play.
  if (auto* progress = getComponent<CLProgress>()) progress->updateLevel(keys::kQuest.name, questId);
  else world().console().log("No level progress on \"" + gameObject().name() + "\"; \"SavedQuest\" stays");
  questId += 1;
  keys::kQuest.set(world().prefs(), questId);
  UpdateScore(kQuestReward);
  // UpdateScore has just copied the new total into ScorePoints, so the save must come after it.
  keys::kTotalScore.set(world().prefs(), ScorePoints);
  if (loadLevelSelect) world().system<SceneManager>().loadScene(kLevelSelect);
  return true;
}

void QuestManager::UpdateScore(int scr) {
  TotalScore = common::addInt(TotalScore, scr);
  ScorePoints = TotalScore;
  ShowScore();
}

void QuestManager::hideSuccessStartNext() {
  // QuestSuccessRoutine left time stopped; it has to run again before the next scene loads.
  world().time().setTimeScale(1);
  show(successBox, false);
  show(rateBox, false);
  startNext();
}

void QuestManager::leaveFor(const char* scene) {
  world().destroy(player);
  // The load takes effect later, so the ad calls below still run with this scene's objects.
  world().system<SceneManager>().loadScene(scene);
  if (AdsObj) AdsObj->ShowPreloadedInterstitial();
  Ads::of(world()).hideBanner();
}

void QuestManager::HomeSuccess() {
  // After quest 4 this stores 4 and questProgression then stores 5. If the progress was already
  // made, questId is 5 by now and this stores 5.
  keys::kQuest.set(world().prefs(), questId);
  Ads::of(world()).hideBanner();
  skipvalue() = 0;
  // Passes false because leaveFor loads the main menu; true would ask for the level select first.
  questProgression(false);
  leaveFor(kMainMenu);
}

void QuestManager::RateUs() {
  const std::string url = Constants::of(world()).rateUrl();
  if (url.empty()) world().console().log("No store package id is set; the rating link is not opened");
  else AppServices::of(world()).openUrl(url);
  show(rateBox, false);
  // Time runs again whether or not there was a link to open.
  world().time().setTimeScale(1);
}

void QuestManager::GameOver() {
  show(Joystick, false);
  playSound(failureSound, 1);
  // The first failure since the count was cleared gets the game-over panel after a delay; a later
  // one gets the skip window at once.
  if (skipvalue() != 0) {
    show(SkipWindow, true);
    return;
  }
  invoke("showGameOver", kGameOverDelay);
  // startNext, HomeSuccess and Home set this back to 0; Restart leaves it as it is.
  skipvalue() += 1;
}

void QuestManager::showGameOver() {
  // Almost still, but not 0, which PauseMenu would take for a pause. At 0.001 one second of game
  // time lasts 1000 s.
  world().time().setTimeScale(kGameOverTimeScale);
  show(gameOver, true);
}

void QuestManager::SkipNo() {
  show(SkipWindow, false);
  show(gameOver, true);
}

// Goes through the same guard as startNext, so the quest advances once even if both are called.
void QuestManager::SkipWatchVideo() { questProgression(true); }

// Does not write the saved quest, so the same number is read at the next set-up.
void QuestManager::Restart() {
  if (AdsObj) AdsObj->ShowVideoOrPreloadedInterstitial();
  keys::kScene.set(world().prefs(), kLevelScene);
  if (GameObject* selected = selectedPlayer(playerList, "playerList")) world().destroy(*selected);
  world().system<SceneManager>().loadScene(kLoading);
}

void QuestManager::Home() {
  skipvalue() = 0;
  // Stores the quest being played, which can differ from the saved one after setQuestID or in free
  // mode.
  keys::kQuest.set(world().prefs(), questId);
  leaveFor(kMainMenu);
}

// Left as it was, the panel would go and leave the player dead in a world at 0.001.
void QuestManager::Revive() { Restart(); }

void QuestManager::RateusPanel() { show(RateUSOnFailed, true); }
void QuestManager::ResumeRateusFailed() { show(RateUSOnFailed, false); }

void QuestManager::TimeUp() {
  setBanner("TIME UP !", kBannerOpen);
  startRoutine(TimeUpRoutine());
}

Routine QuestManager::TimeUpRoutine() {
  co_await WaitSeconds{2};
  setBanner("TIME UP !", kBannerClose);
  co_await WaitSeconds{1};
  // Must come before getQuest, because showTargets stacks the rows down from here. After five rows
  // pivotPoint stands at -206.67, and the retry's rows would begin below that.
  pivotPoint = startPivot_;
  // Sets the quest up again inside the running scene, so the score carries on.
  getQuest(questId);
}

void QuestManager::PauseMenu() {
  Input& input = world().input();
  // A scale of 0 counts as paused whoever set it, so this call also ends a pause made with the
  // escape key.
  if (showWindow || world().time().timeScale() == 0) {
    showWindow = false;
    world().time().setTimeScale(1);
    input.setCursorLock(CursorLock::Locked);
    show(pauseWindow, false);
    return;
  }
  show(Joystick, false);
  world().console().log("pause");
  world().time().setTimeScale(0);
  showWindow = true;
  input.setCursorLock(CursorLock::None);
  show(pauseWindow, true);
}

// Not a toggle, unlike PauseMenu: calling it again while the game runs changes nothing.
void QuestManager::Resume() {
  show(Joystick, true);
  showWindow = false;
  world().time().setTimeScale(1);
  world().input().setCursorLock(CursorLock::Locked);
  show(pauseWindow, false);
}

void QuestManager::OpenInfoPanel() {
  show(Joystick, false);
  show(questInfoPanel, true);
  auto* table = getComponent<Quests>();
  const std::string statement = table ? table->quest : std::string();
  GameObject* infoPanel = questInfoPanel.get();
  // Written in full first, so the statement is there even if the panel has no typewriter. Without
  // a quest table it is empty.
  if (Text* text = childText(infoPanel)) text->text = statement;
  if (auto* typewriter = infoPanel ? infoPanel->getComponentInChildren<Typewriter>(true) : nullptr)
    typewriter->type(statement);
}

void QuestManager::CloseInfoPanel() {
  // OpenInfoPanel does not stop time itself; closing sets normal speed whatever the scale was.
  world().time().setTimeScale(1);
  show(questInfoPanel, false);
  show(Joystick, true);
}

void QuestManager::showEat() { show(Eat, true); }
void QuestManager::hideEat() { show(Eat, false); }

// A true result costs 0.2 of the bar. With 0.5 left, two calls succeed and leave 0.3 and then 0.1;
// the third hides the eat control, refills the progress to 1 and returns false.
bool QuestManager::Eatbar() {
  if (eatProgress > kEatStep) {
    eatProgress -= kEatStep;
    if (EatBAR) EatBAR->setFillAmount(eatProgress);
    allowEat = true;
    return true;
  }
  hideEat();
  eatProgress = 1;
  allowEat = false;
  return false;
}

}  // namespace story
