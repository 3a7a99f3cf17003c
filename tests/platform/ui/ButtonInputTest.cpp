// A hold button on the screen holds a named input button through ButtonInput.
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/ButtonInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

struct AttackButton {
  World world;
  GameObject& hud = world.createObject("HUD");
  GameObject& attack = world.createObject("Attack");
  ButtonInput* input = hud.addComponent<ButtonInput>();

  AttackButton() {
    hud.addComponent<Canvas>();
    attack.transform().setParent(&hud.transform());
    attack.addComponent<RectTransform>()->size = {100, 100};
    auto* hold = attack.addComponent<HoldButton>();
    hold->onPress.push_back(bind("SetDownState"));
    hold->onRelease.push_back(bind("SetUpState"));
  }
  UiCall bind(const char* op) {
    UiCall c;
    c.target = &hud;
    c.operation = op;
    c.argument = ArgKind::Text;
    c.textValue = "attack";
    return c;
  }
};

TEST(ButtonInput, HoldsTheNamedButtonWhileTheScreenButtonIsHeld) {
  AttackButton s;
  EXPECT_FALSE(s.world.input().getButton("attack"));
  ASSERT_TRUE(pressHold(s.world, "Attack"));
  s.world.runFrames(2);
  EXPECT_TRUE(s.world.input().getButton("attack"));
  ASSERT_TRUE(releaseHold(s.world, "Attack"));
  s.world.runFrames(2);
  EXPECT_FALSE(s.world.input().getButton("attack"));
}

TEST(ButtonInput, ReleasesOnlyWhatItHoldsAndLetsGoWhenItGoes) {
  AttackButton s;
  s.world.input().setButton("jump", true);
  s.input->SetUpState("jump");  // held by another hand, not by the screen
  s.world.step();
  EXPECT_TRUE(s.world.input().getButton("jump"));
  s.input->SetDownState("");  // a binding without a name holds nothing
  s.input->SetDownState("attack");
  s.world.step();
  EXPECT_TRUE(s.world.input().getButton("attack"));
  s.world.destroy(s.hud);
  s.world.runFrames(2);
  EXPECT_FALSE(s.world.input().getButton("attack"));
}

}  // namespace
