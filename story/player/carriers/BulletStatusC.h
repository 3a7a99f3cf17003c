#pragma once
// The story damage carrier: the shared carrier. A player-side hit also sets the target on
// fire through the carrier's own CatchFireC, when it carries one, after the enemy bar is
// shown. `laser` is cleared when the carrier starts; the contact rules are the same either
// way. A carrier without a popup template says so on the console and still hits.
#include "common/fighters/carriers/BulletStatusCore.h"

namespace story {

class BulletStatusC : public common::BulletStatusCore {
 public:
  static constexpr const char* kTypeName = "BulletStatusC";
  BulletStatusC() : BulletStatusCore({.statBlockName = "StatusC"}) {}
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  bool laser = false;

 protected:
  void afterEnemyBar(engine::GameObject& target) override;
  void popupTemplateMissing() override;
};

}  // namespace story
