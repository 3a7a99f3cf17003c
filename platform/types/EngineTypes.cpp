#include "platform/types/EngineTypes.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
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
#include "platform/physics/VehicleBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"

namespace engine {

void registerEngineTypes(TypeRegistry& types) {
  types.add<Animation>().add<Animator>();
  types.add<AudioSource>();
  types.add<Camera>();
  types.add<BoxCollider>().add<SphereCollider>().add<CapsuleCollider>().add<GroundCollider>();
  types.add<Rigidbody>().add<CharacterController>();
  types.add<NavMeshSurface>().add<NavMeshAgent>();
  types.add<VehicleBody>();
  types.add<Canvas>().add<RectTransform>().add<Image>().add<Text>().add<Slider>().add<Button>().add<HoldButton>();
  types.add<ButtonInput>();
  types.add<CharacterMotor>().add<Joystick>().add<Vehicle>().add<CarCamera>().add<Typewriter>();
  types.add<FurtherInterstitial>();
}

}  // namespace engine
