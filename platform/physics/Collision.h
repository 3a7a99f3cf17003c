#pragma once
// What OnCollisionEnter receives: the other side of a new contact, seen from the receiver.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  // Points from the other collider toward the receiver (up for a body landing on the ground).
  Vec3 normal{0, 1, 0};
  // Negative while the two overlap.
  float separation = 0;
};

struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<GameObject> gameObject;  // its object
  Ref<Rigidbody> rigidbody;    // its attached rigid body; empty when it has none
  std::vector<ContactPoint> contacts;
  // The other's velocity minus the receiver's, as they were just before the step that made
  // the contact.
  Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace engine
