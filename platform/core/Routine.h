#pragma once
// Routines: resumable timed sequences written as C++20 coroutines.
//   Routine Fade() { co_await WaitSeconds{0.5f}; ...; co_await NextFrame{}; }
// Start one with Component::startRoutine; it runs at once up to its first wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// Seconds of scaled game time; 0 or less resumes on the next frame whatever the time scale.
struct WaitSeconds {
  float seconds;
};
// Seconds of unscaled (real) time.
struct WaitRealSeconds {
  float seconds;
};
struct NextFrame {};
// Until another routine has ended.
struct WaitRoutine {
  RoutineId id;
};

struct RoutineWait {
  enum class Kind { None, Scaled, Unscaled, Frame, Routine } kind = Kind::None;
  float seconds = 0;
  RoutineId routine = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    auto await_transform(WaitSeconds w) { return set({RoutineWait::Kind::Scaled, w.seconds, 0}); }
    auto await_transform(WaitRealSeconds w) { return set({RoutineWait::Kind::Unscaled, w.seconds, 0}); }
    auto await_transform(NextFrame) { return set({RoutineWait::Kind::Frame, 0, 0}); }
    auto await_transform(WaitRoutine w) { return set({RoutineWait::Kind::Routine, 0, w.id}); }

   private:
    std::suspend_always set(RoutineWait w) {
      wait = w;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

}  // namespace engine
