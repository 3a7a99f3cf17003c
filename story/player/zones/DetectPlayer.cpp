#include "story/player/zones/DetectPlayer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/zones/ZoneShow.h"

using namespace engine;

namespace story {

namespace {
// The zones whose panel is written in capitals.
constexpr std::array<std::string_view, 8> kCapitalZones = {
    "SpiderCollider",    "SpiderBoxCollider2", "IronBoxCollider1", "IronBoxCollider2",
    "WolveBoxCollider1", "WolveBoxCollider2",  "HulkBoxCollider1", "HulkBoxCollider2"};
constexpr std::size_t kHiddenBoxes = 2;
}  // namespace

void DetectPlayer::Describe(TypeBuilder<DetectPlayer>& t) {
  t.op("HideEnemyInsturctions", &DetectPlayer::HideEnemyInsturctions);
}

void DetectPlayer::Fields(FieldVisitor& v) {
  v.field("MainCamera", MainCamera);
  v.field("EnemyCamera", EnemyCamera);
  v.field("targetObject", targetObject);
  v.field("EnemyInstruction", EnemyInstruction);
  v.field("instructText", instructText);
  v.field("boxes", boxes);
  v.field("isRotate", isRotate);
  v.field("joyStickOff", joyStickOff);
}

void DetectPlayer::Start() {
  // The search result replaces whatever the field held before, even when nothing is found.
  joyStickOff = Ref<dogsactive>(world().findObjectOfType<dogsactive>());
  if (!joyStickOff) world().console().log(gameObject().name() + ": DetectPlayer finds no HUD holder");
}

dogsactive* DetectPlayer::holder() {
  dogsactive* found = joyStickOff.get();
  if (!found) world().console().log(gameObject().name() + ": DetectPlayer has no HUD holder; the HUD is left as it is");
  return found;
}

void DetectPlayer::Update() {
  if (!isRotate) return;
  GameObject* leader = targetObject.get();
  GameObject* camera = EnemyCamera.get();
  // Runs on every armed frame, not only during the shot, so the camera is kept turned to a leader
  // who moves.
  if (leader && camera) camera->transform().lookAt(leader->transform().position());
}

void DetectPlayer::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(common::tags::kPlayer) || !isRotate) return;
  GameObject* leader = targetObject.get();
  // Once the leader is gone or hidden, entering does nothing: the HUD stays and no panel opens.
  if (!leader || !leader->activeInHierarchy()) return;
  if (dogsactive* hud = holder()) hud->disableComponents();
  showPart(*this, MainCamera, "MainCamera", false);
  showPart(*this, EnemyCamera, "EnemyCamera", true);
  // The routine waits on its own, so this handler returns at once and the rest of the sequence
  // runs later.
  startRoutine(showLeader());
}

Routine DetectPlayer::showLeader() {
  co_await WaitSeconds{kLeaderShotSeconds};
  showPart(*this, MainCamera, "MainCamera", true);
  showPart(*this, EnemyCamera, "EnemyCamera", false);
  // Entry already required this to be true, so it changes something only if the flag was cleared
  // during the wait.
  isRotate = true;
  setInstruction();
  showPart(*this, EnemyInstruction, "EnemyInstruction", true);
}

std::string DetectPlayer::instructionFor(const std::string& zoneName) {
  // The whole name must match, case included; a zone not in the list gets the mixed-case text.
  const bool capitals = std::find(kCapitalZones.begin(), kCapitalZones.end(), zoneName) != kCapitalZones.end();
  return capitals ? "Kill Leader To Jump To Next Level" : "Kill Leader to Jump to next level";
}

void DetectPlayer::setInstruction() {
  if (boxes.size() < kHiddenBoxes)
    world().console().log(gameObject().name() + ": DetectPlayer has " + std::to_string(boxes.size()) +
                          " boxes, not two; the missing ones are skipped");
  // The smaller of the two counts bounds the loop: one box hides one, five boxes hide the first
  // two, and an empty list hides none.
  for (std::size_t i = 0; i < std::min(boxes.size(), kHiddenBoxes); ++i)
    showPart(*this, boxes[i], "boxes[" + std::to_string(i) + "]", false);
  if (Text* text = instructText.get())
    text->text = instructionFor(gameObject().name());
  else
    world().console().log(gameObject().name() + ": DetectPlayer has no instructText; the text is skipped");
}

void DetectPlayer::HideEnemyInsturctions() {
  // Comes before the HUD lookup, so the panel closes even when there is no holder.
  showPart(*this, EnemyInstruction, "EnemyInstruction", false);
  if (dogsactive* hud = holder()) {
    hud->enableComponents();
    hud->EnableDialogBoxAndButton();
  }
}

}  // namespace story
