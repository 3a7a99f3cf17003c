#include "app/autoplay/StoryAutoplayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

namespace {

constexpr std::string_view kLevelWorld = "MainScene";
constexpr std::string_view kGameCompleted = "Game Completed !";
constexpr std::string_view kRobotRules = "FROM NOW, ROBOT RULES !";
constexpr float kBallReach = 30;  // a ball this near is in play
constexpr float kRunUp = 1.5f;    // how far behind the ball a kick starts
constexpr float kGoRound = 1.6f;  // how far to the side of the ball the player goes round it
constexpr float kEnemySight = 16;  // an enemy this near is seen and fought
constexpr float kReach = 2.2f;     // close enough for the combo to land
constexpr float kBlastRange = 9;   // the robot's blast flies this far
constexpr float kFacing = 20;      // degrees off the enemy that still count as facing it
constexpr float kLowHealth = 0.3f;
constexpr double kSkillPause = 2.5;   // seconds between two skills
constexpr double kEscapePause = 4;    // seconds between two escapes
constexpr const char* kFinisherCamera = "rotateCamera";
constexpr std::string_view kBosses[] = {"Spider", "SpiderMan", "Hulk", "Wolverine"};
constexpr const char* kChest = "RoomChest";
constexpr float kChestReach = 8;      // a chest this near is tapped
constexpr double kChestLookPause = 1;  // seconds between two looks for a chest not found

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

}  // namespace

StoryAutoplayer::StoryAutoplayer(engine::World& world, std::optional<int> onlyQuest, bool standStill)
    : Autoplayer(world), onlyQuest_(onlyQuest), standStill_(standStill), quest_(onlyQuest.value_or(0)) {}

void StoryAutoplayer::decide(const Sight& sight) {
  if (playing_ && playSeconds() - questStartPlay_ > kQuestSeconds) {
    log("quest " + std::to_string(quest_) + " is taking too long; giving it up");
    endQuest(false);
    report();
    finish(true);
    return;
  }
  if (sight.isLoaded(kLevelWorld)) {
    inLevel(sight);
  } else if (sight.scene == "MainMenu") {
    releaseAll();
    tapFirst(sight, {"Play"});
  } else if (sight.scene == "CharacterSelect") {
    tapFirst(sight, {"Play"});
  } else if (sight.scene == "CrazyLevelScene") {
    if (const SeenButton* level = sight.button("Level" + std::to_string(quest_))) tap(*level);
  }
}

void StoryAutoplayer::inLevel(const Sight& sight) {
  // Past the last quest (or for a number outside the quests) the level world shows the end
  // screen instead of a quest.
  if (!isQuest(quest_)) {
    if (!sawComplete_ && sight.showsText(kGameCompleted)) {
      sawComplete_ = true;
      log("the screen shows \"" + std::string(kGameCompleted) + "\"");
    }
    if (sawComplete_ && sight.showsText(kRobotRules)) {
      log("the screen shows \"" + std::string(kRobotRules) + "\"");
      report();
      finish(false);
    }
    return;
  }
  if (sight.button("Next")) {
    releaseAll();
    if (playing_) {
      endQuest(true);
      if (onlyQuest_) {
        report();
        finish(false);
        return;
      }
      ++quest_;
    }
    tapFirst(sight, {"Next"});
    return;
  }
  const bool gameOver = sight.button("Restart") || sight.button("SkipNo");
  if (gameOver) {
    releaseAll();
    if (!sawGameOver_) {
      sawGameOver_ = true;
      ++deaths_;
      log("quest " + std::to_string(quest_) + " failed; playing it again");
    }
    tapFirst(sight, {"SkipNo", "Restart"});
    return;
  }
  sawGameOver_ = false;
  if (sight.button("StartOk") || sight.button("TutorialOk")) {
    releaseAll();
    if (sight.button("StartOk") && !playing_) beginQuest();
    tapFirst(sight, {"TutorialOk", "StartOk"});
    return;
  }
  if (playing_) keepCount(sight);
  if (tapFirst(sight, {"Resume", "CloseInfoPanel", "InstructionOk", "BuyButton"})) return;
  if (playing_) play(sight);
}

void StoryAutoplayer::keepCount(const Sight& sight) {
  // Enemies leave the world only by falling; the count starts again with each set-up.
  if (sight.enemies.size() < enemiesSeen_) defeated_ += static_cast<int>(enemiesSeen_ - sight.enemies.size());
  enemiesSeen_ = sight.enemies.size();
  if (!sight.player) {
    lastHitPoints_ = -1;
  } else {
    if (lastHitPoints_ > sight.playerHitPoints) healthLost_ += lastHitPoints_ - sight.playerHitPoints;
    lastHitPoints_ = sight.playerHitPoints;
  }
  int allyHitPoints = 0;
  for (const SeenFighter& ally : sight.allies) allyHitPoints += ally.hitPoints;
  if (sight.allies.size() == alliesSeen_ && lastAllyHitPoints_ > allyHitPoints)
    allyHealthLost_ += lastAllyHitPoints_ - allyHitPoints;
  alliesSeen_ = sight.allies.size();
  lastAllyHitPoints_ = allyHitPoints;
  if (!sawFinisher_ && sight.viewCamera == kFinisherCamera) {
    sawFinisher_ = true;
    log("quest " + std::to_string(quest_) + ": the finisher plays");
  }
}

