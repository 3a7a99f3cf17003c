#pragma once
// The story game played by the autoplayer: from the main menu through the character
// selection and the level select into each quest, which it plays by following the
// objective arrow on foot and at the wheel and by tapping what the quest shows (the
// tutorial, the information box, the buy button, the success box), using the robot's ball
// and flight through their canvas buttons where the quest needs them, and on to the end
// screen past the last quest. With a single quest it plays that quest in the level world
// and ends at its success box. A chest it passes near it opens with a tap on the chest
// itself, as a player taps a thing of the world.
//
// It fights what it sees: the nearest enemy within sight draws it in; in reach it holds the
// combo, casts a skill when the mana bar allows, and when its health runs low it jumps and
// rolls back out of the press. A thing in its reach that breaks under a punch, while the
// arrow still shows, it faces and punches. With `standStill` it walks nowhere and fights
// nothing (the failure road: it waits for the game-over panel, restarts, and then plays the
// quest).
//
// It keeps a line per quest: passed or failed, play time, real time, the player's deaths,
// the enemies it saw fall, the health the player lost and the health its allies lost (the
// cat that follows it into most fights, where the gang turns on whichever of the two is
// nearer), and prints them when it ends, also when the run is cut short (with a line for the
// quest then under way).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class StoryAutoplayer : public Autoplayer {
 public:
  static constexpr int kQuestCount = 12;
  // Play time a quest may take before the autoplayer gives it up.
  static constexpr double kQuestSeconds = 300;

  // `onlyQuest`: play that one quest (the level world is loaded with it) instead of all.
  StoryAutoplayer(engine::World& world, std::optional<int> onlyQuest, bool standStill = false);

  struct QuestResult {
    int quest = 0;
    bool passed = false;
    double playSeconds = 0, realSeconds = 0;
    int deaths = 0;
    int enemiesDefeated = 0;
    int healthLost = 0;
    int allyHealthLost = 0;
  };
  const std::vector<QuestResult>& results() const { return results_; }

 protected:
  void decide(const Sight& sight) override;
  void summarise() override;

 private:
  void inLevel(const Sight& sight);
  void play(const Sight& sight);
  void drive(const Sight& sight);
  // Fights the nearest enemy in sight; false when none is.
  bool fight(const Sight& sight);
  // Punches a thing in reach that breaks, while the way still goes on; false when none is.
  bool smash(const Sight& sight);
  void keepCount(const Sight& sight);
  void tapButton(std::string_view name);
  // Kicks a ball in reach toward the arrow; false when none is in reach.
  bool kick(const Sight& sight);
  // Taps the chest once a quest when the player passes near it and a tap reaches it.
  void tapChest(const Sight& sight);
  // The play modes (StoryPlayModes.cpp). The robot's, where the quest needs them, are true
  // while they have the hands this frame.
  bool rollBall(const Sight& sight);  // the ball through the traffic and into a passer-by
  bool fly(const Sight& sight);       // up to a target above the ground, and back down
  void setUpTheCar(const Sight& sight);  // the car's settings panel: touch controls
  bool keepHeld(const Sight& sight, std::string_view name);
  void beginQuest();
  void endQuest(bool passed);
  void report();
  static bool isQuest(int quest) { return quest >= 0 && quest < kQuestCount; }

  std::optional<int> onlyQuest_;
  bool standStill_ = false;
  int quest_ = 0;         // the quest being played or chosen next
  bool playing_ = false;  // between the quest's start and its end
  double questStartPlay_ = 0, questStartReal_ = 0;
  int deaths_ = 0;
  int defeated_ = 0, healthLost_ = 0, allyHealthLost_ = 0;
  std::size_t enemiesSeen_ = 0;
  int lastHitPoints_ = -1;
  std::size_t alliesSeen_ = 0;
  int lastAllyHitPoints_ = -1;  // the shown allies' together, while their number stays
  bool sawFinisher_ = false;
  // A skill or jump button pressed last frame, let go this frame.
  std::string pressed_;
  bool stood_ = false;  // the stick was let go last frame
  double nextSkill_ = 0, nextEscape_ = 0;
  int escapeStep_ = 0;
  bool sawGameOver_ = false;
  bool sawComplete_ = false;
  enum class BallStep { Ready, Turning, Rolling, Back, Done };
  BallStep ballStep_ = BallStep::Ready;
  enum class FlightStep { Walking, Climbing, Descending };
  FlightStep flightStep_ = FlightStep::Walking;
  double modeStart_ = 0;
  float takeOffHeight_ = 0;
  std::string held_;  // the hold button kept pressed
  std::size_t carsSeen_ = 0, passersBySeen_ = 0;  // on the street while the ball rolls
  bool carSetUp_ = false;
  Vec3 lastBall_{0, 0, 0};
  engine::Ref<engine::GameObject> chest_;  // looked for again while none is found
  double nextChestLook_ = 0;
  bool chestTapped_ = false;
  std::vector<QuestResult> results_;
};

}  // namespace game
