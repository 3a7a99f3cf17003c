#include "rpg/saves/gates/Gate.h"

#include "common/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"

using namespace engine;

namespace rpg {

void Gate::Fields(FieldVisitor& v) {
  v.field("mainGate", mainGate);
  v.field("button", button);
  v.field("textWindow", textWindow);
  v.field("text", text);
  v.field("text2", text2);
  v.field("key", key);
  v.field("moveX", moveX);
  v.field("moveY", moveY);
  v.field("moveZ", moveZ);
  v.field("duration", duration);
  v.field("move", move);
  v.field("talking", talking);
  v.field("enter", enter);
  v.field("complete", complete);
  v.field("wait", wait);
  v.field("textStyle", textStyle);
}

void Gate::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(common::tags::kPlayer)) return;
  talking = false;
  enter = true;
}

void Gate::OnTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag(common::tags::kPlayer)) return;
  talking = false;
  enter = false;
}

void Gate::Update() {
  const float dt = world().time().deltaTime();
  if (move) {
    // The offset is a speed per second: with the default 5 on y and a duration of 1, four frames
    // of 0.25 move the gate 1.25 each, 5 in all. The last step is not clipped, so uneven frames
    // can carry it slightly further.
    if (mainGate) mainGate->transform().translate(Vec3(moveX, moveY, moveZ) * dt);
    wait += dt;
    if (wait >= duration) {
      move = false;
      complete = true;
    }
  }
  Input& input = world().input();
  if (talking && input.getButtonDown("Fire1")) {
    talking = false;
    world().time().setTimeScale(1);
  }
  if (!enter || !input.getKeyDown("e")) return;
  // An open message takes the press first, so closing it never starts the gate. Otherwise one key
  // still brings up the message and two start the motion.
  if (talking) {
    talking = false;
    world().time().setTimeScale(1);
  } else if (key < kKeysNeeded) {
    talking = true;
  } else {
    move = true;
  }
}

void Gate::OnGUI() {
  auto& gui = world().system<Gui>();
  const auto& screen = world().system<Screen>();
  const int w = screen.width(), h = screen.height();
  // The prompt gives way to the message while that is open, and stays away once the gate has
  // finished moving.
  if (enter && !talking && !complete)
    gui.drawTexture({static_cast<float>(w / 2 - 130), static_cast<float>(h - 120), 260, 80}, button);
  if (!talking) return;
  gui.drawTexture({32, static_cast<float>(h - 245), 564, 220}, textWindow);
  gui.label({55, static_cast<float>(h - 220), 500, 200}, text, &textStyle);
  gui.label({55, static_cast<float>(h - 185), 500, 200}, text2, &textStyle);
}

}  // namespace rpg
