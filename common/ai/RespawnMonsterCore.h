#pragma once
// A one-shot respawner, the same in both games: when it starts it picks one object tagged
// `pointName` at random, waits `delay` seconds, creates `enemy` there (offset by 0 to
// `randomPoint` along x and, independently, along z; y and the point's rotation kept; named
// like the template, so every respawned monster carries the same name), and removes its own
// object a second later. With no spawn point it creates nothing and is gone after
// `delay` + 1 s. A missing template or a spawn point removed during the wait is reported and
// nothing is created.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace common {

class RespawnMonsterCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "RespawnMonsterCore";
  static constexpr const char* kDefaultPointTag = "SpawnPoint";
  static constexpr float kLinger = 1;  // seconds the respawner stays after its work

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> enemy;
  std::string pointName = kDefaultPointTag;
  float delay = 3;
  float randomPoint = 10;

 private:
  engine::Routine Respawn();
};

}  // namespace common
