#pragma once
// The story level driver, on the driver object of "MainScene" beside UsefulFunctions,
// Quests, Tutorials, CLProgress, dogsactive and watchvideo (found on its own object).
//
// Set-up: on its first frame it shows the banner, reads the score and sets up the stored
// quest (or starts the tutorial, which sets the quest up through "setQuestID"). A quest's
// set-up shows its enemy zone, puts the selected player at the quest's start pose, places
// the cat, starts the intro and lays out the target panel: matching rows stack downwards
// 87.36 units apart from `pivotPoint` in single precision, and the panel grows when the
// stack ends exactly at -206.67 or -294.03. A quest past the table shows the end screen.
// A stored "Quest" of 12 and above is the end screen; a negative one plays quest 0 (and is
// stored as 0, so the level's actions read the same quest), with a console line.
//
// Play: the back key toggles the pause window in every state; the optional countdown runs
// while `allowTimer`; a success flag set by UsefulFunctions.SuccessLevel is taken for
// quests 0 to 11 only, and for a kill quest only once every target is counted out: until
// the last one falls the flag stays set. From its start it hears the fighters' deaths (after
// the save writer): the player's fails the quest, an enemy's counts by the dead object's
// name, and a boss dying within 10 units of the player plays the slow-motion finisher.
//
// Moving on happens once per visit of the level: the second "startNext", skip or
// progression before the load takes effect adds nothing. The failure counter lives with
// the world: the first failure shows the game-over panel 3 s later, later ones the skip
// window at once, until a success, a finished video or Home clears it. Revive plays the
// quest again like Restart (the counter is kept). A time-out replays the quest in place
// from the scene's own start `pivotPoint`.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "story/levels/quests/Quests.h"

namespace common {
class StatBlock;
}

