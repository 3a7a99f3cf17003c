#pragma once
// The role-playing player's health, mana and experience bars: the shared bars, with
// whole-number bar widths (the whole percent times the pixels per percent, truncated) and a
// whole-number text width.
#include "common/hud/HealthBarCore.h"

namespace rpg {

class HealthBar : public common::HealthBarCore {
 public:
  static constexpr const char* kTypeName = "HealthBar";
  void Fields(engine::FieldVisitor& v) override;

  int hptext = 100;  // width of the health and mana texts

 protected:
  float barWidthOf(int current, int maximum) const override;
  void fitTextWidth() override;
  float textWidth() const override { return static_cast<float>(hptext); }
};

}  // namespace rpg
