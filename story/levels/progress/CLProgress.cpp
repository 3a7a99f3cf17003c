#include "story/levels/progress/CLProgress.h"

#include <string>

#include "common/fighters/Numbers.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace story {

// The key is written every time, but the mark only goes up: currentLevel 3 stores 4 under key,
// turns a mark of 3 into 4 and leaves a mark of 6 alone.
int CLProgress::raise(std::string_view key, int currentLevel, bool& raised) {
  PrefStore& prefs = world().prefs();
  const int next = common::addInt(currentLevel, 1);
  prefs.setInt(key, next);
  raised = keys::kSavedQuest.get(prefs) < next;
  if (raised) keys::kSavedQuest.set(prefs, next);
  return next;
}

void CLProgress::updateLevel(std::string_view key, int currentLevel) {
  bool raised = false;
  const int next = raise(key, currentLevel, raised);
  if (raised) world().console().log("Proceed to level : " + std::to_string(next));
}

int CLProgress::getUpdatedLevel(std::string_view key, int currentLevel) {
  bool raised = false;
  return raise(key, currentLevel, raised);
}

void CLProgress::ResetData() { keys::kSavedQuest.set(world().prefs(), 0); }

}  // namespace story
