/*
 * Describes the ground to the simulation by its kind alone; the size fields keep their defaults.
 */
#include "platform/physics/GroundCollider.h"

namespace engine {

ColliderShape GroundCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Ground;
  return s;
}

}  // namespace engine
