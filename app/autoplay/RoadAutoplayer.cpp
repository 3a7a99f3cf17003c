#include "app/autoplay/RoadAutoplayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace game {

namespace {

constexpr std::string_view kTitle = "Title", kField = "Field1", kLevel = "Level1";
constexpr std::string_view kName = "Mira";
constexpr float kPromptReach = 1.5f;  // a zone's prompt counts only this near its object
constexpr float kFightFrom = 12;      // an enemy nearer than this is fought
constexpr float kDrinkBelow = 0.5f;   // a potion when the health bar is below this
constexpr double kDrinkEvery = 10;    // seconds between potions
constexpr double kTalkEnded = 0.4;    // no "Next" for this long: the talk is over
constexpr double kPressAgain = 1.5;   // a press that opened nothing is tried again
constexpr double kGateOpens = 3;      // the gate moves aside meanwhile
constexpr double kSettle = 1;         // a loaded game or a retried player stands still first
// What the shop sells the player, in order: the herbs for a potion, and a potion.
constexpr std::string_view kWares[] = {"Herb", "Herb", "Potion"};
// The learned skills for the shortcuts "2" and "3", known in the list by their descriptions.
struct Shortcut {
  std::string_view skill, description;
};
constexpr Shortcut kShortcuts[] = {{"Heal", "Heals 40 and raises defence"},
                                   {"Summon Wolf", "A wolf fights beside you"}};
constexpr int kHealSlot = 1, kSummonSlot = 2;
constexpr float kSummonFrom = 8;      // the wolf is called this far from the enemy

float along(Vec3 a, Vec3 b) {
  a.y = b.y = 0;
  return engine::math::distance(a, b);
}

}  // namespace

RoadAutoplayer::RoadAutoplayer(engine::World& world) : RpgAutoplayer(world, "road") {
  castSlots_ = 1;  // "Venom Strike" in a fight; "Heal" and "Summon Wolf" when they serve
}

const char* RoadAutoplayer::nameOf(Step step) {
  switch (step) {
    case Step::StartGame: return "the title";
    case Step::Slot: return "the slot";
    case Step::Character: return "the character";
    case Step::Villager: return "the villager's talk";
    case Step::Elder: return "the elder's quest";
    case Step::Hunt: return "the wolves";
    case Step::Loot: return "the loot";
    case Step::HandIn: return "the hand-in";
    case Step::Skills: return "the skill window";
    case Step::Sheet: return "the status window";
    case Step::Shop: return "the shop";
    case Step::Craft: return "the crafting";
    case Step::Keys: return "the keys";
    case Step::Gate: return "the gate";
    case Step::Save: return "the save";
    case Step::ToLevel1: return "the teleport";
    case Step::Scout: return "the scout's news";
    case Step::CheckPoint: return "the checkpoint";
    case Step::Orc: return "the orc";
    case Step::Lava: return "the lava";
    case Step::Retry: return "the retry";
    case Step::Return: return "the return";
    case Step::Warden: return "the gate warden";
    case Step::Load: return "the load";
    case Step::Done: return "the end";
  }
  return "";
}

void RoadAutoplayer::decide(const Sight& sight) {
  if (!released_.empty()) {
    key(released_, false);
    released_.clear();
  }
  if (playSeconds() - stepStart_ > kStepSeconds) {
    note(std::string(nameOf(step_)) + " is taking too long; giving it up");
    end(false);
    return;
  }
  const bool alive = sight.player.has_value();
  const bool playing = sight.scene == kField || sight.scene == kLevel;
  if (playing && !alive && step_ != Step::Lava && step_ != Step::Retry) {
    ++deaths_;
    note("the player has fallen on " + std::string(nameOf(step_)));
    end(false);
    return;
  }
  if (playing && alive && drinking(sight)) return;

  bool done = false;
  switch (step_) {
    case Step::StartGame:
    case Step::Slot:
    case Step::Character: done = title(sight); break;
    case Step::Villager: done = talk(sight, "Villager"); break;
    case Step::Elder: done = talk(sight, "Elder"); break;
    case Step::Hunt: done = hunt(sight); break;
    case Step::Loot: done = loot(sight); break;
    case Step::HandIn: done = talk(sight, "Elder"); break;
    case Step::Skills: done = skills(sight); break;
    case Step::Sheet: done = sheet(sight); break;
    case Step::Shop: done = shop(sight); break;
    case Step::Craft: done = craft(sight); break;
    case Step::Keys: done = keys(sight); break;
    case Step::Gate: done = gate(sight); break;
    case Step::Save: done = menu(sight, "Save Game"); break;
    case Step::ToLevel1: done = walkInto(sight, "ToLevel1", kLevel); break;
    case Step::Scout: done = talk(sight, "Scout"); break;
    case Step::CheckPoint: done = sight.scene == kLevel && walkToThing(sight, "CheckPoint", 0.3f); break;
    case Step::Orc: done = orc(sight); break;
    case Step::Lava: done = die(sight); break;
    case Step::Retry: done = retry(sight); break;
    case Step::Return: done = walkInto(sight, "ToField1", kField); break;
    case Step::Warden: done = talk(sight, "Warden"); break;
    case Step::Load: done = menu(sight, "Load Game"); break;
    case Step::Done: done = sight.scene == kField && alive && playSeconds() - phaseAt_ > kSettle; break;
  }
  if (!done) return;
  if (step_ == Step::Done) {
    end(true);
    return;
  }
  next(static_cast<Step>(static_cast<int>(step_) + 1));
}