void StoryAutoplayer::tapButton(std::string_view name) {
  button(name, true);
  pressed_ = name;
}

void StoryAutoplayer::play(const Sight& sight) {
  if (rollBall(sight) || fly(sight)) return;
  if (sight.carArrow && sight.car) {
    stick({0, 0});
    drive(sight);
    setUpTheCar(sight);
    return;
  }
  for (const char* k : {"w", "a", "d"}) key(k, false);
  if (sight.joystickShown && sight.player) tapChest(sight);
  if (!pressed_.empty()) {
    button(pressed_, false);
    pressed_.clear();
  }
  if (sight.joystickShown && sight.player && (fight(sight) || smash(sight))) return;
  button("attack", false);
  button("Fire3", false);
  if (sight.joystickShown && sight.arrow && sight.player) {
    if (sight.ball && kick(sight)) return;
    stick(steerToward(*sight.player, *sight.arrow));
  } else {
    stick({0, 0});
  }
}

bool StoryAutoplayer::fight(const Sight& sight) {
  const SeenBody& me = *sight.player;
  const SeenFighter* nearest = nullptr;
  float best = kEnemySight;
  for (const SeenFighter& e : sight.enemies) {
    Vec3 to = e.position - me.position;
    to.y = 0;
    if (const float d = engine::math::length(to); d < best) {
      best = d;
      nearest = &e;
    }
  }
  if (!nearest) return false;
  Vec3 to = nearest->position - me.position;
  to.y = 0;
  const Vec3 toward = best > 0.01f ? to / best : me.forward;
  const float turn = turnDegrees(me.forward, toward);
  const bool facing = std::abs(turn) < kFacing;
  // A skill is cast standing: the stick let go a frame before, so the model no longer runs.
  const bool standing = stood_;
  stood_ = false;
  auto stand = [this] {
    stick({0, 0});
    stood_ = true;
  };
  // The failure road: in among them, the player does nothing at all.
  if (standStill_ && deaths_ == 0) {
    if (best > kReach) stick(steerToward(me, toward));
    else stand();
    return true;
  }

  // Low on health: roll back out of the press (two taps of "s"), then jump.
  if (escapeStep_ == 0 && sight.playerHealth < kLowHealth && playSeconds() >= nextEscape_) {
    escapeStep_ = 1;
    nextEscape_ = playSeconds() + kEscapePause;
  }
  if (escapeStep_ > 0) {
    stand();
    key("s", escapeStep_ == 1 || escapeStep_ == 16);
    if (escapeStep_ == 40) tapButton("jump");
    escapeStep_ = escapeStep_ >= 40 ? 0 : escapeStep_ + 1;
    return true;
  }

  const bool boss = std::find(std::begin(kBosses), std::end(kBosses), nearest->name) != std::end(kBosses);
  if (best > kReach) {
    button("attack", false);
    button("Fire3", false);
    if (facing && best < kBlastRange && sight.playerMana > 0.25f && playSeconds() >= nextSkill_) {
      stand();
      if (standing) {
        tapButton("RobotFire");
        nextSkill_ = playSeconds() + kSkillPause;
      }
      return true;
    }
    stick(steerToward(me, toward));
    return true;
  }
  // In reach: stand and face it, holding the combo (the second one on a boss).
  if (facing) stand();
  else stick({std::clamp(turn / 25.0f, -1.0f, 1.0f), 0});
  button(boss ? "Fire3" : "attack", true);
  if (facing && standing && sight.playerMana > 0.35f && playSeconds() >= nextSkill_) {
    tapButton(boss ? "strongPunch" : "wolfAtk");
    nextSkill_ = playSeconds() + kSkillPause;
  }
  return true;
}

bool StoryAutoplayer::smash(const Sight& sight) {
  // Once the way is done the arrow goes, and so does the reason to punch.
  if (!sight.arrow) return false;
  const SeenBody& me = *sight.player;
  for (const Vec3& thing : sight.breakables) {
    Vec3 to = thing - me.position;
    to.y = 0;
    const float d = engine::math::length(to);
    if (d > kReach) continue;
    const float turn = turnDegrees(me.forward, d > 0.01f ? to / d : me.forward);
    if (std::abs(turn) < kFacing) stick({0, 0});
    else stick({std::clamp(turn / 25.0f, -1.0f, 1.0f), 0});
    button("attack", true);
    return true;
  }
  return false;
}

