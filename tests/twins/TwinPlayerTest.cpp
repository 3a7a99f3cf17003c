// The player controller rules both games share, run against both twins: the combo's hit
// timing and restart, the knock-back, the roll's stamina threshold; and the one place the
// lock after a combo differs (the role-playing one takes atkDelay1 off it).
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "rpg/fighters/movement/PlayerInputController.h"
#include "story/player/movement/PlayerInputControllerC.h"
#include "tests/rpg/fighters/PlayerKit.h"
#include "tests/story/player/FighterKit.h"

using namespace engine;

namespace {

struct RpgTwin {
  using Kit = rpg::kit::PlayerKit;
  using Movement = rpg::PlayerInputController;
  static constexpr const char* kComboButton = "Fire1";
  static constexpr int kHits = 3;
  static constexpr float kLockLessClip = 0.1f;  // atkDelay1 taken off the clip's 0.5 s
  static GameObject& build(Kit& kit, Movement*& move) {
    return kit.build([&](GameObject& p) { move = p.addComponent<Movement>(); });
  }
};

struct StoryTwin {
  using Kit = storytest::FighterKit;
  using Movement = story::PlayerInputControllerC;
  static constexpr const char* kComboButton = "attack";
  static constexpr int kHits = 5;
  static constexpr float kLockLessClip = 0;
  static GameObject& build(Kit& kit, Movement*& move) {
    return kit.build(false, [&](GameObject& p) { move = p.addComponent<Movement>(); });
  }
};

template <class Twin>
class TwinPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Twin::build(kit, move);
    move->dodgeRollSetting.canDodgeRoll = true;
    world.runSeconds(1);
  }
  float now() const { return static_cast<float>(world.time().time()); }
  // Game times of the combo hits while the button is held for `seconds`.
  std::vector<float> holdCombo(float seconds) {
    std::vector<float> hits;
    world.input().setButton(Twin::kComboButton, true);
    const float end = now() + seconds;
    while (now() < end) {
      const int before = kit.count("Hit");
      world.step();
      for (int i = before; i < kit.count("Hit"); ++i) hits.push_back(now());
    }
    world.input().setButton(Twin::kComboButton, false);
    return hits;
  }

  World world;
  typename Twin::Kit kit{world};
  typename Twin::Movement* move = nullptr;
};

using Twins = ::testing::Types<RpgTwin, StoryTwin>;
class TwinNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, RpgTwin> ? "AttackTrigger" : "AttackTriggerC";
  }
};
TYPED_TEST_SUITE(TwinPlayerTest, Twins, TwinNames);

TYPED_TEST(TwinPlayerTest, ComboHitsComeAQuarterSecondApartAndTheLockFollowsTheLastOne) {
  const std::vector<float> hits = this->holdCombo(2.5f);
  const auto n = static_cast<std::size_t>(TypeParam::kHits);
  ASSERT_GT(hits.size(), n);
  for (std::size_t i = 1; i < n; ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 0.25f, 0.035f) << i;
  // Lock (the 0.5 s clip, less what the game takes off), then the next combo's first hit.
  EXPECT_NEAR(hits[n] - hits[n - 1], 0.5f - TypeParam::kLockLessClip + 0.1f, 0.05f);
}

TYPED_TEST(TwinPlayerTest, AKnockBackMovesSixUnitsASecondForAFifthOfASecond) {
  this->kit.motor->setEnabled(false);
  const Vec3 before = this->kit.player->transform().position();
  this->kit.player->sendMessage("Flinch", OpArg{Vec3{1, 0, 0}});
  this->world.runSeconds(0.5f);
  EXPECT_NEAR(this->kit.player->transform().position().x - before.x, 1.2f, 0.11f);
}

TYPED_TEST(TwinPlayerTest, ARollNeeds25Stamina) {
  for (const float stamina : {24.0f, 25.0f}) {
    SCOPED_TRACE(stamina);
    this->world.runSeconds(1);
    this->move->recover = false;
    this->move->stamina = stamina;
    for (int tap = 0; tap < 2; ++tap) {
      this->world.input().setKey("w", true);
      this->world.step();
      this->world.input().setKey("w", false);
      if (tap == 0) this->world.runFrames(14);
    }
    EXPECT_EQ(this->move->dodging, stamina >= 25);
  }
}

}  // namespace
