#include "story/player/hud/Health.h"

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace story {

namespace {
// Full health shows no overlay change at all.
constexpr int kUntouchedHealth = 100;
constexpr float kOverlayScale = 200;
constexpr float kFullOverlayBelow = 0.08f;
}  // namespace

void Health::Describe(TypeBuilder<Health>& t) { t.op("PowerUsed", &Health::PowerUsed); }

void Health::Fields(FieldVisitor& v) {
  v.field("image", image);
  v.field("mainPlayer", mainPlayer);
  v.field("powerFront_Img", powerFront_Img);
  v.field("isPowerUsed", isPowerUsed);
}

void Health::Awake() {
  if (!mainPlayer) mainPlayer = Ref<GameObject>(world().findWithTag(common::tags::kPlayer));
}

void Health::Start() {
  if (!image) world().console().log(gameObject().name() + ": Health has no overlay image; it shows no damage");
  if (!powerFront_Img) world().console().log(gameObject().name() + ": Health has no power meter image");
}

void Health::Update() {
  ShowDamage();
  DrainPower();
}

void Health::ShowDamage() {
  Image* overlay = image.get();
  const StatusC* stats = mainPlayer ? mainPlayer->getComponent<StatusC>() : nullptr;
  if (!overlay || !stats || stats->health == kUntouchedHealth) return;
  const float share = static_cast<float>(stats->health) / kOverlayScale;
  // Health 50 gives a share of 0.25 and a fill of 0.75. Health 16 gives 0.08, which is not below
  // the limit, so the fill is 0.92; health 15 jumps to 1.
  overlay->setFillAmount(share < kFullOverlayBelow ? 1.0f : 1.0f - share);
}

void Health::DrainPower() {
  Image* meter = powerFront_Img.get();
  if (!meter) return;
  // The empty test comes before the pause test, so an empty meter is marked as used even while the
  // game is paused.
  if (meter->fillAmount() == 0) {
    isPowerUsed = true;
    return;
  }
  if (world().time().timeScale() == 0) return;
  startRoutine(PowerWaite());
}

Routine Health::PowerWaite() {
  co_await WaitSeconds{kDrainDelay};
  // The step comes off whatever the meter shows when the wait ends, so a refill made in between is
  // lowered too.
  if (Image* meter = powerFront_Img.get()) meter->setFillAmount(meter->fillAmount() - kDrainStep);
}

void Health::PowerUsed() {
  if (Image* meter = powerFront_Img.get()) meter->setFillAmount(1);
  isPowerUsed = false;
}

}  // namespace story
