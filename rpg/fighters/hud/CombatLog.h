#pragma once
// Writes the fight to the console: each fighter as it enters, its health after each
// change, experience and level-ups, the popup texts as they appear, and each fighter that
// goes down with the death body that takes its place. A headless run is read from the
// console, so a scene that wants its fight visible there carries one of these; the rules
// themselves never need it. It only reads.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

class DamagePopup;
class Status;

class CombatLog : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CombatLog";
  void LateUpdate() override;

 private:
  struct Seen {
    engine::Ref<Status> status;
    std::string name;
    std::string deathBody;
    int level = 0, exp = 0, health = 0, maxHealth = 0;
  };
  void Log(const std::string& line);
  void Watch(Status& status);
  void Compare(Seen& seen, const Status& now);

  std::vector<Seen> fighters_;
  std::vector<engine::Ref<DamagePopup>> popups_;
};

}  // namespace rpg
