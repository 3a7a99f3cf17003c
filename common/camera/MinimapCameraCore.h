#pragma once
// The minimap camera of both games: a top-down camera kept above its target (its own height
// stays) and zoomed with keypad plus and minus in steps of 10 of the orthographic size; the
// limits are tested before the step, so the size can go one step past them (10 and 80 with
// the defaults). Without a target at the start it takes the "Player" once, 0.1 s later.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace common {

class MinimapCameraCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MinimapCameraCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Takes the player when there is no target yet.
  void FindTarget();

  engine::Ref<engine::GameObject> target;
  float zoomMin = 20;
  float zoomMax = 70;

 protected:
  struct Rules {
    // The delayed look-up keeps a target handed over meanwhile (the story player's attack
    // controller hands itself over); the role-playing one takes the "Player" regardless.
    bool keepsHandedTarget;
  };
  explicit MinimapCameraCore(Rules rules) : rules_(rules) {}

 private:
  engine::Routine LookUpPlayer();

  Rules rules_;
};

// Switches the minimap camera's object on and off with the key "m". Its object carries the
// tag "Minimap": the loaders and the story attack controller find the minimap through it.
class MinimapOnOffCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MinimapOnOffCore";
  static constexpr std::string_view kTag = "Minimap";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  void OnOffCamera();

  engine::Ref<engine::GameObject> minimapCam;
};

}  // namespace common
