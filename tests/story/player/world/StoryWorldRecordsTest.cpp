// The story game's world components and its skill and character records load from a scene
// by their names, with the shared fields and defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "story/player/PlayerTypes.h"
#include "story/player/world/CharacterDataC.h"
#include "story/player/world/RotateObjectC.h"
#include "story/player/world/SkillDataC.h"
#include "story/player/world/SpawnPlayerC.h"
#include "story/player/world/TeleporterC.h"
#include "story/player/world/UpDownObjectC.h"

using namespace engine;

namespace {

// The first skill is blank, so that ids match list positions and "Robot Punch" is id 1. Prefabs
// are named by template id, and the templates come after the objects that use them, so the loader
// has to resolve references to entries further down. Fields such as Howl's manaCost are left out
// on purpose, to let the defaults show.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Skills", "components": [ { "type": "SkillDataC", "fields": { "skill": [
        { "skillName": "" },
        { "skillName": "Robot Punch", "skillPrefab": "punch", "skillAnimation": "punch", "manaCost": 25 },
        { "skillName": "Howl" } ] } } ] },
    { "name": "Characters", "components": [ { "type": "CharacterDataC", "fields": { "player": [
        { "playerName": "Tessaly", "playerPrefab": "hero",
          "description": { "textLine1": "Grandmother", "textLine4": "Loves her cat" },
          "guiDescription": { "name": "tessalyPortrait" } } ] } } ] },
    { "name": "Props", "components": [ { "type": "RotateObjectC", "fields": { "rotateY": 90 } },
                                      { "type": "UpDownObjectC", "fields": { "duration": 2 } },
                                      { "type": "LockMouseC" }, { "type": "DontDestroyOnloadC" } ] },
    { "name": "Gate", "components": [ { "type": "TeleporterC", "fields": { "teleportToMap": "MainScene" } } ] },
    { "name": "Spawner", "components": [ { "type": "SpawnPlayerC", "fields": { "player": "hero" } } ] }
  ],
  "templates": [ { "id": "punch", "name": "Punch" }, { "id": "hero", "name": "Hero" } ]
})";

TEST(StoryWorldRecordsTest, TheComponentsAndRecordsLoadWithTheSharedFieldsAndDefaults) {
  World world;
  TypeRegistry types(world.console());
  // Comes before the load, because the scene names its components by type and the loader finds
  // them through this registry.
  story::registerPlayerTypes(types);
  ASSERT_GT(loadSceneText(world, "World", kScene), 0);
  // The whole console is compared with an empty list, so a failure prints the lines that were
  // logged and not just a count.
  EXPECT_EQ(world.console().lines(), std::vector<std::string>{}) << "every type and field known";

  const auto& skills = *world.find("Skills")->getComponent<story::SkillDataC>();
  // record() takes the position in the list: 0 is the blank entry, 1 "Robot Punch" and 2 "Howl".
  EXPECT_EQ(skills.record(1).skillName, "Robot Punch");
  EXPECT_EQ(skills.record(1).manaCost, 25);
  ASSERT_TRUE(skills.record(1).skillPrefab);
  // The scene says "punch", the template's id; the object reached through it bears the template's
  // name, "Punch".
  EXPECT_EQ(skills.record(1).skillPrefab->name(), "Punch");
  EXPECT_EQ(skills.record(2).manaCost, 10) << "the default";
  // Valid ids are 0 to 2. An id off either end gives a blank record instead of failing, and each
  // such read leaves a line naming the id.
  EXPECT_EQ(skills.record(3).skillName, "") << "out of range reads as none";
  EXPECT_EQ(skills.record(-1).skillName, "");
  EXPECT_EQ(world.console().countContaining("Skill id 3 is not in the skill database"), 1);
  EXPECT_EQ(world.console().countContaining("Skill id -1 is not in the skill database"), 1);

  const auto& characters = *world.find("Characters")->getComponent<story::CharacterDataC>();
  ASSERT_EQ(characters.player.size(), 1u);
  const common::PlayerData& tessaly = characters.player[0];
  EXPECT_EQ(tessaly.playerName, "Tessaly");
  ASSERT_TRUE(tessaly.playerPrefab);
  EXPECT_EQ(tessaly.description.textLine1, "Grandmother");
  EXPECT_EQ(tessaly.description.textLine2, "");
  EXPECT_EQ(tessaly.description.textLine4, "Loves her cat");
  EXPECT_EQ(tessaly.guiDescription.name, "tessalyPortrait");
  // A reference the scene leaves out stays empty.
  EXPECT_FALSE(tessaly.characterSelectModel);

  GameObject& props = *world.find("Props");
  EXPECT_FLOAT_EQ(props.getComponent<story::RotateObjectC>()->rotateY, 90);
  // rotateX, and moveY below, are not in the scene, so these are the components' own defaults next
  // to loaded values.
  EXPECT_FLOAT_EQ(props.getComponent<story::RotateObjectC>()->rotateX, 0);
  EXPECT_FLOAT_EQ(props.getComponent<story::UpDownObjectC>()->duration, 2);
  EXPECT_FLOAT_EQ(props.getComponent<story::UpDownObjectC>()->moveY, 5);
  // No frame has run in this test, so DontDestroyOnloadC must mark its object while the scene is
  // loading.
  EXPECT_TRUE(world.survivesLoads(props));

  const auto& gate = *world.find("Gate")->getComponent<story::TeleporterC>();
  EXPECT_EQ(gate.teleportToMap, "MainScene");
  EXPECT_EQ(gate.spawnPointName, "PlayerSpawn1") << "the story default survives a scene without the field";
  // A component's object reference resolves to a template in the same way as the prefabs inside
  // the records.
  EXPECT_EQ(world.find("Spawner")->getComponent<story::SpawnPlayerC>()->player->name(), "Hero");
}

}  // namespace
