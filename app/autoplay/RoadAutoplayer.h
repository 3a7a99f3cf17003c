#pragma once
// The role-playing road played by the autoplayer, from the title: a new game in the middle
// slot as Brann named "Mira"; in "Field1" the villager's talk (on the way the scroll teaches
// "Heal"), the elder's quest, the wolves felled with the combo and "Venom Strike" (rolling
// away when low, a potion from the bag when hurt), their tails picked up, the quest handed in
// (its level teaches "Summon Wolf"), both skills put on the shortcuts "2" and "3" in the skill
// window, the level's points spent on strength in the status window, herbs and a potion bought at the shop, a potion crafted, both keys and the iron
// gate, a save; through the teleporter to "Level1", the scout's news taken, the checkpoint,
// the orc beside it fought with the summoned wolf and the barrier of "Heal", into the lava,
// the retry; back to "Field1", the news handed to the gate warden, and the saved game loaded.
//
// It goes step by step, each from what the screen shows (the GUI's buttons, captions and
// prompts, the shown things of the scene), and gives a step up after kStepSeconds of play.
// It ends with one summary line: passed or failed, play time, real time, enemies defeated,
// player deaths and quests done.
#include <string>
#include <string_view>

#include "app/autoplay/RpgAutoplayer.h"

namespace game {

class RoadAutoplayer : public RpgAutoplayer {
 public:
  static constexpr double kStepSeconds = 60;

  explicit RoadAutoplayer(engine::World& world);

  int questsDone() const { return questsDone_; }

 protected:
  void decide(const Sight& sight) override;
  void summarise() override { summaryLine("cut short"); }
  bool looksAround() const override { return true; }

 private:
  enum class Step {
    StartGame, Slot, Character, Villager, Elder, Hunt, Loot, HandIn, Skills, Sheet, Shop, Craft, Keys, Gate, Save,
    ToLevel1, Scout, CheckPoint, Orc, Lava, Retry, Return, Warden, Load, Done
  };
  static const char* nameOf(Step step);

  // One frame of each step; true when the step is done.
  bool title(const Sight& sight);
  bool talk(const Sight& sight, std::string_view who);
  bool hunt(const Sight& sight);
  bool skills(const Sight& sight);
  bool sheet(const Sight& sight);
  bool orc(const Sight& sight);
  bool loot(const Sight& sight);
  bool shop(const Sight& sight);
  bool craft(const Sight& sight);
  bool keys(const Sight& sight);
  bool gate(const Sight& sight);
  bool menu(const Sight& sight, std::string_view choice);
  bool walkInto(const Sight& sight, std::string_view place, std::string_view scene);
  bool die(const Sight& sight);
  bool retry(const Sight& sight);
  // A potion from the bag while hurt; false when there is none to drink or no need.
  bool drinking(const Sight& sight);
  bool fighting() const { return step_ == Step::Hunt || step_ == Step::Loot || step_ == Step::Orc; }

  // One frame of the walk to the nearest thing of this name; true once within `near`.
  bool walkToThing(const Sight& sight, std::string_view name, float near);
  // Walks to the named thing until its prompt shows (then stands); false meanwhile.
  bool reach(const Sight& sight, std::string_view place, std::string_view prompt);
  // A key pressed for one frame.
  void press(std::string_view name);
  bool tapGui(const Sight& sight, std::string_view name);
  bool tapSlot(const Sight& sight, std::string_view item);
  void next(Step step);
  void end(bool passed);
  void summaryLine(const char* outcome);

  Step step_ = Step::StartGame;
  double stepStart_ = 0;
  int phase_ = 0;          // the step's own progress
  double phaseAt_ = 0;     // play time the phase began
  std::string released_;   // a key pressed last frame, let go this frame
  int bought_ = 0;
  bool sawTalk_ = false;
  bool handedIn_ = false;
  int assigned_ = 0;  // skills put on the shortcuts
  int drinkStep_ = 0;
  double nextDrink_ = 0;
  int questsDone_ = 0;
};

}  // namespace game
