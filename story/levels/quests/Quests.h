#pragma once
// The story game's quest table: the statement and countable targets of every quest (index =
// quest number), filled in the scene. setQuest copies one quest out into fresh arrays; the
// level driver holds on to those very arrays and counts down in them, so every set-up
// starts again from the table's full amounts and an earlier set-up's arrays are left alone.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace story {

class Quests : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Quests";
  static constexpr const char* kNoFurtherQuests = "No further quests are added !";

  struct Kill {
    std::string name = "Target Info";  // label in the scene editor
    std::string target;                // the object name that is counted
    int amount = 0;                    // how many must be counted
    void Fields(engine::FieldVisitor& v);
  };

  struct AllQuests {
    std::string name = "Quest";  // label in the scene editor
    std::string statement;
    bool kill = false;                 // the driver takes its success once its targets are counted out
    bool reach = false, eat = false;  // scene values; nothing reads them
    std::vector<Kill> targets = std::vector<Kill>(5);
    void Fields(engine::FieldVisitor& v);
  };

  using TargetNames = std::shared_ptr<std::vector<std::string>>;
  using TargetAmounts = std::shared_ptr<std::vector<int>>;

  void Fields(engine::FieldVisitor& v) override;

  // Copies quest n out of the table; false, with a console line, when there is no such
  // quest (the previous copy stays).
  bool setQuest(int n);
  const TargetNames& getQuestTarget() const { return targets; }
  const TargetAmounts& getQuestTargetAmount() const { return Amount; }
  const std::string& getStatement() const { return quest; }

  std::vector<AllQuests> allQuests = std::vector<AllQuests>(5);
  // The current quest's copy: play state, not scene data, so not among the fields.
  TargetNames targets = std::make_shared<std::vector<std::string>>();
  TargetAmounts Amount = std::make_shared<std::vector<int>>();
  std::string quest;
  std::string action;  // scene value; nothing reads it
};

}  // namespace story
