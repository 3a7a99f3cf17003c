/*
 * Checks the two ways a scroll teaches a skill: at once, wherever the player stands, or when the
 * player touches it. Scrolls are built detached so that their skill, kind and trigger collider are
 * set before they start, and the results are read from the skill window's slots.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "rpg/fighters/skills/AddSkill.h"
#include "rpg/fighters/skills/SkillWindow.h"

using namespace engine;
using namespace rpg;

namespace {

class SkillPickupTest : public ::testing::Test {
 protected:
  SkillWindow& fighter(const char* tag, Vec3 at) {
    GameObject& o = world.createObject(tag);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>();
    return *o.addComponent<SkillWindow>();
  }
  GameObject& pickup(int id, progressType type, Vec3 at) {
    GameObject& o = world.createDetached("Scroll", world.currentScene());
    o.transform().setPosition(at);
    auto* teach = o.addComponent<AddSkill>();
    teach->skillID = id;
    teach->learnType = type;
    o.addComponent<SphereCollider>()->setTrigger(true);
    world.addToPlay(o, false);
    return o;
  }

  World world;
};

TEST_F(SkillPickupTest, AnAutoPickupTeachesThePlayerAtOnceAndGoes) {
  // Placed 50 units from the scroll, so that no contact can be what teaches the skill.
  SkillWindow& player = fighter("Player", {50, 0, 0});
  Ref<GameObject> scroll(pickup(4, progressType::Auto, {0, 0, 0}));
  world.step();
  EXPECT_EQ(player.skillListSlot[0], 4);
  world.step();
  EXPECT_FALSE(scroll);
}

TEST_F(SkillPickupTest, ATriggerPickupTeachesOnlyThePlayerWhoTouchesIt) {
  SkillWindow& enemy = fighter("Enemy", {10, 0, 0});
  Ref<GameObject> enemysScroll(pickup(2, progressType::Trigger, {10, 0, 0}));
  SkillWindow& player = fighter("Player", {0, 0, 0});
  // Slot 0 is taken, so the new skill has to go to the next free one.
  player.skillListSlot[0] = 3;
  Ref<GameObject> scroll(pickup(5, progressType::Trigger, {0, 0, 0}));
  world.runFrames(3);
  EXPECT_EQ(player.skillListSlot[1], 5);
  EXPECT_FALSE(scroll);
  // 0 marks an empty slot: the enemy touches its scroll yet learns nothing, and the scroll stays
  // for a player to take.
  EXPECT_EQ(enemy.skillListSlot[0], 0);
  EXPECT_TRUE(enemysScroll);
}

}  // namespace