namespace engine {
class FurtherInterstitial;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace story {

class AdsManager;
class dogsactive;

// The failure counter: 1 once a quest was failed since the last move on or Home. It
// outlives every scene load of the world.
class FailureCounter : public engine::WorldSystem {
 public:
  explicit FailureCounter(engine::World& /*world*/) {}
  int skipvalue = 0;
};

class QuestManager : public engine::Component {
 public:
  static constexpr const char* kTypeName = "QuestManager";
  static constexpr int kQuestCount = 12;
  static constexpr float kRowStep = 87.36f;
  static constexpr float kDefaultPivot = 190.13f;
  static constexpr int kCountdownSeconds = 140;
  static constexpr float kFinisherRange = 10;
  static constexpr float kGameOverDelay = 3;
  static constexpr int kQuestReward = 500;
  static void Describe(engine::TypeBuilder<QuestManager>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // The scene's driver; null when there is none.
  static QuestManager* Instance(engine::World& world);

  // Set-up.
  void getQuest(int quest);
  void setQuestID(int quest);
  void disableEnemies();
  void activatingEnemies(int quest);
  void settingPositions(int quest);
  void showTargets();
  engine::Vec3 setPivot(float x);
  void setPanel(float pivot);
  void StartOk();
  void hideGUI();
  void showGUI();
  void ShowScore();
  int getQuestID() const { return questId; }
  bool questStarted() const { return startQuest; }
  const Quests::TargetNames& getTargets() const { return target; }
  const Quests::TargetAmounts& getTargetsAmount() const { return Amount; }

  // What follows a success: the ad shown 1.5 s after it.
  enum class AdAfter { VideoOrInterstitial, AutoInterstitial, ExtraInterstitial, PreloadedInterstitial };

  // Play.
  void GameOver();
  // Counts a kill by the target's name.
  void targetKilled(engine::GameObject& deadtarget);
  void reached(const std::string& targetName);
  void consumed(const std::string& targetName);
  void questSuccessfull();
  void startNext();
  void showGameOver();
  void showEat();
  void hideEat();
  bool Eatbar();

  // Buttons.
  void PauseMenu();
  void Resume();
  void OpenInfoPanel();
  void CloseInfoPanel();
  void hideSuccessStartNext();
  void HomeSuccess();
  void RateUs();
  void Restart();
  void Home();
  void Revive();
  void RateusPanel();
  void ResumeRateusFailed();
  void SkipNo();
  void SkipWatchVideo();

  int& skipvalue() const { return world().system<FailureCounter>().skipvalue; }

  engine::Ref<AdsManager> AdsObj;
  engine::Ref<engine::FurtherInterstitial> extraInterstitial;
  engine::Ref<engine::GameObject> pauseWindow;
  engine::Ref<engine::GameObject> infoBox;  // with a child text: the quest statement
  engine::Ref<engine::GameObject> successBox;
  engine::Ref<engine::GameObject> gameOver;
  engine::Ref<engine::GameObject> rateBox;
  engine::Ref<engine::GameObject> questInfoPanel;  // with a child text and a typewriter
  engine::Ref<engine::GameObject> Eat;
  engine::Ref<engine::Image> EatBAR;
  bool showWindow = false;
  std::vector<engine::Ref<engine::GameObject>> playerList = std::vector<engine::Ref<engine::GameObject>>(3);
  engine::Ref<engine::GameObject> player;  // the rig
  bool allowEat = true;
  float eatProgress = 1;
  std::array<engine::Ref<engine::GameObject>, kQuestCount> zoneEnemies;  // "zone1enemies" ...
  engine::Ref<engine::Text> timerText;
  std::vector<engine::Ref<engine::GameObject>> zonePositions;  // by quest
  std::vector<engine::Ref<engine::GameObject>> players;        // by selected character
  engine::Ref<engine::GameObject> CutSceneCam;
  int timerCount = kCountdownSeconds;
  bool allowTimer = false;
  int questId = 0;
  Quests::TargetNames target = std::make_shared<std::vector<std::string>>(9);
  engine::Ref<engine::GameObject> gameOverPanel;  // the banner: child text, clips
  Quests::TargetAmounts Amount = std::make_shared<std::vector<int>>(12);
  engine::Ref<engine::GameObject> panel;  // the target panel, with a RectTransform
  float pivotPoint = kDefaultPivot;
  std::vector<engine::Ref<engine::GameObject>> animals = std::vector<engine::Ref<engine::GameObject>>(3);
  bool startQuest = false;
  std::string successSound, failureSound;  // clips, played by the AudioSource on this object
  engine::Ref<engine::GameObject> SkipWindow;
  engine::Ref<engine::GameObject> Joystick;
  engine::Ref<engine::GameObject> info;
  int TotalScore = 0;
  int ScorePoints = 0;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::GameObject> RateUSOnFailed;
  bool pauseToggle = false;
  bool isSuccess = false;
  engine::Ref<engine::GameObject> successCam;
  engine::Ref<engine::GameObject> Cat;
  engine::Ref<engine::GameObject> CutSceneCam1;
  engine::Ref<engine::GameObject> Catlvl11Pos;

 private:
  // The quest the stored value stands for, at the start of the level.
  int questToPlay(int stored);
  // A death told on the fighters' channel: the player's ends the quest, an enemy's counts.
  void fighterDied(common::StatBlock& fighter);
  engine::GameObject* selectedPlayer(const std::vector<engine::Ref<engine::GameObject>>& list,
                                     const char* listName) const;
  dogsactive* hud() const;
  void placeCatAndStartIntro(int quest);
  void count(const std::string& name);
  // A kill quest's targets not all counted yet: its success waits for them.
  bool defeatTargetsStand() const;
  void takeSuccess();
  // Unlock, "Quest" + 1, +500 score; the level select when asked. Once per visit.
  bool questProgression(bool loadLevelSelect);
  void UpdateScore(int scr);
  void TimeUp();
  void playSound(const std::string& clip, float volume);
  void setBanner(const std::string& text, const char* clip);
  void leaveFor(const char* scene);

  engine::Routine timer();
  engine::Routine QuestSuccessRoutine();
  engine::Routine finishInAction();
  engine::Routine TimeUpRoutine();
  engine::Routine GameComplete();
  engine::Routine AdAfterSuccess(AdAfter ad);

  float startPivot_ = kDefaultPivot;  // the scene's own start value
  bool progressed_ = false;
};

}  // namespace story
