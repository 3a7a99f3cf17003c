#include "platform/animation/AnimationEvent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// A looping clip far shorter than a frame would otherwise pass thousands of cycles at once.
constexpr long long kMaxCyclesPerStep = 256;
// Well below the long long range, and small enough that a double still holds each whole cycle
// number exactly.
constexpr double kMaxCountableCycles = 1e15;
}  // namespace

OpArg AnimationEvent::argumentFor(ArgKind kind) const {
  switch (kind) {
    case ArgKind::Int:
      return intParameter;
    case ArgKind::Float:
      return floatParameter;
    case ArgKind::Text:
      return stringParameter;
    case ArgKind::None:
    case ArgKind::Vector:
    case ArgKind::Object:
      break;
  }
  return std::monostate{};
}

void AnimationEvent::Fields(FieldVisitor& v) {
  v.field("time", time);
  v.field("function", function);
  v.field("intParameter", intParameter);
  v.field("floatParameter", floatParameter);
  v.field("stringParameter", stringParameter);
}

bool ReportOnce::first(std::string_view key) {
  if (seen_.find(key) != seen_.end()) return false;
  seen_.emplace(key);
  return true;
}

// The whole line is the key, and first() stores its own copy before the line is moved on.
void ReportOnce::log(Console& console, std::string line) {
  if (first(line)) console.log(std::move(line));
}

void collectAnimationEvents(const std::vector<AnimationEvent>& events, WrapMode wrap, float length, double from,
                            double to, bool includeFrom, std::vector<AnimationEvent>& out) {
  if (events.empty() || !(length > 0) || !std::isfinite(from) || !std::isfinite(to) || to < from) return;
  struct Hit {
    double at;
    std::size_t index;
  };
  std::vector<Hit> hits;
  // The start is exclusive and the end inclusive, so an event on the border of two steps fires in
  // the first one only.
  auto consider = [&](double at, std::size_t index) {
    if ((at > from || (includeFrom && at == from)) && at <= to) hits.push_back({at, index});
  };
  auto inClip = [&](float t) { return t >= 0 && t <= length; };

  if (wrap == WrapMode::Once || wrap == WrapMode::ClampForever) {
    for (std::size_t i = 0; i < events.size(); ++i)
      if (inClip(events[i].time)) consider(events[i].time, i);
  } else {
    // A clip so short that its cycles outgrow a whole number has no event times to tell
    // apart (and the count would not fit the integer below).
    const double cycles = std::floor(to / length);
    if (!(cycles < kMaxCountableCycles)) return;
    const auto firstCycle = static_cast<long long>(std::floor(from / length));
    const auto lastCycle = std::min(static_cast<long long>(cycles), firstCycle + kMaxCyclesPerStep);
    // Length 2, event at 0.5, step 1.5 to 3: cycles 0 and 1 give 0.5 and 2.5, and 2.5 counts. In
    // PingPong cycle 1 runs backwards and gives 2 + 1.5 = 3.5, which is not reached yet.
    for (long long k = firstCycle; k <= lastCycle; ++k) {
      const double base = static_cast<double>(k) * length;
      const bool backwards = wrap == WrapMode::PingPong && k % 2 != 0;
      for (std::size_t i = 0; i < events.size(); ++i) {
        const float t = events[i].time;
        if (inClip(t)) consider(base + (backwards ? length - t : t), i);
      }
    }
  }
  // Stable, so events at the same moment keep the order of cycle, then list.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.at < b.at; });
  for (const Hit& h : hits) out.push_back(events[h.index]);
}

void sendAnimationEvents(const Component& sender, const std::vector<AnimationEvent>& events, ReportOnce& reported) {
  GameObject& object = sender.gameObject();
  World& world = object.world();
  for (const AnimationEvent& e : events) {
    // Tested between events: once an event has begun, the object's remaining components still get
    // it.
    if (!sender.isActiveAndEnabled()) return;
    bool received = false;
    // Index loop: a receiver may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
      Component& c = *object.components()[i];
      if (c.destroying()) continue;
      const Operation* op = c.type().operation(e.function);
      if (!op) continue;
      received = true;
      world.callOperation(c, *op, e.argumentFor(op->arg));
    }
    if (!received)
      reported.log(world.console(), "Animation event \"" + e.function + "\" on \"" + object.name() + "\" has no receiver");
  }
}

}  // namespace engine
