#pragma once
// The trigger handlers reach the level actions by name. For a test, every action name they
// use gets a recording step on the action component's operation table: the call is written
// down as "Name" or "Name(argument)" and then passed on to the action of that name when the
// build has one (so an argument of the wrong kind fails there and is not recorded). The
// table is put back as it was when the recorder goes.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "story/levels/actions/UsefulFunctions.h"

namespace story::testing {

class ActionRecorder {
 public:
  ActionRecorder() {
    using K = engine::ArgKind;
    const std::pair<const char*, K> names[] = {
        {"EnableVehicle", K::None}, {"StopCar", K::None}, {"MoveCar", K::None}, {"DisableCarControls", K::None},
        {"EnablePlayer", K::None}, {"StartConversations", K::Text}, {"StartReception_Convo", K::None},
        {"EnableBuyButton", K::None}, {"DisableBuyButton", K::None}, {"OpenDoor_Coroutine", K::Object},
        {"OpenKitchenDoor_Coroutine", K::Object}, {"secondLvlCutscene_Coroutine", K::None},
        {"PickMilkAnimation", K::None}, {"PlayBendAndDownAnim", K::None}, {"SuccessLevel", K::None},
        {"SetArrowTarget", K::Int}, {"ChangeTigerSize", K::None}, {"IllTessely_Coroutine", K::None},
        {"PickLagguage_Coroutine", K::Text}, {"DropLagguage_Coroutine", K::Text}, {"SetFireOn_Coroutine", K::None},
        {"PickBowl", K::None}, {"DropBowl_Coroutine", K::None}, {"Bowl_On_Table", K::None},
        {"PickFromGroundLvl6", K::None}, {"StartGardning", K::None}, {"DisableCanvas_Hud", K::None},
        {"EnableCanvas_Hud", K::None}, {"EnableShoppingCanvas", K::None}, {"ChangeFootBallPlayer", K::None}};
    engine::TypeInfo& type = engine::typeOf<UsefulFunctions>();
    for (auto [name, kind] : names) {
      std::optional<engine::Operation> before;
      if (const engine::Operation* op = type.operation(name)) before = *op;
      saved_.emplace(name, before);
      engine::Operation rec;
      rec.arg = before ? before->arg : kind;
      rec.call = [this, name = std::string(name), before](engine::Component& c, const engine::OpArg& a) {
        calls.push_back(name + describe(a));
        if (before) before->call(c, a);
      };
      type.addOperation(name, std::move(rec));
    }
  }
  ~ActionRecorder() {
    engine::TypeInfo& type = engine::typeOf<UsefulFunctions>();
    for (auto& [name, before] : saved_) {
      if (before) {
        type.addOperation(name, *before);
      } else {
        // Nothing to put back: the name stays, doing nothing.
        engine::Operation idle;
        idle.arg = type.operation(name)->arg;
        idle.call = [](engine::Component&, const engine::OpArg&) {};
        type.addOperation(name, std::move(idle));
      }
    }
  }
  ActionRecorder(const ActionRecorder&) = delete;
  ActionRecorder& operator=(const ActionRecorder&) = delete;

  std::vector<std::string> take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;

 private:
  static std::string describe(const engine::OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return "(" + std::to_string(*i) + ")";
    if (auto* s = std::get_if<std::string>(&a)) return "(" + *s + ")";
    if (auto* o = std::get_if<engine::Ref<engine::GameObject>>(&a)) return "(" + ((*o) ? (*o)->name() : "none") + ")";
    return "";
  }
  std::map<std::string, std::optional<engine::Operation>> saved_;
};

}  // namespace story::testing
