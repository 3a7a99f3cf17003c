#include "platform/ui/ButtonInput.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace engine {

void ButtonInput::Describe(TypeBuilder<ButtonInput>& t) {
  t.op("SetDownState", &ButtonInput::SetDownState).op("SetUpState", &ButtonInput::SetUpState);
}

void ButtonInput::SetDownState(const std::string& name) {
  if (name.empty()) return;
  held_.insert(name);
  world().input().setButton(name, true);
}

void ButtonInput::SetUpState(const std::string& name) {
  if (held_.erase(name) == 0) return;
  world().input().setButton(name, false);
}

void ButtonInput::OnDestroy() {
  for (const std::string& name : held_) world().input().setButton(name, false);
  held_.clear();
}

}  // namespace engine
