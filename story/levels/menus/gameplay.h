#pragma once
// The story game's character selection (scene "CharacterSelect"). Three characters stand on
// a stage; next and back step through them while the camera glides to each one's pose, four
// bars show the character's health, speed, attack and defence, and the shown model plays its
// selection animation and sound. The choice goes to the world's SelectedCharacter, which
// the level reads after the screen is left; it is 0 whenever the screen starts.
//
// Character 0 is free; 1 and 2 are locked until bought with "TotalScore" (2,000 and 3,500)
// or unlocked by a finished rewarded video ("car1", "car2" = 1). A confirmed purchase buys
// only a character still locked whose price the stored score covers, so a second tap of
// the confirmation takes nothing more. A video that is not watched to the end lets the
// shown locked character be played on this visit only, and never locks a bought one again.
// Play hides the panel and loads the level select after half a second, once.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace story {

class SelectedCharacter;

class gameplay : public engine::Component {
 public:
  static constexpr const char* kTypeName = "gameplay";
  static constexpr const char* kLevelSelectScene = "CrazyLevelScene";
  static constexpr const char* kMenuScene = "MainMenu";
  static constexpr const char* kVideoPlacement = "rewardedVideo";
  static constexpr float kPlayDelay = 0.5f;
  static constexpr float kClickVolume = 0.7f;
  static constexpr int kCharacters = 3;

  // What the screen shows and asks for each character.
  struct Offer {
    float health, speed, attack, defence;
    int cost;           // 0: free
    const char* price;  // the price tag's text
    const char* hint;   // the unlock hint under the lock
  };
  static const Offer& offer(int character);

  // How far along its way the camera moves this frame, 0 to 1: `elapsed` seconds since the
  // screen started times `speed` over `journeyLength`. No journey puts it at the end at once.
  static float glideFraction(double elapsed, float speed, float journeyLength);

  static void Describe(engine::TypeBuilder<gameplay>& t);
  void Fields(engine::FieldVisitor& v) override;

  void Start() override;
  void Update() override;

  // Buttons.
  void nextteam();
  void backteam();
  void bikeselect();
  void BUYCAR();
  void DNTBUYCAR();
  void OK();
  void PopUpOk();
  void buyflycar();
  void watchVideo();
  void playlevel();
  // The results of a rewarded video.
  void ifVideoWatched();
  void ifVideoNotWatched();

  void Play_ButtonClickSound();
  void Bikes0() { setBars(0); }
  void Bikes1() { setBars(1); }
  void Bikes2() { setBars(2); }
  void bikesoff();
  void playAnimAndSound();

  std::vector<engine::Ref<engine::GameObject>> bikes;  // the models on the stage, by character
  std::vector<std::string> playerSelectAnimName;      // the state each model plays when shown
  std::vector<std::string> selectedSound;              // optional clip per character; "" is none
  engine::Ref<engine::GameObject> cam;
  engine::Ref<engine::GameObject> pos1, pos2, pos3;  // camera poses of characters 0, 1, 2
  engine::Ref<engine::GameObject> prices;
  engine::Ref<engine::GameObject> MainPanel;
  engine::Ref<engine::Text> score;
  engine::Ref<engine::Text> carprice;
  engine::Ref<engine::Canvas> buycar, maincanvas, notEnoughscr, notavail;
  engine::Ref<engine::Button> buy, play;
  std::string sound_touch;
  float speed = 0.1f;
  engine::Ref<engine::Image> HealthFiller, SpeedFiller, AttackFiller, DefenceFiller;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::Text> PlayerLevel;

  // Set when the screen starts and as it is used.
  int purchasedcar1 = 0, purchasedcar2 = 0;  // "car1", "car2" as last read (1: unlocked)
  int scorecount = 0;                        // "TotalScore" as last read
  double startTime = 0;
  float journeyLength = 0;
  int p = 0;  // the character shown now
  int q = 0;  // the character shown before the last switch
  engine::Ref<engine::AudioSource> audio;

 private:
  SelectedCharacter& selected() const;
  // The shown character when it is one that can be bought (1 or 2); 0 otherwise.
  int lockable() const;
  int* flagOf(int character);
  void readScoreAndFlags();
  void showScore();
  void setBars(int character);
  // The display rule after a switch to `character`.
  void display(int character);
  void showModel(int character, bool shown);
  void showPlayOnly();
  engine::Routine delayPlay();

  bool leaving_ = false;
};

}  // namespace story
