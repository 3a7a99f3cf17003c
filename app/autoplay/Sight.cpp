#include "app/autoplay/Sight.h"

#include <algorithm>
#include <cmath>

#include "common/Tags.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/packages/Joystick.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiProbe.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "story/levels/props/GenerateRigidBody.h"
#include "story/player/zones/DetectBearDamage.h"

namespace game {

using engine::GameObject;

namespace {

// Drops the height and scales to length 1: (3, 5, 4) becomes (0.6, 0, 0.8). A vector straight up
// or down leaves nothing to scale, hence nullopt.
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
    // Set apart from the direction: an arrow pointing straight up gives no direction, yet its
    // holder is still reported.
    if (holder) *holder = object;
    return alongGround(object->transform().forward());
  }
  return std::nullopt;
}

// A bar's fill: the value over its full amount, within 0..1.
float fraction(int value, int full) {
  // Avoids a division by zero: with a full amount of 0, a value above 0 shows as a full bar.
  if (full <= 0) return value > 0 ? 1.0f : 0.0f;
  // The casts keep this from being a whole-number division: 30 of 120 gives 0.25, not 0.
  return std::clamp(static_cast<float>(value) / static_cast<float>(full), 0.0f, 1.0f);
}

template <class B>
void addShown(engine::World& world, std::vector<ShownButton>& out) {
  for (B* button : world.findObjectsOfType<B>()) {
    if (!button->clickable()) continue;
    const auto* rect = button->gameObject().template getComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Rect r = rect->screenRect();
    out.push_back({{button->gameObject().name(), {r.x + r.width / 2, r.y + r.height / 2}, ""}, button});
  }
}

}  // namespace

const SeenButton* Sight::button(std::string_view name) const {
  for (const ShownButton& b : buttons) {
    if (b.seen.name != name) continue;
    // Covered by another element: a tap there would not reach it.
    if (b.reachable < 0) b.reachable = events && events->pressTarget(b.seen.centre) == b.control ? 1 : 0;
    if (b.reachable == 1) return &b.seen;
  }
  return nullptr;
}

const SeenButton* Sight::guiButton(std::string_view name) const {
  for (const SeenButton& b : guiButtons)
    if (b.name == name) return &b;
  return nullptr;
}

bool Sight::showsGuiText(std::string_view text) const {
  return std::find(guiTexts.begin(), guiTexts.end(), text) != guiTexts.end();
}

bool Sight::showsPicture(std::string_view name) const {
  return std::find(guiPictures.begin(), guiPictures.end(), name) != guiPictures.end();
}

