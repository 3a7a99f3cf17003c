#pragma once
// A key gate: a trigger zone in front of a movable gate object. With fewer than two keys,
// "e" shows a two-line message ("e" or "Fire1" closes it again); with two or more, "e"
// moves the gate object along its own axes for `duration` seconds of game time, after
// which it stays open. The message does not pause the game; closing it sets the time scale
// to 1. Keys (PickupKey) are counted per gate and not saved.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"

namespace rpg {

class Gate : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Gate";
  static constexpr int kKeysNeeded = 2;
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  engine::Ref<engine::GameObject> mainGate;
  engine::Texture button;
  engine::Texture textWindow;
  std::string text = "Text Here";
  std::string text2 = "Text Here";
  int key = 0;
  float moveX = 0, moveY = 5, moveZ = 0;
  float duration = 1;
  bool move = false;
  bool talking = false;
  bool enter = false;
  bool complete = false;
  float wait = 0;
  engine::GuiStyle textStyle;
};

}  // namespace rpg
