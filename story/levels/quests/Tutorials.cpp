#include "story/levels/quests/Tutorials.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace story {

void Tutorials::Fields(FieldVisitor& v) {
  v.field("tutorialPanel", tutorialPanel);
  v.field("joystick", joystick);
  v.field("progress", progress);
}

void Tutorials::showPanel(bool shown) {
  if (joystick) joystick->setActive(shown);
  if (tutorialPanel) tutorialPanel->gameObject().setActive(shown);
}

void Tutorials::tutorialOk() {
  keys::kTutorial.set(world().prefs(), 0);
  const int steps = tutorialPanel ? tutorialPanel->transform().childCount() : 0;
  if (progress > steps - 1) {
    if (QuestManager* driver = QuestManager::Instance(world())) driver->setQuestID(keys::kQuest.get(world().prefs()));
    else world().console().log("No level driver in the scene; the tutorial ends without a quest");
    showPanel(false);
    return;
  }
  showPanel(true);
  if (progress < 0) {
    // Only scene data can put it here; count up into the steps instead of indexing.
    world().console().log("Tutorial step " + std::to_string(progress) + " does not exist (skipped)");
  } else {
    tutorialPanel->transform().child(progress)->gameObject().setActive(true);
    if (progress > 0) tutorialPanel->transform().child(progress - 1)->gameObject().setActive(false);
  }
  progress += 1;
}

}  // namespace story
