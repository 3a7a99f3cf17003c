#pragma once
// A story player standing on flat ground, built out of play so that its fields are set
// before the creation steps run: StatusC, character controller and motor, audio source,
// the attack controller with an attack point and two five-hit combos on the model's clips
// ("jab1".."jab5", "kick1".."kick5", "cast", 0.5 s each) and a carrier template whose copies
// the tests count. `withMachine` also gives it a state machine with those states and
// "jumping", and the state-machine animation component.
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "story/player/anim/PlayerMecanimAnimationC.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/combat/AttackTriggerC.h"
#include "story/player/stats/StatusC.h"
#include "tests/story/player/StoryKit.h"

namespace storytest {

struct FighterKit {
  explicit FighterKit(engine::World& w) : world(w) {
    world.createObject("Ground").addComponent<engine::GroundCollider>();
    hitTemplate.addComponent<story::BulletStatusC>();
    spellTemplate.addComponent<story::BulletStatusC>();
  }

  static std::vector<std::string> combo(const std::string& stem) {
    std::vector<std::string> clips;
    for (int i = 1; i <= story::AttackTriggerC::kComboLength; ++i) clips.push_back(stem + std::to_string(i));
    return clips;
  }

  // Builds the player; `configure` may change the parts before they come into play.
  template <class F>
  engine::GameObject& build(bool withMachine, F&& configure) {
    engine::GameObject& p = world.createDetached("Player", world.currentScene());
    p.transform().setPosition({0, 1.1f, 0});
    status = p.addComponent<story::StatusC>();
    controller = p.addComponent<engine::CharacterController>();
    motor = p.addComponent<engine::CharacterMotor>();
    audio = p.addComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    std::vector<std::string> clips = combo("jab");
    for (const std::string& k : combo("kick")) clips.push_back(k);
    clips.push_back("cast");
    clips.push_back("rollF");
    animation = p.addComponent<engine::Animation>();
    for (const std::string& clip : clips) animation->addClip(clip, 0.5f);
    attack = p.addComponent<story::AttackTriggerC>();
    attack->attackCombo = combo("jab");
    attack->attackCombo1 = combo("kick");
    attack->attackPrefab = engine::Ref<engine::GameObject>(hitTemplate);
    if (withMachine) {
      std::vector<std::string> states = clips;
      states.push_back("jumping");
      machine = &addAnimator(p, states);
      attack->useMecanim = true;
      mecanim = p.addComponent<story::PlayerMecanimAnimationC>();
    }
    engine::GameObject& point = world.createDetached("AttackPoint", world.currentScene());
    point.transform().setParent(&p.transform(), false);
    point.transform().setLocalPosition({0, 0, 1});
    attack->attackPoint = engine::Ref<engine::GameObject>(point);
    configure(p);
    world.addToPlay(p, false);
    player = &p;
    return p;
  }
  engine::GameObject& build(bool withMachine = false) {
    return build(withMachine, [](engine::GameObject&) {});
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
  story::StatusC* status = nullptr;
  engine::CharacterController* controller = nullptr;
  engine::CharacterMotor* motor = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::Animation* animation = nullptr;
  engine::Animator* machine = nullptr;
  story::PlayerMecanimAnimationC* mecanim = nullptr;
  story::AttackTriggerC* attack = nullptr;
};

}  // namespace storytest
