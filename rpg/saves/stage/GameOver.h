#pragma once
// The game-over box, on an object that comes into existence after the player's death (the
// death body): `delay` seconds after it starts it shows "Game Over" with the cursor free.
// "Retry" creates the player again 0.2 above the last stored position and restores it as it
// stood at death (the "Temp" group), then points the cameras at it; the box goes whatever the
// outcome. "Quit Game" goes back to the title.
//
// The template is the stored character's: `players` holds one per character, indexed by the
// character id of the "Temp" group; a scene with a single character gives `player` instead.
//
// Safe forms: while a player exists nothing is created; without a template nothing is
// created (a console line); a stored character id outside `players` takes the first entry
// (a console line); a retry group never written leaves the new player as its template made
// it (a console line).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rpg {

class GameOver : public engine::Component {
 public:
  static constexpr const char* kTypeName = "GameOver";
  static constexpr float kRetryLift = 0.2f;
  static void Describe(engine::TypeBuilder<GameOver>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnGUI() override;
  void LoadData();

  float delay = 3;
  engine::Ref<engine::GameObject> player;                // the template without `players`
  std::vector<engine::Ref<engine::GameObject>> players;  // the template of each character
  bool menu = false;
  engine::Vec3 lastPosition{0, 0, 0};
  engine::Ref<engine::GameObject> mainCam;
  engine::Ref<engine::GameObject> oldPlayer;

 private:
  engine::Routine ShowBox();
  engine::GameObject* retryTemplate();
};

}  // namespace rpg
