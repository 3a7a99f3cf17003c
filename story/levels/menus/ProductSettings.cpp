/*
 * Reads three strings as scene fields and offers them to the world's Constants in Awake, where
 * values taken earlier win.
 */
#include "story/levels/menus/ProductSettings.h"

#include "story/levels/menus/Constants.h"

namespace story {

void ProductSettings::Fields(engine::FieldVisitor& v) {
  v.field("packageName", packageName);
  v.field("gameFullName", gameFullName);
  v.field("moreAppsUrl", moreAppsUrl);
}

void ProductSettings::Awake() { Constants::of(world()).setOnce(packageName, gameFullName, moreAppsUrl); }

}  // namespace story
