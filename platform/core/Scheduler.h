#pragma once
// The world's timed work: routines, delayed and repeated calls by name, delayed destroys.
//
// Routines run once a frame in start order (a routine's id grows with its start). Each
// waiting routine sits in exactly one place: a frame wait in the frame list, a timed wait
// in a queue ordered by wake time (one for scaled, one for real time), a wait for another
// routine in that routine's list of waiters. A frame touches only the routines that are
// due, so sleeping ones cost nothing. A routine whose target ends during the pass resumes
// in the same pass when its turn is still to come, else in the next one. Routines started
// during a pass first wait for the next pass. Each component keeps a list of the routines
// it owns, so stopping them costs only their number. Delayed destroys wait in a queue by
// due time too; delayed calls are kept in one list in the order they were asked for.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;
class World;

class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Routines: see Component::startRoutine.
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(Component& owner);
  bool routineRunning(RoutineId id) const;
  std::size_t routineCount() const { return running_; }
  // The routines that are due this frame.
  void runRoutines();
  // Ends every routine at once without resuming any (the world's teardown).
  void dropRoutines();

  // Delayed and repeated calls by name, in the order they were asked for.
  void invoke(Component& owner, std::string_view op, float delay, float rate);
  void cancelInvoke(const Component& owner, std::string_view op);
  bool isInvoking(const Component& owner, std::string_view op) const;
  void runCalls();

  // Destroys asked for with a delay, in a queue by due time; takeDueDestroys hands back
  // the due ones in the order they were asked for.
  void destroyLater(Handle target, double due) { delayedDestroys_.push({due, nextDestroy_++, target}); }
  std::vector<Handle> takeDueDestroys();

 private:
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;
  struct Slot {
    RoutineId id = 0;  // 0: free
    Component* owner = nullptr;
    Routine::Handle co;
    RoutineWait wait;
    std::uint32_t prevOwned = kNoSlot, nextOwned = kNoSlot;  // the owner's list
    // The routines waiting for this one to end, linked through their slots.
    std::uint32_t firstWaiter = kNoSlot, prevWaiter = kNoSlot, nextWaiter = kNoSlot;
    bool listedAsWaiter = false;  // in its target's list of waiters
    bool ended = false;
  };
  struct Timer {
    double wake;
    RoutineId id;
    bool operator>(const Timer& o) const { return wake != o.wake ? wake > o.wake : id > o.id; }
  };
  using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<>>;
  struct FrameWait {
    RoutineId id;
    std::int64_t frame;
  };
  struct PendingCall {
    Handle owner;
    std::string op;
    double due = 0;
    float rate = 0;  // 0: once
    bool dead = false;
  };
  struct DelayedDestroy {
    double due;
    std::uint64_t order;
    Handle target;
    bool operator>(const DelayedDestroy& o) const { return due != o.due ? due > o.due : order > o.order; }
  };

  static std::uint32_t slotOf(RoutineId id) { return static_cast<std::uint32_t>(id); }
  Slot* live(RoutineId id);
  void resume(RoutineId id);
  void wait(std::uint32_t slot);
  void ready(RoutineId id);
  void end(std::uint32_t slot);
  void unlistWaiter(Slot& s);
  void sweep();

  World& world_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> ended_;  // frames destroyed by the next sweep
  std::vector<FrameWait> frameWaits_;  // in the order of their frame
  TimerQueue scaled_, unscaled_;
  std::vector<RoutineId> readyNext_;  // waits for a routine that has ended
  // The pass under way: due routines in id order, and those readied during it.
  std::vector<RoutineId> due_;
  std::priority_queue<RoutineId, std::vector<RoutineId>, std::greater<>> readyNow_;
  RoutineId cursor_ = 0, passEnd_ = 0;
  bool inPass_ = false;
  int depth_ = 0;  // routines resuming on the stack
  std::uint64_t nextSerial_ = 1;
  std::size_t running_ = 0;

  std::vector<PendingCall> calls_;
  std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, std::greater<>> delayedDestroys_;
  std::uint64_t nextDestroy_ = 0;
};

}  // namespace engine
