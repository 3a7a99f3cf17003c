#include "app/Registration.h"

#include "fighters/Registration.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/packages/CarCamera.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/packages/FurtherInterstitial.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Typewriter.h"
#include "platform/packages/Vehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UiComponents.h"
#include "platform/view/Camera.h"

namespace game {

namespace {
void registerEngineComponents() {
  using namespace engine;
  typeOf<Animation>();
  typeOf<Animator>();
  typeOf<AudioSource>();
  typeOf<Camera>();
  typeOf<BoxCollider>();
  typeOf<SphereCollider>();
  typeOf<CapsuleCollider>();
  typeOf<GroundCollider>();
  typeOf<Rigidbody>();
  typeOf<CharacterController>();
  typeOf<CharacterMotor>();
  typeOf<Joystick>();
  typeOf<Vehicle>();
  typeOf<CarCamera>();
  typeOf<Typewriter>();
  typeOf<FurtherInterstitial>();
  registerUiComponents();
}
}  // namespace

void registerComponentTypes() {
  registerEngineComponents();
  fighters::registerComponents();
}

}  // namespace game