void RoadAutoplayer::next(Step step) {
  releaseAll();
  step_ = step;
  stepStart_ = playSeconds();
  phase_ = 0;
  phaseAt_ = playSeconds();
  sawTalk_ = false;
  handedIn_ = false;
  note(nameOf(step));
}

void RoadAutoplayer::press(std::string_view name) {
  key(name, true);
  released_ = std::string(name);
}

bool RoadAutoplayer::tapGui(const Sight& sight, std::string_view name) {
  const SeenButton* b = sight.guiButton(name);
  return b && tap(*b);
}

bool RoadAutoplayer::tapSlot(const Sight& sight, std::string_view item) {
  // An item slot's tooltip is its name, then its description.
  for (const SeenButton& b : sight.guiButtons)
    if (b.tooltip.starts_with(item) && b.tooltip.substr(item.size()).starts_with("\n")) return tap(b);
  return false;
}

bool RoadAutoplayer::title(const Sight& sight) {
  if (sight.scene != kTitle) return false;
  if (!canTap()) return false;
  if (step_ == Step::StartGame) {
    if (tapGui(sight, "Start Game")) next(Step::Slot);
    return false;
  }
  if (step_ == Step::Slot) {
    if (!sight.showsGuiText("Select your slot")) return false;
    // The slot buttons stand in a column at the screen's centre, the first on top.
    std::vector<SeenButton> slots;
    for (const SeenButton& b : sight.guiButtons)
      if (b.name != "X" && b.tooltip.empty() && std::abs(b.centre.x - 640) < 1) slots.push_back(b);
    if (slots.size() < 2) return false;
    std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.centre.y > b.centre.y; });
    note("a new game in the middle slot");
    tap(slots[1]);
    next(Step::Character);
    return false;
  }
  // An older game in the slot is overwritten; then Brann, named, and in.
  if (tapGui(sight, "Yes")) return false;
  if (!sight.showsGuiText("Enter Your Name")) return false;
  if (phase_ == 0 && tapGui(sight, ">")) {
    phase_ = 1;
  } else if (phase_ == 1 && !sight.guiFields.empty()) {
    tap(sight.guiFields.front());
    phase_ = 2;
  } else if (phase_ == 2) {
    type(kName);
    phase_ = 3;
  } else if (phase_ == 3 && !sight.guiFields.empty() && sight.guiFields.front().name == kName) {
    if (tapGui(sight, "Done")) return true;
  }
  return false;
}

bool RoadAutoplayer::reach(const Sight& sight, std::string_view place, std::string_view prompt) {
  if ((sight.scene != kField && sight.scene != kLevel) || !sight.player) return false;
  const SeenThing* t = sight.nearest(place, sight.player->position);
  if (!t) return false;
  const bool near = along(t->position, sight.player->position) < kPromptReach;
  if (near && sight.showsPicture(prompt)) {
    walkTo(sight, sight.player->position, 1);  // stand
    return true;
  }
  walkTo(sight, t->position, 0.3f);
  return false;
}

bool RoadAutoplayer::talk(const Sight& sight, std::string_view who) {
  if (phase_ == 0) {
    if (!reach(sight, who, "prompt_talk")) return false;
    press("e");
    phase_ = 1;
    phaseAt_ = playSeconds();
    return false;
  }
  // A hand-in's page types out: its first words are enough.
  const bool thanked = std::any_of(sight.guiTexts.begin(), sight.guiTexts.end(),
                                   [](const std::string& t) { return t.starts_with("Well done"); });
  if ((step_ == Step::HandIn || step_ == Step::Warden) && thanked && !handedIn_) {
    handedIn_ = true;
    ++questsDone_;
    note("the quest is handed in");
  }
  if (sight.guiButton("Next")) {
    sawTalk_ = true;
    phaseAt_ = playSeconds();
    if (canTap()) tapGui(sight, "Next");
    return false;
  }
  if (!sawTalk_ && playSeconds() - phaseAt_ > kPressAgain) phase_ = 0;
  return sawTalk_ && playSeconds() - phaseAt_ > kTalkEnded;
}

