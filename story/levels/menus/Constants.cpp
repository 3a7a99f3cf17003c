/*
 * Keeps one set of store names for the world: the first setOnce call wins, even with empty
 * strings, and rateUrl builds its link from them.
 */
#include "story/levels/menus/Constants.h"

#include <utility>

namespace story {

void Constants::setOnce(std::string packageName, std::string gameFullName, std::string moreAppsUrl) {
  if (set_) return;
  set_ = true;
  packageName_ = std::move(packageName);
  gameFullName_ = std::move(gameFullName);
  moreAppsUrl_ = std::move(moreAppsUrl);
}

std::string Constants::rateUrl() const { return packageName_.empty() ? std::string() : "market://details?id=" + packageName_; }

}  // namespace story
