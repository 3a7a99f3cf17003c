#pragma once
// What clip animation and the state machine share: how a clip wraps, the events a clip
// lists, and delivering those events by name to the components of an object.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class Component;
class Console;

// How playback goes on past the end of a clip.
enum class WrapMode {
  Once,          // stops at the end
  Loop,          // starts over
  PingPong,      // runs back and forth
  ClampForever,  // holds the last frame and keeps playing
};
inline constexpr int kWrapModeCount = 4;

// An event at a time of a clip: when playback passes `time`, the operation `function` is
// called on every component of the object that registered it. The argument is the
// parameter of the kind that the operation takes.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string function;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;

  OpArg argumentFor(ArgKind kind) const;
  void Fields(FieldVisitor& v);
};

// Remembers the warnings already written, so that a bad name used every frame writes one
// console line, not sixty a second.
class ReportOnce {
 public:
  // True the first time a key is seen.
  bool first(std::string_view key);
  // Writes the line to the console the first time it comes.
  void log(Console& console, std::string line);

 private:
  std::set<std::string, std::less<>> seen_;
};

// The events a clip of `length` seconds passes while its unwrapped playback time moves from
// `from` to `to` (forward only), in playback order, appended to out. With includeFrom an
// event exactly at `from` counts too (playback that has just started).
void collectAnimationEvents(const std::vector<AnimationEvent>& events, WrapMode wrap, float length, double from,
                            double to, bool includeFrom, std::vector<AnimationEvent>& out);

// Calls each event's operation on the components of the sender's object, in order, while
// the sender stays active and enabled (a receiver may hide the object). An event that no
// component receives writes one console line.
void sendAnimationEvents(const Component& sender, const std::vector<AnimationEvent>& events, ReportOnce& reported);

}  // namespace engine
