/*
 * Gives the core tests two components to observe: Probe records which hooks and messages reach it
 * and in what order, while Ticker only counts its updates.
 */
#pragma once
// A component that writes each hook it receives to a shared log, for order tests.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace enginetest {

// An inline function's static is one object for the whole program, so every test file that
// includes this header shares the same log, and entries stay until a test clears them.
inline std::vector<std::string>& hookLog() {
  static std::vector<std::string> log;
  return log;
}

class Probe : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Probe";
  static void Describe(engine::TypeBuilder<Probe>& t) {
    t.op("Ping", &Probe::Ping).op("Count", &Probe::Count).op("Hit", &Probe::Hit);
  }
  // The instantiate test relies on value, list and both references being listed here. The message
  // results pings, counted and lastHit are not listed.
  void Fields(engine::FieldVisitor& v) override {
    v.field("label", label);
    v.field("value", value);
    v.field("other", other);
    v.field("peer", peer);
    v.field("list", list);
  }
  std::string label = "p";
  int value = 0;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Probe> peer;
  std::vector<int> list;
  int pings = 0;
  int counted = 0;
  engine::Vec3 lastHit{0, 0, 0};

  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void FixedUpdate() override { note("FixedUpdate"); }
  void OnGUI() override { note("OnGUI"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void Ping() {
    ++pings;
    note("Ping");
  }
  void Count(int n) { counted += n; }
  void Hit(engine::Vec3 d) { lastHit = d; }

  // Entries read label, colon, hook, such as "w:Awake", so a changed label affects only later
  // entries.
  void note(const std::string& hook) { hookLog().push_back(label + ":" + hook); }
};

// Only an Update hook: the frame loop must not call anything else on it.
class Ticker : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Ticker";
  void Update() override { ++ticks; }
  int ticks = 0;
};

}  // namespace enginetest
