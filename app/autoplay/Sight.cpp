#include "app/autoplay/Sight.h"

#include <algorithm>

#include "common/Tags.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/packages/Joystick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

using engine::GameObject;

namespace {

std::optional<Vec3> alongGround(Vec3 v) {
  v.y = 0;
  if (engine::math::length(v) < 1e-4f) return std::nullopt;
  return engine::math::normalized(v);
}

// An arrow is seen when its first child (what it draws) is shown.
std::optional<Vec3> arrowDirection(engine::World& world, std::string_view tag, GameObject** holder) {
  for (GameObject* object : world.findGameObjectsWithTag(tag)) {
    if (!object->activeInHierarchy() || object->transform().childCount() == 0) continue;
    if (!object->transform().child(0)->gameObject().activeInHierarchy()) continue;
    if (holder) *holder = object;
    return alongGround(object->transform().forward());
  }
  return std::nullopt;
}

// A bar's fill: the value over its full amount, within 0..1.
float fraction(int value, int full) {
  if (full <= 0) return value > 0 ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(value) / static_cast<float>(full), 0.0f, 1.0f);
}

template <class B>
void addReachable(engine::World& world, std::vector<SeenButton>& out) {
  const auto& events = world.system<engine::CanvasEvents>();
  for (B* button : world.findObjectsOfType<B>()) {
    if (!button->clickable()) continue;
    const auto* rect = button->gameObject().template getComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Rect r = rect->screenRect();
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // Covered by another element: a tap there would not reach it.
    if (events.pressTarget(centre) != button) continue;
    out.push_back({button->gameObject().name(), centre});
  }
}

}  // namespace

const SeenButton* Sight::button(std::string_view name) const {
  for (const SeenButton& b : buttons)
    if (b.name == name) return &b;
  return nullptr;
}

bool Sight::showsText(std::string_view text) const {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

bool Sight::isLoaded(std::string_view name) const {
  for (const std::string& n : loaded)
    if (n == name) return true;
  return false;
}

Sight look(engine::World& world) {
  Sight s;
  if (auto* scenes = world.findSystem<engine::SceneManager>()) {
    s.scene = scenes->activeSceneName();
    s.loaded = scenes->loadedSceneNames();
  }
  addReachable<engine::Button>(world, s.buttons);
  addReachable<engine::HoldButton>(world, s.buttons);
  for (engine::Text* text : world.findObjectsOfType<engine::Text>())
    if (text->isActiveAndEnabled() && engine::Canvas::shows(text->gameObject()) && !text->text.empty())
      s.texts.push_back(text->text);

  if (GameObject* player = world.findWithTag(common::tags::kPlayer); player && player->activeInHierarchy()) {
    const engine::Transform& t = player->transform();
    s.player = SeenBody{t.position(), alongGround(t.forward()).value_or(Vec3{0, 0, 1})};
    if (const auto* stats = player->getComponent<common::StatBlock>()) {
      s.playerHealth = fraction(stats->health, stats->maxHealth);
      s.playerMana = fraction(stats->mana, stats->maxMana);
    }
  }
  GameObject* arrowHolder = nullptr;
  s.arrow = arrowDirection(world, "arrow", &arrowHolder);
  if (arrowHolder) s.arrowRise = arrowHolder->transform().forward().y;
  GameObject* carArrowHolder = nullptr;
  s.carArrow = arrowDirection(world, "arrowCar", &carArrowHolder);
  if (carArrowHolder) {
    // The car arrow rides on the car: the nearest object above it with a body.
    engine::Transform* t = &carArrowHolder->transform();
    while (t->parent() && !t->gameObject().getComponent<engine::Rigidbody>()) t = t->parent();
    s.car = SeenBody{t->position(), alongGround(t->forward()).value_or(Vec3{0, 0, 1})};
  }
  for (GameObject* ball : world.findGameObjectsWithTag("ball"))
    if (ball->activeInHierarchy() && ball->getComponent<engine::Rigidbody>()) s.ball = ball->transform().position();
  for (GameObject* ball : world.findGameObjectsWithTag("Ball"))
    if (ball->activeInHierarchy() && ball->getComponent<engine::Rigidbody>()) s.robotBall = ball->transform().position();
  for (GameObject* car : world.findGameObjectsWithTag("TrafficCar"))
    if (car->activeInHierarchy()) s.trafficCars.push_back(car->transform().position());
  for (GameObject* person : world.findGameObjectsWithTag("civil"))
    if (person->activeInHierarchy()) s.passersBy.push_back(person->transform().position());
  for (engine::Joystick* stick : world.findObjectsOfType<engine::Joystick>())
    if (stick->isActiveAndEnabled() && stick->joystickName == kMoveJoystick) s.joystickShown = true;

  // Each game's fighters carry their own stat block type, so they are found by their tag.
  for (GameObject* object : world.findGameObjectsWithTag(common::tags::kEnemy)) {
    const auto* fighter = object->getComponent<common::StatBlock>();
    if (!fighter || fighter->health <= 0) continue;
    s.enemies.push_back({object->name(), object->transform().position(), fraction(fighter->health, fighter->maxHealth)});
  }
  return s;
}

}  // namespace game
