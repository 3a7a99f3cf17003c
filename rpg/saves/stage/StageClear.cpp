/*
 * Runs a coroutine from Start that only switches the show flag, while OnGUI draws the text
 * whenever the flag is set. With the defaults the banner is visible from second 2 to second 10.
 */
#include "rpg/saves/stage/StageClear.h"

#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"

using namespace engine;

namespace rpg {

void StageClear::Fields(FieldVisitor& v) {
  v.field("delay", delay);
  v.field("duration", duration);
  v.field("show", show);
  v.field("text", text);
  v.field("textStyle", textStyle);
}

void StageClear::Start() { startRoutine(ShowBanner()); }

Routine StageClear::ShowBanner() {
  co_await WaitSeconds{delay};
  show = true;
  co_await WaitSeconds{duration};
  show = false;
}

void StageClear::OnGUI() {
  if (!show) return;
  const auto& screen = world().system<Screen>();
  // Half the 500 by 200 size is subtracted to centre it.
  world().system<Gui>().label({static_cast<float>(screen.width() / 2 - 250), static_cast<float>(screen.height() / 2 - 100),
                               500, 200},
                              text, &textStyle);
}

}  // namespace rpg
