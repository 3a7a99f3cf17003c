/*
 * Checks how chooseMoveClip picks a clip: off the ground it is Jump whatever the axes say, then
 * the horizontal axis decides, and the vertical one counts only while the horizontal is neutral,
 * meaning up to and including 0.1 either way.
 */
#include <gtest/gtest.h>

#include "common/animation/ClipAnimationCore.h"

using common::chooseMoveClip;
using common::MoveClip;

namespace {

TEST(ClipChoiceTest, AirThenHorizontalThenVerticalWithTenthsNeutral) {
  struct Case {
    bool grounded;
    float h, v;
    MoveClip expect;
  };
  const Case cases[] = {
      {false, 1, 1, MoveClip::Jump},     {false, 0, 0, MoveClip::Jump},     {true, 1, 1, MoveClip::Right},
      {true, -1, 1, MoveClip::Left},     {true, 0.11f, -1, MoveClip::Right}, {true, 0.1f, 1, MoveClip::Run},
      {true, -0.1f, -1, MoveClip::Back}, {true, 0, 0.1f, MoveClip::Idle},   {true, 0, -0.1f, MoveClip::Idle},
      {true, 0.1f, -0.1f, MoveClip::Idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grounded " << c.grounded << ", h " << c.h << ", v " << c.v);
    EXPECT_EQ(chooseMoveClip(c.grounded, c.h, c.v), c.expect);
  }
}

}  // namespace