bool RoadAutoplayer::hunt(const Sight& sight) {
  if (sight.scene != kField || !sight.player) return false;
  countFallen(sight);
  if (sight.enemies.empty()) return true;
  const Vec3 me = sight.player->position;
  const auto nearest = std::min_element(sight.enemies.begin(), sight.enemies.end(), [&](const auto& a, const auto& b) {
    return along(a.position, me) < along(b.position, me);
  });
  if (along(nearest->position, me) < kFightFrom)
    fight(sight, *nearest);
  else
    walkTo(sight, nearest->position, 0);
  return false;
}

bool RoadAutoplayer::walkToThing(const Sight& sight, std::string_view name, float near) {
  const SeenThing* t = sight.player ? sight.nearest(name, sight.player->position) : nullptr;
  return t && walkTo(sight, t->position, near);
}

bool RoadAutoplayer::skills(const Sight& sight) {
  if (!canTap()) return false;
  const bool open = sight.showsGuiText("Skill");
  if (phase_ == 0) {
    if (!open) press("k");
    phase_ = 1;
    return false;
  }
  if (!open) return phase_ == 3;
  if (phase_ == 1) {
    if (assigned_ == static_cast<int>(std::size(kShortcuts))) {
      press("k");
      phase_ = 3;
      return false;
    }
    // The shortcut page: its three picture buttons without a caption or a tooltip.
    std::vector<const SeenButton*> shortcuts;
    for (const SeenButton& b : sight.guiButtons)
      if (b.name.empty() && b.tooltip.empty()) shortcuts.push_back(&b);
    if (shortcuts.size() == 3 && tap(*shortcuts[static_cast<std::size_t>(assigned_ + 1)])) phase_ = 2;
    return false;
  }
  // The list page: the learned skill by its description.
  for (const SeenButton& b : sight.guiButtons)
    if (b.tooltip == kShortcuts[assigned_].description && tap(b)) {
      note("\"" + std::to_string(assigned_ + 2) + "\" casts \"" + std::string(kShortcuts[assigned_].skill) + "\"");
      ++assigned_;
      phase_ = 1;
      return false;
    }
  return false;
}

bool RoadAutoplayer::sheet(const Sight& sight) {
  if (!canTap()) return false;
  const bool open = sight.showsGuiText("Status");
  if (phase_ == 0) {
    if (!open) press("c");
    phase_ = 1;
    return false;
  }
  if (phase_ == 1) {
    if (!open) return false;
    // A "+" shows beside each stat while points remain: all of them go on the first, STR.
    if (tapGui(sight, "+")) {
      note("a point on strength");
    } else {
      press("c");
      phase_ = 2;
    }
    return false;
  }
  return !open;
}

bool RoadAutoplayer::orc(const Sight& sight) {
  if (sight.scene != kLevel || !sight.player) return false;
  countFallen(sight);
  const Vec3 me = sight.player->position;
  const SeenFighter* foe = nullptr;
  for (const SeenFighter& e : sight.enemies)
    if (e.name == "Orc") foe = &e;
  if (!foe) return true;
  if (casting() || rolling()) return false;
  const float distance = along(foe->position, me);
  if (phase_ == 0) {
    if (distance > kSummonFrom) {
      walkTo(sight, foe->position, 0);
      return false;
    }
    note("calling the wolf");
    cast(kSummonSlot);
    phase_ = 1;
    return false;
  }
  if (phase_ == 1) {
    note("\"Heal\" for its barrier before the fight");
    cast(kHealSlot);
    phase_ = 2;
    return false;
  }
  fight(sight, *foe);
  return false;
}

bool RoadAutoplayer::loot(const Sight& sight) {
  if (!sight.player) return false;
  if (!sight.nearest("WolfTail", sight.player->position)) return true;
  walkToThing(sight, "WolfTail", 0);
  return false;
}

