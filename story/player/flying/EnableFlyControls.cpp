#include "story/player/flying/EnableFlyControls.h"

#include "common/Show.h"
#include "platform/core/GameObject.h"
#include "story/player/flying/flying.h"

using namespace engine;
using common::show;

namespace story {

void EnableFlyControls::Fields(FieldVisitor& v) {
  v.field("cfppButtons", cfppButtons);
  v.field("FlyingButton", FlyingButton);
  v.field("FlyingContPanel", FlyingContPanel);
  v.field("player", player);
  v.field("flyParticles", flyParticles);
}

void EnableFlyControls::Update() {
  GameObject* flier = player.get();
  if (!flier || !flier->activeInHierarchy()) return;
  const auto* flight = flier->getComponent<flying>();
  if (!flight) return;
  const bool inFlight = flight->flying_status;
  show(cfppButtons, !inFlight);
  show(FlyingButton, !inFlight);
  show(flyParticles, inFlight);
  show(FlyingContPanel, inFlight);
}

}  // namespace story
