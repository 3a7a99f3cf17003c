#include "app/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/packages/AppServices.h"
#include "platform/packages/Joysticks.h"

namespace game {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kTapWaitFrames = 12;       // a fifth of a second between taps
constexpr double kStuckCheckSeconds = 2.5;
constexpr float kStuckDistance = 0.4f;   // less than this over a check is stuck
constexpr double kEscapeSeconds = 1.2;
constexpr float kFullTurnAt = 25;        // degrees off course for a full turn of the stick
}  // namespace

Autoplayer::Autoplayer(engine::World& world) : world_(world) {}

void Autoplayer::feed(engine::Input& input, std::int64_t, double) {
  const auto now = std::chrono::steady_clock::now();
  if (fedOnce_) {
    slowestFrame_ = std::max(slowestFrame_, std::chrono::duration<double>(now - lastFeed_).count());
    playSeconds_ += kFrameSeconds;
  } else {
    started_ = now;
    fedOnce_ = true;
  }
  lastFeed_ = now;

  input_ = &input;
  if (releaseTap_) {
    input.setMouseButton(0, false);
    releaseTap_ = false;
  }
  if (tapWait_ > 0) --tapWait_;
  if (!finished_) {
    Sight sight = look(world_);
    if (looksAround()) lookAround(world_, sight);
    decide(sight);
  }
  input_ = nullptr;
}

bool Autoplayer::tap(const SeenButton& target) {
  if (!canTap() || !input_) return false;
  input_->setMousePosition(target.centre);
  input_->setMouseButton(0, true);
  releaseTap_ = true;
  tapWait_ = kTapWaitFrames;
  return true;
}

bool Autoplayer::hold(const SeenButton& target) {
  if (!input_ || releaseTap_) return false;
  input_->setMousePosition(target.centre);
  input_->setMouseButton(0, true);
  holding_ = true;
  return true;
}

void Autoplayer::letGo() {
  if (!input_ || !holding_) return;
  input_->setMouseButton(0, false);
  holding_ = false;
  tapWait_ = kTapWaitFrames;
}

bool Autoplayer::tapFirst(const Sight& sight, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (const SeenButton* b = sight.button(name)) return tap(*b);
  return false;
}

void Autoplayer::stick(Vec2 axes) { engine::Joysticks::of(world_).setAxes(kMoveJoystick, axes.x, axes.y); }

namespace {
// Keeps the set of what is held, so that releaseAll can let it all go.
void remember(std::set<std::string, std::less<>>& held, std::string_view name, bool down) {
  if (down)
    held.emplace(name);
  else if (auto it = held.find(name); it != held.end())
    held.erase(it);
}
}  // namespace

void Autoplayer::key(std::string_view name, bool down) {
  if (!input_) return;
  input_->setKey(name, down);
  remember(keys_, name, down);
}

void Autoplayer::button(std::string_view name, bool down) {
  if (!input_) return;
  input_->setButton(name, down);
  remember(buttons_, name, down);
}

void Autoplayer::type(std::string_view text) {
  if (input_) input_->typeText(text);
}

void Autoplayer::mouseMove(Vec2 axes) {
  if (!input_) return;
  input_->setAxis("Mouse X", axes.x);
  input_->setAxis("Mouse Y", axes.y);
}

void Autoplayer::releaseAll() {
  stick({0, 0});
  if (!input_) return;
  letGo();
  for (const std::string& k : keys_) input_->setKey(k, false);
  for (const std::string& b : buttons_) input_->setButton(b, false);
  keys_.clear();
  buttons_.clear();
}

float Autoplayer::turnDegrees(Vec3 from, Vec3 to) {
  // Yaw as the engine counts it: a positive turn takes +Z toward +X.
  auto yaw = [](Vec3 v) { return std::atan2(v.x, v.z) * 180.0f / 3.14159265f; };
  return engine::math::deltaAngle(yaw(from), yaw(to));
}

Vec2 Autoplayer::steerToward(const SeenBody& body, Vec3 direction) {
  // A pause in steering (a screen, a conversation) starts the stuck check afresh.
  if (playSeconds_ - lastSteer_ > 0.1) checkStart_ = -1;
  lastSteer_ = playSeconds_;
  if (playSeconds_ < escapeUntil_) return {1, -0.8f};  // backing off while turning away
  if (checkStart_ < 0 || playSeconds_ - checkStart_ > kStuckCheckSeconds) {
    Vec3 moved = body.position - checkPosition_;
    moved.y = 0;
    if (checkStart_ >= 0 && engine::math::length(moved) < kStuckDistance) {
      log("stuck at (" + std::to_string(static_cast<int>(body.position.x)) + ", " +
          std::to_string(static_cast<int>(body.position.z)) + "); backing off to go round");
      escapeUntil_ = playSeconds_ + kEscapeSeconds;
    }
    checkPosition_ = body.position;
    checkStart_ = playSeconds_;
  }
  float turn = turnDegrees(body.forward, direction);
  // Nearly behind, the side to turn to can flip from frame to frame: keep turning one way.
  if (std::abs(turn) > 150 && turn * lastTurn_ < 0) turn = -turn;
  lastTurn_ = turn;
  const float x = std::clamp(turn / kFullTurnAt, -1.0f, 1.0f);
  const float off = std::abs(turn);
  const float y = off < 30 ? 0.8f : off < 90 ? 0.3f : 0.05f;
  return {x, y};
}

void Autoplayer::log(const std::string& line) { world_.console().log("autoplay: " + line); }

void Autoplayer::finish(bool failed) {
  finished_ = true;
  failed_ = failed;
  releaseAll();
  engine::AppServices::of(world_).quit();
}

void Autoplayer::cutShort(std::int64_t frames) {
  summarise();
  log("the run was cut short after " + std::to_string(frames) + " frames, before the plan had ended");
}

double Autoplayer::realSeconds() const {
  return fedOnce_ ? std::chrono::duration<double>(lastFeed_ - started_).count() : 0;
}

}  // namespace game
