/*
 * OnAnimatorIK turns the component's current fields into goals and weights on the animator, afresh
 * in each pass, so a change to ikActive shows at the next pass.
 */
#include "story/player/rig/Ikscript.h"

#include "platform/core/GameObject.h"

using namespace engine;

namespace story {

void Ikscript::Fields(FieldVisitor& v) {
  v.field("animator", animator);
  v.field("ikActive", ikActive);
  v.field("rightHandObj", rightHandObj);
  v.field("lookObj", lookObj);
}

void Ikscript::OnAnimatorIK(int /*layer*/) {
  // Without an animator the pass ends here, before ikLines is counted.
  Animator* a = animator.get();
  if (!a) return;
  if (!ikActive) {
    a->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
    a->setIKRotationWeight(AvatarIKGoal::RightHand, 0);
    a->setLookAtWeight(0);
    return;
  }
  ++ikLines;
  // An unset lookObj skips both calls, so this pass leaves the look-at weight untouched.
  if (lookObj) {
    a->setLookAtWeight(1);
    a->setLookAtPosition(lookObj->transform().position());
  }
  if (rightHandObj) {
    const Transform& hand = rightHandObj->transform();
    a->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a->setIKRotationWeight(AvatarIKGoal::RightHand, 1);
    a->setIKPosition(AvatarIKGoal::RightHand, hand.position());
    a->setIKRotation(AvatarIKGoal::RightHand, hand.rotation());
  }
}

}  // namespace story