bool StoryAutoplayer::kick(const Sight& sight) {
  // A ball near by is kicked where the arrow points: the kick goes along the player's
  // facing, so the player lines up behind the ball first, turns to it, then runs in.
  const SeenBody& me = *sight.player;
  const Vec3 ball{sight.ball->x, me.position.y, sight.ball->z}, aim = *sight.arrow;
  const Vec3 toBall = ball - me.position;
  const float distance = engine::math::length(toBall);
  if (distance > kBallReach) return false;
  const float along = engine::math::dot(toBall, aim);
  const float aside = engine::math::length(toBall - aim * along);
  const Vec3 runUp = ball - aim * kRunUp;
  // Beside or ahead of the ball, go round it at arm's length rather than through it.
  const Vec3 side{aim.z, 0, -aim.x};
  const Vec3 fromBall = me.position - ball;
  const float behind = -engine::math::dot(fromBall, aim), lateral = engine::math::dot(fromBall, side);
  const Vec3 outside = side * (lateral >= 0 ? kGoRound : -kGoRound);
  Vec3 heading;
  float speed;
  auto walkTo = [&](Vec3 spot) {
    heading = engine::math::normalized(spot - me.position);
    const float off = std::abs(turnDegrees(me.forward, heading));
    speed = off < 15 ? 0.6f : off < 60 ? 0.15f : 0.02f;
  };
  if (along > 0.2f && aside < 0.3f) {
    heading = toBall / distance;  // lined up: run in
    speed = std::abs(turnDegrees(me.forward, heading)) < 8 ? 0.5f : 0.02f;
  } else if (behind < kRunUp * 0.6f && std::abs(lateral) < kGoRound * 0.9f) {
    walkTo(ball + outside - aim * behind);  // step out to the side first
  } else if (behind < kRunUp * 0.6f) {
    walkTo(ball + outside - aim * kRunUp);  // then back past the ball
  } else if (engine::math::length(runUp - me.position) > 0.4f) {
    walkTo(runUp);
  } else {
    heading = distance > 0.01f ? toBall / distance : aim;  // at the run-up: face the ball
    speed = 0.02f;
  }
  const float turn = turnDegrees(me.forward, heading);
  stick({std::clamp(turn / 20.0f, -1.0f, 1.0f), speed});
  return true;
}

void StoryAutoplayer::tapChest(const Sight& sight) {
  if (chestTapped_ || !canTap()) return;
  if (!chest_ && playSeconds() >= nextChestLook_) {
    chest_ = engine::Ref<engine::GameObject>(world().find(kChest));
    nextChestLook_ = playSeconds() + kChestLookPause;
  }
  const engine::GameObject* chest = chest_.get();
  if (!chest || engine::math::distance(chest->transform().position(), sight.player->position) > kChestReach) return;
  const std::optional<Vec2> point = tapPoint(world(), *chest);
  if (!point || !tap(SeenButton{kChest, *point, ""})) return;
  chestTapped_ = true;
  log("quest " + std::to_string(quest_) + ": taps the chest \"" + kChest + "\"");
}

void StoryAutoplayer::drive(const Sight& sight) {
  const Vec2 axes = steerToward(*sight.car, *sight.carArrow);
  key("w", axes.y > 0);
  key("a", axes.x < -0.2f);
  key("d", axes.x > 0.2f);
}

void StoryAutoplayer::beginQuest() {
  playing_ = true;
  sawFinisher_ = false;
  questStartPlay_ = playSeconds();
  questStartReal_ = realSeconds();
  ballStep_ = BallStep::Ready;
  flightStep_ = FlightStep::Walking;
  held_.clear();
  carSetUp_ = false;
  chestTapped_ = false;
  log("quest " + std::to_string(quest_) + " begins");
}

void StoryAutoplayer::endQuest(bool passed) {
  playing_ = false;
  results_.push_back({quest_, passed, playSeconds() - questStartPlay_, realSeconds() - questStartReal_, deaths_,
                      defeated_, healthLost_, allyHealthLost_});
  deaths_ = defeated_ = healthLost_ = allyHealthLost_ = 0;
  log("quest " + std::to_string(quest_) + (passed ? " passed" : " failed"));
}

void StoryAutoplayer::summarise() {
  if (playing_)
    log("quest " + std::to_string(quest_) + " under way: play time " + seconds(playSeconds() - questStartPlay_) +
        ", deaths " + std::to_string(deaths_));
  report();
}

void StoryAutoplayer::report() {
  int passed = 0;
  for (const QuestResult& r : results_) {
    if (r.passed) ++passed;
    log("summary quest " + std::to_string(r.quest) + ": " + (r.passed ? "passed" : "failed") + ", play time " +
        seconds(r.playSeconds) + ", real time " + seconds(r.realSeconds) + ", deaths " + std::to_string(r.deaths) +
        ", enemies defeated " + std::to_string(r.enemiesDefeated) + ", health lost " + std::to_string(r.healthLost));
    // The cat fights beside the player and takes blows meant for it: told apart from the summary.
    log("quest " + std::to_string(r.quest) + ": the ally lost " + std::to_string(r.allyHealthLost) + " health");
  }
  const int wanted = !onlyQuest_ ? kQuestCount : isQuest(*onlyQuest_) ? 1 : 0;
  log(std::to_string(passed) + " of " + std::to_string(wanted) + " quests passed; play time " + seconds(playSeconds()) +
      ", real time " + seconds(realSeconds()) + ", slowest frame " + seconds(slowestFrame()));
}

}  // namespace game
