#pragma once
// The product's names for the store links: the store package id, the game's full title and
// the store's search for the publisher's other apps. They are settings, not code: the
// scene's ProductSettings hands them over when it wakes, and the first values handed over
// stay for the life of the world, so every later scene reads the same ones.
#include <string>

#include "platform/core/World.h"

namespace story {

class Constants : public engine::WorldSystem {
 public:
  explicit Constants(engine::World& /*world*/) {}
  static Constants& of(engine::World& world) { return world.system<Constants>(); }

  // Takes the values unless some were taken before.
  void setOnce(std::string packageName, std::string gameFullName, std::string moreAppsUrl);
  bool isSet() const { return set_; }

  const std::string& PACKAGE_NAME() const { return packageName_; }
  const std::string& GAME_FULLNAME() const { return gameFullName_; }
  const std::string& MORE_APPS_URL() const { return moreAppsUrl_; }

  // "market://details?id=" and the package id; empty while no package id is set.
  std::string rateUrl() const;

 private:
  bool set_ = false;
  std::string packageName_, gameFullName_, moreAppsUrl_;
};

}  // namespace story
