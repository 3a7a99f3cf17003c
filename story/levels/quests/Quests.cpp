#include "story/levels/quests/Quests.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void Quests::Kill::Fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("target", target);
  v.field("amount", amount);
}

void Quests::AllQuests::Fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("statement", statement);
  v.field("kill", kill);
  v.field("reach", reach);
  v.field("eat", eat);
  v.field("targets", targets);
}

void Quests::Fields(FieldVisitor& v) {
  v.field("allQuests", allQuests);
  v.field("quest", quest);
  v.field("action", action);
}

bool Quests::setQuest(int n) {
  // A negative n must be caught before the cast to size_t, which would turn it into a huge index.
  if (n < 0) {
    world().console().log("Quest " + std::to_string(n) + " is not in the quest table; no quest");
    return false;
  }
  if (static_cast<std::size_t>(n) >= allQuests.size()) {
    world().console().log(kNoFurtherQuests);
    return false;
  }
  const AllQuests& entry = allQuests[static_cast<std::size_t>(n)];
  quest = entry.statement;
  auto names = std::make_shared<std::vector<std::string>>();
  auto amounts = std::make_shared<std::vector<int>>();
  names->reserve(entry.targets.size());
  amounts->reserve(entry.targets.size());
  // The lists share one index: rows ("A", 3) and ("B", 2) give "B" and 2 at position 1. Blank rows
  // are copied as well, with an empty name and amount 0.
  for (const Kill& k : entry.targets) {
    names->push_back(k.target);
    amounts->push_back(k.amount);
  }
  targets = std::move(names);
  Amount = std::move(amounts);
  return true;
}

}  // namespace story
