/*
 * Drives one image to white and back. Enter and Exit run the same routine and differ in how long
 * it waits before clearing.
 */
#include "story/levels/cutscenes/Fadeinout.h"

#include "platform/core/World.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace story {

void Fadeinout::Fields(FieldVisitor& v) { v.field("WhiteScreen", WhiteScreen); }

void Fadeinout::Start() {
  if (WhiteScreen) WhiteScreen->gameObject().setActive(false);
}

void Fadeinout::Fadein() {
  if (WhiteScreen) WhiteScreen->crossFadeAlpha(1, kFade, false);
}

void Fadeinout::FadeOut() {
  if (WhiteScreen) WhiteScreen->crossFadeAlpha(0, kFade, true);
}

void Fadeinout::Enter() { startRoutine(fade(kEnterWhite)); }

void Fadeinout::Exit() { startRoutine(fade(kExitWhite)); }

Routine Fadeinout::fade(float white) {
  if (WhiteScreen) {
    WhiteScreen->gameObject().setActive(true);
    // Starting from clear gives a full fade whatever alpha the last one left, and the image must
    // be active before it is faded.
    WhiteScreen->setAlpha(0);
  }
  Fadein();
  co_await WaitSeconds{white};
  FadeOut();
  co_await WaitSeconds{kFade};
  if (WhiteScreen) WhiteScreen->gameObject().setActive(false);
}

}  // namespace story