bool RoadAutoplayer::shop(const Sight& sight) {
  switch (phase_) {
    case 0:
      if (!reach(sight, "Shop", "prompt_shop")) return false;
      press("e");
      phase_ = 1;
      return false;
    case 1:
      if (canTap() && tapGui(sight, "Buy")) phase_ = 2;
      return false;
    case 2:
      if (!canTap()) return false;
      if (sight.guiButton("Cancel")) {
        if (tapGui(sight, "Buy")) {
          note("bought " + std::string(kWares[bought_]));
          ++bought_;
        }
      } else if (bought_ < static_cast<int>(std::size(kWares))) {
        tapSlot(sight, kWares[bought_]);
      } else if (tapGui(sight, "X")) {
        phase_ = 3;
      }
      return false;
    default:
      return !sight.guiButton("X");
  }
}

bool RoadAutoplayer::craft(const Sight& sight) {
  switch (phase_) {
    case 0:
      if (!reach(sight, "CraftingStation", "prompt_craft")) return false;
      press("e");
      phase_ = 1;
      return false;
    case 1:
      if (canTap() && tapGui(sight, "Potion")) phase_ = 2;
      return false;
    case 2:
      if (canTap() && tapGui(sight, "Craft")) {
        note("crafted a potion");
        phase_ = 3;
      }
      return false;
    default:
      // Back to the list, then shut.
      if (canTap()) tapGui(sight, "X");
      return !sight.guiButton("X") && canTap();
  }
}

bool RoadAutoplayer::keys(const Sight& sight) {
  if (!sight.player) return false;
  if (!sight.nearest("GateKey", sight.player->position)) return true;
  walkToThing(sight, "GateKey", 0);
  return false;
}

bool RoadAutoplayer::gate(const Sight& sight) {
  if (phase_ == 0) {
    if (!reach(sight, "GateZone", "prompt_gate")) return false;
    press("e");
    phase_ = 1;
    phaseAt_ = playSeconds();
    return false;
  }
  return playSeconds() - phaseAt_ > kGateOpens;
}

bool RoadAutoplayer::menu(const Sight& sight, std::string_view choice) {
  if (sight.scene != kField || !sight.player) return false;
  if (phase_ == 0) {
    walkTo(sight, sight.player->position, 1);  // stand
    press("escape");
    phase_ = 1;
    phaseAt_ = playSeconds();
    return false;
  }
  if (phase_ == 1) {
    if (canTap() && tapGui(sight, choice)) {
      phase_ = 2;
      phaseAt_ = playSeconds();
    } else if (!sight.showsGuiText("Menu") && playSeconds() - phaseAt_ > kPressAgain) {
      phase_ = 0;
    }
    return false;
  }
  return !sight.showsGuiText("Menu") && playSeconds() - phaseAt_ > kSettle;
}

bool RoadAutoplayer::walkInto(const Sight& sight, std::string_view place, std::string_view scene) {
  if (sight.scene == scene) return sight.player.has_value();
  walkToThing(sight, place, 0);
  return false;
}

bool RoadAutoplayer::die(const Sight& sight) {
  if (!sight.player) {
    ++deaths_;
    note("the player has fallen in the lava");
    return true;
  }
  walkToThing(sight, "Lava", 0);
  return false;
}

bool RoadAutoplayer::retry(const Sight& sight) {
  if (phase_ == 0) {
    if (canTap() && tapGui(sight, "Retry")) {
      phase_ = 1;
      phaseAt_ = playSeconds();
    }
    return false;
  }
  return sight.player.has_value() && playSeconds() - phaseAt_ > kSettle;
}

bool RoadAutoplayer::drinking(const Sight& sight) {
  if (drinkStep_ == 0) {
    if (!fighting() || sight.playerHealth >= kDrinkBelow || playSeconds() < nextDrink_) return false;
    releaseAll();
    note("hurt; a potion from the bag");
    press("i");
    drinkStep_ = 1;
    nextDrink_ = playSeconds() + kDrinkEvery;
    return true;
  }
  if (drinkStep_ == 1) {
    if (!canTap()) return true;
    if (!tapSlot(sight, "Potion")) note("no potion in the bag");
    drinkStep_ = 2;
    return true;
  }
  if (!canTap()) return true;
  press("i");
  drinkStep_ = 0;
  return true;
}

void RoadAutoplayer::end(bool passed) {
  summaryLine(passed ? "passed" : "failed");
  finish(!passed);
}

void RoadAutoplayer::summaryLine(const char* outcome) {
  char line[200];
  std::snprintf(line, sizeof line,
                "%s, play time %.1f s, real time %.1f s, enemies defeated %d, player deaths %d, quests done %d",
                outcome, playSeconds(), realSeconds(), defeated_, deaths_, questsDone_);
  note(line);
}

}  // namespace game
