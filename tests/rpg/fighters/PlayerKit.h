#pragma once
// A role-playing player standing on flat ground, built out of play so that its fields are
// set before the creation steps run: stat block, character controller and motor, attack
// controller with an attack point, a model with combo, cast and roll clips, and a carrier
// template whose copies the tests count.
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/fighters/stats/Status.h"

namespace rpg::kit {

struct PlayerKit {
  explicit PlayerKit(engine::World& w) : world(w) {
    world.createObject("Ground").addComponent<engine::GroundCollider>();
    hitTemplate.addComponent<BulletStatus>();
    spellTemplate.addComponent<BulletStatus>();
  }

  // Builds the player; `configure` may change the parts before they come into play.
  template <class F>
  engine::GameObject& build(F&& configure) {
    engine::GameObject& p = world.createDetached("Player", world.currentScene());
    p.transform().setPosition({0, 1.1f, 0});
    status = p.addComponent<Status>();
    controller = p.addComponent<engine::CharacterController>();
    motor = p.addComponent<engine::CharacterMotor>();
    animation = p.addComponent<engine::Animation>();
    for (const char* clip : {"slash1", "slash2", "slash3"}) animation->addClip(clip, 0.5f);
    animation->addClip("cast", 0.5f);
    attack = p.addComponent<AttackTrigger>();
    attack->attackCombo = {"slash1", "slash2", "slash3"};
    attack->attackPrefab = engine::Ref<engine::GameObject>(hitTemplate);
    engine::GameObject& point = world.createDetached("AttackPoint", world.currentScene());
    point.transform().setParent(&p.transform(), false);
    point.transform().setLocalPosition({0, 0, 1});
    attack->attackPoint = engine::Ref<engine::GameObject>(point);
    configure(p);
    world.addToPlay(p, false);
    player = &p;
    return p;
  }
  engine::GameObject& build() {
    return build([](engine::GameObject&) {});
  }

  // Copies of a template now in play.
  int count(const std::string& templateName) const {
    int n = 0;
    for (engine::GameObject* o : world.allObjects())
      if (o->name() == templateName + "(Clone)" && !o->destroying()) ++n;
    return n;
  }

  engine::World& world;
  engine::GameObject& hitTemplate = world.createTemplate("Hit");
  engine::GameObject& spellTemplate = world.createTemplate("Spell");
  engine::GameObject* player = nullptr;
  Status* status = nullptr;
  engine::CharacterController* controller = nullptr;
  engine::CharacterMotor* motor = nullptr;
  engine::Animation* animation = nullptr;
  AttackTrigger* attack = nullptr;
};

}  // namespace rpg::kit
