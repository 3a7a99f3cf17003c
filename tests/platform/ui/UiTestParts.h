#pragma once
// Small components the UI tests hang on scene objects.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"

namespace uitest {

// Runs `draw` in each GUI pass.
class GuiScript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "GuiScript";
  std::function<void(engine::Gui&)> draw;
  void OnGUI() override {
    if (draw) draw(world().system<engine::Gui>());
  }
};

// Records the operations that buttons call on it.
class Receiver : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Receiver";
  static void Describe(engine::TypeBuilder<Receiver>& t) {
    t.op("Ping", &Receiver::Ping).op("Add", &Receiver::Add).op("Scale", &Receiver::Scale).op("Say", &Receiver::Say);
    t.op("Down", &Receiver::Down).op("Up", &Receiver::Up);
  }
  void Update() override { heldInUpdate.push_back(held); }
  void Ping() { calls.push_back("Ping"); }
  void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
  void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  void Down() { held = true; }
  void Up() { held = false; }

  std::vector<std::string> calls;
  bool held = false;
  std::vector<bool> heldInUpdate;  // `held` as each frame call saw it
};

}  // namespace uitest
