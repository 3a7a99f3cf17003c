// The engine components' field names that scenes/README.md gives scene writers: a scene
// using each engine component with its documented fields loads without a console line,
// and the values land where the README says.
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/packages/CarCamera.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/packages/FurtherInterstitial.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Typewriter.h"
#include "platform/packages/Vehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "platform/view/Camera.h"
#include "platform/types/EngineTypes.h"

using namespace engine;

namespace {

// Stands for the game components that hold GUI records (a health bar, a skill window).
class GuiRecords : public Component {
 public:
  // The Hud object in kScene names this text as its component type, so the two must stay equal.
  static constexpr const char* kTypeName = "GuiRecords";
  Texture bar;
  // A style holds a texture of its own as its background, so loading it reads a record inside a
  // record.
  GuiStyle style;
  GuiSkin skin;
  // These names are the keys the scene text uses under GuiRecords. Renaming one here without the
  // scene makes that key unknown, which writes a console line and fails the test.
  void Fields(FieldVisitor& v) override {
    v.field("bar", bar);
    v.field("style", style);
    v.field("skin", skin);
  }
};

// The registry is a local and is gone on return, while the test's World is never handed it. The
// registrations therefore have to outlast the object they were made through.
void registerTypes() {
  // Serves only this function and is separate from the console of the test's World, so anything
  // written to it does not show up in the checks on world.console(). It is declared first so that
  // it outlives the registry built on it.
  Console unused;
  TypeRegistry types(unused);
  registerEngineTypes(types);
  // GuiRecords exists only in this test, so the engine's own registration cannot cover it.
  types.add<GuiRecords>();
}

// Objects carry an id only where another record refers to them: hero, car and intro. References
// may point forward, as the CarCamera's target does, since the car comes later in the list. Enum
// fields are written as their numbers, and the checks below name the values expected for some of
// them. When a documented field is added or renamed, change it here too, because the test only
// covers the keys this text uses.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Crate", "components": [
        { "type": "BoxCollider", "fields": { "center": [0, 0.5, 0], "size": [1, 1, 2], "collisionMask": 256 } },
        { "type": "Rigidbody", "fields": { "mass": 3, "drag": 0.1, "angularDrag": 0.2, "useGravity": false,
                                           "isKinematic": true, "constraints": 112 } } ] },
    { "name": "Zone", "components": [
        { "type": "SphereCollider", "fields": { "isTrigger": true, "center": [0, 1, 0], "radius": 2 } } ] },
    { "name": "Pillar", "components": [
        { "type": "CapsuleCollider", "fields": { "radius": 0.4, "height": 3, "direction": 2 } } ] },
    { "name": "Ground", "position": [0, -1, 0], "components": [
        { "type": "GroundCollider", "fields": { "collisionMask": -1 } } ] },
    { "id": "hero", "name": "Hero", "position": [0, 0, 10], "components": [
        { "type": "CharacterController", "fields": { "center": [0, 1, 0], "radius": 0.3, "height": 1.8,
            "stepOffset": 0.4, "slopeLimit": 50, "skinWidth": 0.05, "collisionMask": -1 } },
        { "type": "CharacterMotor", "fields": { "canControl": false, "inputMoveDirection": [0, 0, 1],
            "inputJump": false,
            "movement": { "maxForwardSpeed": 6, "maxSidewaysSpeed": 4, "maxBackwardsSpeed": 3,
                          "maxGroundAcceleration": 25, "maxAirAcceleration": 10, "gravity": 20, "maxFallSpeed": 30 },
            "jumping": { "enabled": false, "baseHeight": 0.5, "extraHeight": 1 } } },
        { "type": "Animation", "fields": { "clip": "idle", "playAutomatically": false, "clips": [
            { "name": "idle", "length": 2, "speed": 1.5, "layer": 0, "wrapMode": 1 },
            { "name": "wave", "length": 1, "layer": 1, "wrapMode": 3,
              "events": [ { "time": 0.5, "function": "Greet", "intParameter": 2, "floatParameter": 0.5,
                            "stringParameter": "hi" } ] } ] } },
        { "type": "Animator", "fields": { "speed": 1.25, "updateInUnscaledTime": true,
            "parameters": [ { "name": "Speed", "type": 0, "floatValue": 0.5 }, { "name": "Combo", "type": 1, "intValue": 2 },
                            { "name": "Armed", "type": 2, "boolValue": true }, { "name": "Attack", "type": 3 } ],
            "layers": [
              { "name": "Base", "defaultState": "Idle", "states": [
                  { "name": "Idle", "loop": true, "transitions": [
                      { "to": "Move", "duration": 0.1, "conditions": [ { "parameter": "Speed", "mode": 2, "threshold": 0.1 } ] } ] },
                  { "name": "Move", "loop": true, "length": 0.8, "speed": 1.2, "blendParameter": "Speed",
                    "motions": [ { "clip": "Walk", "threshold": 0 }, { "clip": "Run", "threshold": 1 } ] } ] },
              { "name": "Upper", "weight": 1, "ikPass": true,
                "anyStateTransitions": [ { "to": "Slash", "conditions": [ { "parameter": "Attack" } ] } ],
                "states": [ { "name": "Empty" },
                            { "name": "Slash", "length": 0.5,
                              "events": [ { "time": 0.2, "function": "Hit", "intParameter": 1 } ],
                              "transitions": [ { "to": "Empty", "hasExitTime": true, "exitTime": 1 } ] } ] } ] } },
        { "type": "AudioSource", "fields": { "clip": "steps", "volume": 0.5, "loop": true, "playOnAwake": false,
                                             "mute": true } } ] },
    { "name": "MainCamera", "tag": "MainCamera", "components": [
        { "type": "Camera", "fields": { "depth": 1, "fieldOfView": 50, "orthographic": true, "orthographicSize": 8,
                                        "nearClip": 0.1, "farClip": 500, "rect": [0, 0, 0.5, 1] } },
        { "type": "CarCamera", "fields": { "view": 1, "target": "car", "distance": 5, "height": 2, "topHeight": 15 } } ] },
    { "id": "car", "name": "Car", "components": [
        { "type": "Vehicle", "fields": { "playerVehicle": true, "engineRunning": false, "semiAutomaticGear": true } } ] },
    { "id": "intro", "name": "Intro", "components": [
        { "type": "Typewriter", "fields": { "charactersPerSecond": 0 } },
        { "type": "FurtherInterstitial" } ] },
    { "name": "Stick", "components": [
        { "type": "Joystick", "fields": { "joystickName": "Left", "speed": [90, 3], "target": "hero" } } ] },
    { "name": "Hud", "components": [
        { "type": "Canvas" },
        { "type": "GuiRecords", "fields": {
            "bar": { "name": "hud_hp", "width": 128, "height": 16 },
            "style": { "name": "title", "font": "serif", "fontSize": 18, "fontStyle": 1, "alignment": 4,
                       "wordWrap": true, "textColor": [1, 0.9, 0.2], "background": { "name": "panel" } },
            "skin": { "name": "Menu", "font": "sans", "box": { "fontSize": 12 }, "button": { "alignment": 4 },
                      "label": {}, "textField": {}, "window": {} } } } ],
      "children": [
        { "name": "Play", "components": [
            { "type": "RectTransform", "fields": { "anchoredPosition": [0, -40], "size": [200, 60] } },
            { "type": "Image", "fields": { "sprite": "button", "color": [1, 0, 0, 0.5], "fillAmount": 0.25,
                                           "raycastTarget": false } },
            { "type": "Text", "fields": { "text": "Play", "fontSize": 20, "color": [1, 1, 1] } },
            { "type": "Button", "fields": { "interactable": true, "onClick": [
                { "target": "intro", "operation": "Type", "argument": 3, "textValue": "Long ago..." },
                { "target": "car", "operation": "StartEngine" } ] } } ] },
        { "name": "Fire", "components": [
            { "type": "HoldButton", "fields": { "interactable": false,
                "onPress": [ { "target": "hero", "operation": "Aim", "argument": 4, "vectorValue": [0, 1, 0] } ],
                "onRelease": [ { "target": "hero", "operation": "Shoot", "argument": 5, "objectValue": "car",
                                 "intValue": 1, "floatValue": 2 } ] } } ] },
        { "name": "Bar", "components": [
            { "type": "Slider", "fields": { "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4 } } ] }
      ] }
  ]
})";

TEST(ReadmeFields, EveryEngineComponentLoadsWithItsDocumentedFields) {
  registerTypes();
  World world;
  ASSERT_GT(loadSceneText(world, "Fields", kScene), 0);
  // An unknown field, a wrong kind or an enum out of range would each write a line.
  EXPECT_EQ(world.console().lines(), std::vector<std::string>{});

  GameObject& hero = *world.find("Hero");
  auto& rb = *world.find("Crate")->getComponent<Rigidbody>();
  EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(world.find("Crate")->getComponent<BoxCollider>()->collisionMask(), 256);
  EXPECT_TRUE(world.find("Zone")->getComponent<SphereCollider>()->isTrigger());
  EXPECT_EQ(world.find("Pillar")->getComponent<CapsuleCollider>()->direction(), CapsuleCollider::Direction::Z);
  EXPECT_FLOAT_EQ(hero.getComponent<CharacterController>()->stepOffset, 0.4f);
  EXPECT_FLOAT_EQ(hero.getComponent<CharacterMotor>()->jumping.baseHeight, 0.5f);

  const Animation& animation = *hero.getComponent<Animation>();
  ASSERT_EQ(animation.clips.size(), 2u);
  EXPECT_EQ(animation.clips[1].wrapMode, WrapMode::ClampForever);
  ASSERT_EQ(animation.clips[1].events.size(), 1u);
  EXPECT_EQ(animation.clips[1].events[0].stringParameter, "hi");

  const Animator& animator = *hero.getComponent<Animator>();
  ASSERT_EQ(animator.layers.size(), 2u);
  EXPECT_EQ(animator.parameters[3].type, AnimatorParameterType::Trigger);
  EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 1);
  EXPECT_EQ(animator.currentStateName(0), "Idle");
  EXPECT_EQ(animator.layers[0].states[0].transitions[0].conditions[0].mode, ConditionMode::Greater);
  EXPECT_EQ(animator.layers[0].states[1].motions[1].clip, "Run");

  EXPECT_TRUE(world.find("MainCamera")->getComponent<Camera>()->orthographic);
  EXPECT_EQ(world.find("MainCamera")->getComponent<CarCamera>()->view, CarCameraView::Top);
  EXPECT_EQ(world.find("Stick")->getComponent<Joystick>()->target.get(), &hero);
  EXPECT_TRUE(hero.getComponent<AudioSource>()->mute);

  const GuiRecords& gui = *world.find("Hud")->getComponent<GuiRecords>();
  EXPECT_EQ(gui.bar.width, 128);
  EXPECT_EQ(gui.style.alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(gui.style.background.name, "panel");
  EXPECT_EQ(gui.skin.button.alignment, TextAnchor::MiddleCenter);

  EXPECT_FLOAT_EQ(world.find("Play")->getComponent<Image>()->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(world.find("Bar")->getComponent<Slider>()->value(), 4);
  const HoldButton& fire = *world.find("Fire")->getComponent<HoldButton>();
  ASSERT_EQ(fire.onRelease.size(), 1u);
  EXPECT_EQ(fire.onRelease[0].argument, ArgKind::Object);
  EXPECT_EQ(fire.onRelease[0].objectValue.get(), world.find("Car"));

  // The README's binding example: a text argument reaches the typewriter, a bare call the car.
  world.find("Play")->getComponent<Button>()->click();
  EXPECT_EQ(world.find("Intro")->getComponent<Typewriter>()->shown(), "Long ago...");
  EXPECT_TRUE(world.find("Car")->getComponent<Vehicle>()->engineRunning);
  EXPECT_EQ(world.console().lines(), std::vector<std::string>{});
}

}  // namespace