const SeenThing* Sight::nearest(std::string_view name, Vec3 from) const {
  const SeenThing* best = nullptr;
  float bestDistance = 0;
  for (const SeenThing& t : things) {
    const float d = engine::math::distance(t.position, from);
    if (t.name == name && (!best || d < bestDistance)) {
      best = &t;
      bestDistance = d;
    }
  }
  return best;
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
  s.events = &world.system<engine::CanvasEvents>();
  addShown<engine::Button>(world, s.buttons);
  addShown<engine::HoldButton>(world, s.buttons);
  for (engine::Text* text : world.findObjectsOfType<engine::Text>())
    if (text->isActiveAndEnabled() && engine::Canvas::shows(text->gameObject()) && !text->text.empty())
      s.texts.push_back(text->text);

  if (GameObject* player = world.findWithTag(common::tags::kPlayer); player && player->activeInHierarchy()) {
    const engine::Transform& t = player->transform();
    s.player = SeenBody{t.position(), alongGround(t.forward()).value_or(Vec3{0, 0, 1})};
    if (const auto* stats = player->getComponent<common::StatBlock>()) {
      s.playerHealth = fraction(stats->health, stats->maxHealth);
      s.playerMana = fraction(stats->mana, stats->maxMana);
      s.playerHitPoints = stats->health;
    }
  }
  if (const engine::Camera* view = engine::Camera::view(world)) s.viewCamera = view->gameObject().name();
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

  if (auto* gui = world.findSystem<engine::Gui>()) {
    for (const engine::GuiDrawItem& item : gui->drawList()) {
      if (!item.texture.empty()) s.guiPictures.push_back(item.texture);
      if (item.kind == engine::GuiDrawKind::Button)
        s.guiButtons.push_back({item.text, engine::guiPointerFor(world, *gui, item), item.tooltip});
      else if (item.kind == engine::GuiDrawKind::TextField)
        s.guiFields.push_back({item.text, engine::guiPointerFor(world, *gui, item), ""});
      else if (!item.text.empty() && item.kind != engine::GuiDrawKind::TextField)
        s.guiTexts.push_back(item.text);
    }
  }

  // Each game's fighters carry their own stat block type, so they are found by their tag.
  for (GameObject* object : world.findGameObjectsWithTag(common::tags::kEnemy)) {
    const auto* fighter = object->getComponent<common::StatBlock>();
    if (!fighter || fighter->health <= 0) continue;
    s.enemies.push_back({object->name(), object->transform().position(), fraction(fighter->health, fighter->maxHealth),
                         fighter->health});
  }
  // A bear keeps its health on its own component, with no bar: seen as a fighter at full health.
  for (story::DetectBearDamage* bear : world.findObjectsOfType<story::DetectBearDamage>()) {
    GameObject& object = bear->gameObject();
    if (!bear->isActiveAndEnabled() || object.destroying() || !(bear->totalHealth > 0)) continue;
    const int hitPoints = static_cast<int>(std::ceil(std::min(bear->totalHealth, 1e9f)));
    s.enemies.push_back({object.name(), object.transform().position(), 1, hitPoints});
  }
  for (story::GenerateRigidBody* thing : world.findObjectsOfType<story::GenerateRigidBody>()) {
    if (!thing->isActiveAndEnabled()) continue;
    const engine::Transform& t = thing->transform();
    Vec3 middle = t.position();
    if (t.childCount() > 0) {
      middle = Vec3{0, 0, 0};
      for (const engine::Transform* piece : t.children()) middle += piece->position();
      middle /= static_cast<float>(t.childCount());
    }
    s.breakables.push_back(middle);
  }
  for (GameObject* object : world.findGameObjectsWithTag(common::tags::kAlly)) {
    const auto* fighter = object->getComponent<common::StatBlock>();
    if (!fighter || !object->activeInHierarchy()) continue;
    s.allies.push_back({object->name(), object->transform().position(), fraction(fighter->health, fighter->maxHealth),
                        fighter->health});
  }
  return s;
}

void lookAround(engine::World& world, Sight& sight) {
  for (GameObject* o : world.allObjects()) {
    if (o->isTemplate() || !o->activeInHierarchy() || o->destroying()) continue;
    const auto* c = o->getComponent<engine::Collider>();
    if (c && c->enabled()) sight.things.push_back({o->name(), o->tag(), o->transform().position()});
  }
}

std::optional<Vec2> tapPoint(engine::World& world, const GameObject& object) {
  const engine::Camera* camera = engine::Camera::view(world);
  const auto* collider = object.getComponent<engine::Collider>();
  if (!camera || !collider || !collider->enabled() || !object.activeInHierarchy()) return std::nullopt;
  const engine::Rect screen = camera->pixelRect();
  const engine::Bounds bounds = collider->bounds();
  // The middle first; a lid or a rim may cover it, so also lower and higher on the thing.
  for (const float height : {0.0f, -0.5f, 0.5f}) {
    const Vec3 at = camera->worldToScreenPoint(bounds.center + Vec3{0, bounds.extents.y * height, 0});
    const Vec2 point{at.x, at.y};
    // The game takes a tap through the camera drawn there (a minimap may lie over the view).
    if (at.z <= 0 || !screen.contains(point) || engine::Camera::at(world, point) != camera) continue;
    if (world.system<engine::CanvasEvents>().pressTarget(point)) continue;
    engine::RaycastHit hit;
    if (world.system<engine::Physics>().raycast(camera->screenPointToRay(point), engine::Physics::kInfinity,
                                                engine::Physics::kAllLayers, hit) &&
        hit.gameObject() == &object)
      return point;
  }
  return std::nullopt;
}

}  // namespace game
