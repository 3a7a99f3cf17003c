#pragma once
// A named input button held from the screen: a hold button's press calls SetDownState with
// the button's name ("attack", "jump"), its release SetUpState, and the game reads the name
// as it reads any input button. What is still held when the component goes (a scene load)
// is let go, so no button stays down behind a screen that is gone.
#include <set>
#include <string>

#include "platform/core/Component.h"

namespace engine {

class ButtonInput : public Component {
 public:
  static constexpr const char* kTypeName = "ButtonInput";
  static void Describe(TypeBuilder<ButtonInput>& t);
  void OnDestroy() override;

  void SetDownState(const std::string& name);
  void SetUpState(const std::string& name);

 private:
  std::set<std::string, std::less<>> held_;
};

}  // namespace engine
