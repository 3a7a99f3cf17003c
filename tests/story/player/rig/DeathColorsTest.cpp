// The death bodies' components: normal game speed when they appear, and the selected
// character's model on the player's death body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "story/player/rig/CaptainDeathColor.h"
#include "story/player/rig/DeathBodyColor.h"
#include "story/player/rig/SelectedCharacter.h"

using namespace engine;
using story::SelectedCharacter;

namespace {

// Works for either death body, since it needs nothing but the component type. The time scale is
// changed before the body exists, and a single step must bring it back to 1.
template <class Body>
void expectNormalSpeedWhenItAppears(float scale) {
  World world;
  world.time().setTimeScale(scale);
  world.createObject("DeathBody").addComponent<Body>();
  world.step();
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
}

TEST(DeathColorsTest, EitherDeathBodyEndsSlowMotionAndPause) {
  // A scale of 0 matters most: the body has to start and reset the speed although game time stands
  // still.
  for (float scale : {0.4f, 0.0f, 0.001f, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "time scale " << scale);
    expectNormalSpeedWhenItAppears<story::DeathBodyColor>(scale);
    expectNormalSpeedWhenItAppears<story::CaptainDeathColor>(scale);
  }
}

// A death body template with one model per character, copied into play as a death would.
class DeathBodyColorTest : public ::testing::Test {
 protected:
  DeathBodyColorTest() {
    auto* colors = body.addComponent<story::DeathBodyColor>();
    for (int i = 0; i < 3; ++i) {
      GameObject& model = world.createObject("Character" + std::to_string(i));
      model.transform().setParent(&body.transform());
      // The list order is the character number, so entry i belongs to the selected count i.
      colors->models.emplace_back(model);
    }
  }
  // The models of the copy, shown or not, after it started.
  std::vector<bool> diedAs(int count) {
    // Set before the copy is made, because the copy chooses its model when it starts in the step
    // below.
    world.system<SelectedCharacter>().count = count;
    GameObject& copy = *world.instantiate(body);
    world.step();
    std::vector<bool> out;
    // An empty entry reads as not shown.
    for (auto& m : copy.getComponent<story::DeathBodyColor>()->models) out.push_back(m && m->activeSelf());
    return out;
  }

  World world;
  GameObject& body = world.createTemplate("PlayerBody");
};

TEST_F(DeathBodyColorTest, ShowsOnlyTheSelectedCharacter) {
  EXPECT_EQ(diedAs(0), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(diedAs(1), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(diedAs(2), (std::vector<bool>{false, false, true}));
  // A valid choice must not log the line about a character without an entry.
  EXPECT_EQ(world.console().countContaining("Selected character"), 0);
}

TEST_F(DeathBodyColorTest, ASelectedCharacterWithoutAModelLeavesTheModelsAsTheyAre) {
  struct Case {
    int count;
    std::size_t models;
  };
  // Covers a negative count, the first one past the end, a far larger one, and lists cut down to
  // two and to none. The list only ever shrinks: growing it again would add empty entries, not the
  // removed models.
  const Case cases[] = {{-1, 3}, {3, 3}, {1000, 3}, {2, 2}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << ", " << c.models << " models");
    body.getComponent<story::DeathBodyColor>()->models.resize(c.models);
    world.console().clear();
    // When the count has no entry, nothing is hidden, so every model left in the list stays
    // visible.
    EXPECT_EQ(diedAs(c.count), std::vector<bool>(c.models, true));
    EXPECT_TRUE(world.console().contains("Selected character " + std::to_string(c.count) +
                                         " has no entry in DeathBodyColor.models (" + std::to_string(c.models) +
                                         " entries); skipped"));
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
  }
}

// An empty entry does not disturb the choice of another model. If the empty entry is itself the
// selected one, the rest are still hidden and the body shows none.
TEST_F(DeathBodyColorTest, AnEmptyEntryIsSkipped) {
  body.getComponent<story::DeathBodyColor>()->models[0] = nullptr;
  EXPECT_EQ(diedAs(2), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(diedAs(0), (std::vector<bool>{false, false, false}));
}

// The selection belongs to the world and is not shared: setting 2 in the first leaves the second
// at 0. As an index into three entries, a count of 2 comes back unchanged.
TEST(SelectedCharacterTest, EachWorldStartsWithTheFirstCharacter) {
  World first;
  first.system<SelectedCharacter>().count = 2;
  World second;
  EXPECT_EQ(second.system<SelectedCharacter>().count, 0);
  EXPECT_EQ(first.system<SelectedCharacter>().indexInto(3, "list"), 2u);
}

}  // namespace
