#pragma once
// A player of our own: each frame, before anything reads input, it looks at what a player
// sees (Sight) and acts as a player acts, through the input channel alone: taps on screen
// points, held keys and buttons, the on-screen move stick. A game plays it through its
// own plan (decide); this base keeps the hands and the shared steering.
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "app/autoplay/Sight.h"
#include "platform/core/Input.h"

namespace engine {
class World;
}

namespace game {

class Autoplayer : public engine::InputSource {
 public:
  explicit Autoplayer(engine::World& world);

  void feed(engine::Input& input, std::int64_t frame, double unscaledTime) final;

  // The plan has ended (the runner stops); `failed` when it did not do what it set out to.
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  // The longest real time between two frames fed, in seconds.
  double slowestFrame() const { return slowestFrame_; }
  // The run ended before the plan did (its frame or time limit, a closed window): the
  // summary of what was played, then a line that says the run was cut short.
  void cutShort(std::int64_t frames);

 protected:
  virtual void decide(const Sight& sight) = 0;
  // The summary lines of what has been played so far, for a run cut short.
  virtual void summarise() = 0;
  // A plan that walks to the things of the scene sees them too (Sight::things).
  virtual bool looksAround() const { return false; }

  // A tap at the button's centre: pressed now, released at the next frame. Further taps
  // wait a few frames so that the screen can answer the first.
  bool tap(const SeenButton& button);
  // The first of these buttons that is seen gets a tap; false when none is seen (or a tap
  // must still wait).
  bool tapFirst(const Sight& sight, std::initializer_list<std::string_view> names);
  bool canTap() const { return tapWait_ == 0 && !holding_; }
  // A press at the button's centre kept down (a hold button) until letGo; taps wait meanwhile.
  bool hold(const SeenButton& button);
  void letGo();
  bool holding() const { return holding_; }

  void stick(Vec2 axes);        // the move stick's deflection, held until set again
  void key(std::string_view name, bool down);
  void button(std::string_view name, bool down);  // a named input button ("attack", "jump")
  void type(std::string_view text);               // into the text field that has the keyboard
  // The mouse moved by these axis units this frame ("Mouse X", "Mouse Y"): the view turns.
  void mouseMove(Vec2 axes);
  void releaseAll();            // stick centred, every held key and button let go

  // Stick axes that turn `body` toward `direction` (along the ground) and walk it there,
  // slowing to turn; backs off and goes round when the body has not moved for a while.
  Vec2 steerToward(const SeenBody& body, Vec3 direction);
  // Signed turn in degrees from `from` to `to` (both along the ground): positive turns right.
  static float turnDegrees(Vec3 from, Vec3 to);

  void log(const std::string& line);
  void finish(bool failed);

  engine::World& world() { return world_; }
  double playSeconds() const { return playSeconds_; }  // real-time seconds of frames played
  double realSeconds() const;

 private:
  engine::World& world_;
  engine::Input* input_ = nullptr;
  int tapWait_ = 0;
  bool releaseTap_ = false;
  bool holding_ = false;
  std::set<std::string, std::less<>> keys_, buttons_;
  bool finished_ = false, failed_ = false;

  // Unsticking: where the body was when the last check began, and an escape under way.
  Vec3 checkPosition_{0, 0, 0};
  double checkStart_ = -1;
  double escapeUntil_ = -1;
  double lastSteer_ = -1;
  float lastTurn_ = 0;

  double playSeconds_ = 0;
  double slowestFrame_ = 0;
  std::chrono::steady_clock::time_point started_, lastFeed_;
  bool fedOnce_ = false;
};

}  // namespace game
