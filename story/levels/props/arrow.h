#pragma once
// An objective arrow: its object turns to look at the current guidance target. When the
// target is gone (an advance removed the zone) it asks the actions to show the current one
// again, and takes that target itself when the actions did not hand it over, so it turns
// toward the current target whichever side writes the field. Past the last target it keeps
// asking, to no effect.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace story {

class UsefulFunctions;

class arrow : public engine::Component {
 public:
  static constexpr const char* kTypeName = "arrow";
  static void Describe(engine::TypeBuilder<arrow>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void setTarget(engine::Ref<engine::GameObject> tgt) { target = tgt; }

  engine::Ref<engine::GameObject> target;
  engine::Ref<UsefulFunctions> myfunction;

 private:
  bool targetLive() const;
};

}  // namespace story
