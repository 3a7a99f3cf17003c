#pragma once
// A full-screen white image that covers a cut (on the player object). The fade to white
// runs in game time and the fade back in real time, so with the game paused a fade to
// white stands still (and the routines' waits with it) while a fade back already under way
// still clears. Fades started one after the other share the one image; the first routine
// to end hides it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

namespace story {

class Fadeinout : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Fadeinout";
  static constexpr float kFade = 1;           // seconds of each half
  static constexpr float kEnterWhite = 1;     // Enter: white this long before it clears
  static constexpr float kExitWhite = 2;      // Exit: the same, holding white a second
  static void Describe(engine::TypeBuilder<Fadeinout>& t) {
    t.op("Enter", &Fadeinout::Enter).op("Exit", &Fadeinout::Exit).op("Fadein", &Fadeinout::Fadein).op(
        "FadeOut", &Fadeinout::FadeOut);
  }
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // White in 1 s, clear 1 s later, hidden at 2 s.
  void Enter();
  // White in 1 s, clearing from 2 s, hidden at 3 s.
  void Exit();
  void Fadein();
  void FadeOut();

  engine::Ref<engine::Image> WhiteScreen;

 private:
  engine::Routine fade(float white);
};

}  // namespace story
