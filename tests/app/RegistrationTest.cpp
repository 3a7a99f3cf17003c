// The world as each game sets it up: only that game's save writer hears a death, so the
// player is saved once, in the chosen game's own form.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

TEST(RegistrationTest, OnlyTheChosenGamesWriterSavesThePlayer) {
  struct Case {
    const char* game;
    game::GameMode mode;
    int marker;  // the bare "PreviousSave" only the story death leaves
  };
  const Case cases[] = {{"story", game::GameMode::Story, 10}, {"rpg", game::GameMode::Rpg, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    World world;
    game::setUpWorld(world, c.mode);
    GameObject& player = world.createObject("Player");
    player.setTag("Player");
    auto* stats = player.addComponent<common::StatBlock>();
    stats->level = 4;
    stats->Death();
    EXPECT_EQ(world.console().count("Saved"), 1);
    EXPECT_EQ(world.prefs().getInt("TempPlayerLevel"), 4);
    EXPECT_EQ(world.prefs().getInt("PreviousSave"), c.marker);
  }
}

}  // namespace
