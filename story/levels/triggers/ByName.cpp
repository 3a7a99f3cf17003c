#include "story/levels/triggers/ByName.h"

#include <set>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "story/levels/actions/UsefulFunctions.h"

using namespace engine;

namespace story::byname {

namespace {

class ReportedNames : public WorldSystem {
 public:
  explicit ReportedNames(World&) {}
  std::set<std::string, std::less<>> names;
};

void reportOnce(World& world, const std::string& what) {
  auto& reported = world.system<ReportedNames>().names;
  // insert reports true only for a text not yet in the set. The text includes the type name, so
  // the same missing operation on two types gives two lines.
  if (reported.insert(what).second) world.console().log(what + "; skipped");
}

}  // namespace

bool call(World& world, Component* target, std::string_view op, const OpArg& arg) {
  if (!target) {
    world.console().log("No component for the action \"" + std::string(op) + "\"; skipped");
    return false;
  }
  const Operation* operation = target->type().operation(op);
  if (!operation) {
    reportOnce(world, target->type().name + " has no action \"" + std::string(op) + "\"");
    return false;
  }
  return world.callOperation(*target, *operation, arg);
}

bool action(World& world, std::string_view op, const OpArg& arg) {
  return call(world, UsefulFunctions::Instance(world), op, arg);
}

}  // namespace story::byname
