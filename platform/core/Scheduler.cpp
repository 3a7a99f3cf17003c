#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

Scheduler::~Scheduler() {
  // The world has ended every routine by now; only frames are left to free.
  for (Slot& s : slots_)
    if (s.co) s.co.destroy();
}

// ---- routines ----

Scheduler::Slot* Scheduler::live(RoutineId id) {
  // The pointer holds only until slots_ grows, which any routine can cause by starting another.
  return routineRunning(id) ? &slots_[slotOf(id)] : nullptr;
}

bool Scheduler::routineRunning(RoutineId id) const {
  // 0 (a refused start) is never a routine; a free slot holds id 0.
  const std::uint32_t slot = slotOf(id);
  // Comparing the whole id rejects stale ones: after slot 2 passes from serial 5 to serial 9, the
  // old id no longer matches.
  return id != 0 && slot < slots_.size() && slots_[slot].id == id && !slots_[slot].ended;
}

RoutineId Scheduler::startRoutine(Component& owner, Routine routine) {
  // The frame belongs to this function from here on, so a refused start has to destroy it.
  Routine::Handle co = routine.release();
  if (!co) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.destroying_) {
    world_.console().log("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
                         "' is inactive");
    co.destroy();
    return 0;
  }
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // The serial in the high half keeps ids in start order.
  const RoutineId id = (nextSerial_++ << 32) | slot;
  // The slot is filled and linked before the first resume, because the body may already stop
  // itself or start other routines.
  Slot& s = slots_[slot];
  s.id = id;
  s.owner = &owner;
  s.co = co;
  // firstRoutine_ holds a slot number plus one, so that 0 can mean an empty list. New routines go
  // in at the head.
  s.nextOwned = owner.firstRoutine_ - 1;  // 0 - 1 is kNoSlot
  if (s.nextOwned != kNoSlot) slots_[s.nextOwned].prevOwned = slot;
  owner.firstRoutine_ = slot + 1;
  ++running_;

  ++depth_;
  co.resume();
  --depth_;
  // The slot list may have grown while the routine ran.
  Slot& r = slots_[slot];
  // A routine stopped during its own first run must not have its wait filed.
  if (!r.ended) {
    if (co.done()) {
      end(slot);
    } else {
      r.wait = co.promise().wait;
      wait(slot);
    }
  }
  // A start made from inside a routine skips the sweep, as the calling routine's own frame may be
  // among the ended ones.
  if (depth_ == 0) sweep();
  return id;
}

void Scheduler::stopRoutine(RoutineId id) {
  // Only ended here: a routine may be stopping itself, and its frame is freed once no
  // routine is on the stack.
  if (live(id)) end(slotOf(id));
}

void Scheduler::stopRoutines(Component& owner) {
  for (std::uint32_t s = owner.firstRoutine_ - 1; s != kNoSlot;) {
    // Read before end() clears the links.
    const std::uint32_t next = slots_[s].nextOwned;
    end(s);
    s = next;
  }
}

void Scheduler::wait(std::uint32_t slot) {
  using Kind = RoutineWait::Kind;
  Slot& s = slots_[slot];
  const Time& time = world_.time();
  const bool timed = s.wait.kind == Kind::Scaled || s.wait.kind == Kind::Unscaled;
  // Wake times are absolute: a wait of 0.5 seconds begun at 3.0 wakes at 3.5 on its clock.
  if (timed && s.wait.seconds > 0) {
    if (s.wait.kind == Kind::Scaled)
      scaled_.push({time.time() + s.wait.seconds, s.id});
    else
      unscaled_.push({time.unscaledTime() + s.wait.seconds, s.id});
    return;
  }
  if (s.wait.kind == Kind::Routine) {
    // The order of this list does not matter, since readied waiters are resumed by id.
    if (Slot* target = live(s.wait.routine)) {
      s.nextWaiter = target->firstWaiter;
      if (s.nextWaiter != kNoSlot) slots_[s.nextWaiter].prevWaiter = slot;
      target->firstWaiter = slot;
      s.listedAsWaiter = true;
    } else {
      // The target is no longer running, so nothing would ever wake the waiter from a list.
      readyNext_.push_back(s.id);
    }
    return;
  }
  // A frame wait, or a timed wait of 0 or less: the next frame, whatever the time scale.
  frameWaits_.push_back({s.id, time.frameCount() + 1});
}

void Scheduler::ready(RoutineId id) {
  // With the cursor at serial 3, a readied serial 5 still gets its turn in this pass, while serial
  // 2 has to wait for the next.
  if (inPass_ && id > cursor_ && id < passEnd_)
    readyNow_.push(id);
  else
    readyNext_.push_back(id);
}

void Scheduler::unlistWaiter(Slot& s) {
  // Without a predecessor this slot is the head, so the target's own link moves. The target's slot
  // cannot have been reused meanwhile, because end() empties its waiter list.
  if (s.prevWaiter != kNoSlot)
    slots_[s.prevWaiter].nextWaiter = s.nextWaiter;
  else
    slots_[slotOf(s.wait.routine)].firstWaiter = s.nextWaiter;
  if (s.nextWaiter != kNoSlot) slots_[s.nextWaiter].prevWaiter = s.prevWaiter;
  s.prevWaiter = s.nextWaiter = kNoSlot;
  s.listedAsWaiter = false;
}

void Scheduler::end(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.ended) return;
  s.ended = true;
  --running_;
  // For the last routine owned, nextOwned + 1 wraps from kNoSlot to 0, which marks the owner's
  // list as empty.
  if (s.prevOwned != kNoSlot)
    slots_[s.prevOwned].nextOwned = s.nextOwned;
  else
    s.owner->firstRoutine_ = s.nextOwned + 1;
  if (s.nextOwned != kNoSlot) slots_[s.nextOwned].prevOwned = s.prevOwned;
  s.prevOwned = s.nextOwned = kNoSlot;
  if (s.listedAsWaiter) unlistWaiter(s);
  for (std::uint32_t w = s.firstWaiter; w != kNoSlot;) {
    Slot& waiter = slots_[w];
    // Step on before the waiter's links are cleared.
    w = waiter.nextWaiter;
    waiter.prevWaiter = waiter.nextWaiter = kNoSlot;
    waiter.listedAsWaiter = false;
    ready(waiter.id);
  }
  s.firstWaiter = kNoSlot;
  // The slot keeps its id and frame until the sweep, so it cannot be handed out while the
  // coroutine may still be running.
  ended_.push_back(slot);
}

void Scheduler::sweep() {
  while (!ended_.empty()) {
    // Freeing a frame runs the destructors of its locals; they may end more routines.
    std::vector<std::uint32_t> ended = std::move(ended_);
    ended_.clear();
    for (std::uint32_t slot : ended) {
      Slot& s = slots_[slot];
      Routine::Handle co = s.co;
      // The slot is released before the frame is destroyed, so a destructor that starts a routine
      // may take it over. That is why the handle is copied out first.
      s = Slot{};
      freeSlots_.push_back(slot);
      if (co) co.destroy();
    }
  }
}

void Scheduler::resume(RoutineId id) {
  Slot* s = live(id);
  if (!s) return;
  const std::uint32_t slot = slotOf(id);
  // An owner found inactive ends the routine for good; it does not carry on when the owner becomes
  // active again.
  if (!s->owner->gameObject().activeInHierarchy()) {
    end(slot);
    return;
  }
  Routine::Handle co = s->co;
  ++depth_;
  co.resume();
  --depth_;
  // Looked up again because the body may have grown slots_.
  s = &slots_[slot];
  if (s->ended) return;
  if (co.done()) {
    end(slot);
    return;
  }
  s->wait = co.promise().wait;
  wait(slot);
}

void Scheduler::runRoutines() {
  const Time& time = world_.time();
  due_.clear();
  // Frame waits are kept in the order of their frame: the due ones are a prefix.
  std::size_t n = 0;
  while (n < frameWaits_.size() && frameWaits_[n].frame <= time.frameCount()) due_.push_back(frameWaits_[n++].id);
  frameWaits_.erase(frameWaits_.begin(), frameWaits_.begin() + static_cast<std::ptrdiff_t>(n));
  due_.insert(due_.end(), readyNext_.begin(), readyNext_.end());
  readyNext_.clear();
  auto takeDue = [&](TimerQueue& q, double now) {
    while (!q.empty() && q.top().wake <= now + Time::kEpsilon) {
      due_.push_back(q.top().id);
      q.pop();
    }
  };
  takeDue(scaled_, time.time());
  takeDue(unscaled_, time.unscaledTime());
  // The sources are joined one after another, so sorting by id restores start order. Ids that
  // ended while queued are still among them, and resume() skips those.
  if (!std::is_sorted(due_.begin(), due_.end())) std::sort(due_.begin(), due_.end());

  // Start order; routines started from now on wait for the next pass.
  inPass_ = true;
  // Any routine started from now on has an id at or above this bound.
  passEnd_ = nextSerial_ << 32;
  std::size_t i = 0;
  for (;;) {
    RoutineId id;
    // Merges two ordered sources by lowest id: with 4 and 9 due, and 6 readied while 4 runs, the
    // order is 4, 6, 9.
    if (!readyNow_.empty() && (i == due_.size() || readyNow_.top() < due_[i])) {
      id = readyNow_.top();
      readyNow_.pop();
    } else if (i < due_.size()) {
      id = due_[i++];
    } else {
      break;
    }
    cursor_ = id;
    resume(id);
  }
  inPass_ = false;
  sweep();
}

void Scheduler::dropRoutines() {
  for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
    Slot& s = slots_[slot];
    if (s.id == 0) continue;
    // end() has already unlinked an ended routine, so its owner is left alone here; that component
    // may no longer exist.
    if (!s.ended) s.owner->firstRoutine_ = 0;
    if (s.co) s.co.destroy();
    s = Slot{};
  }
  // nextSerial_ is not reset, so ids handed out earlier do not match routines started later.
  slots_.clear();
  freeSlots_.clear();
  ended_.clear();
  frameWaits_.clear();
  readyNext_.clear();
  scaled_ = {};
  unscaled_ = {};
  readyNow_ = {};
  running_ = 0;
}

// ---- calls by name ----

void Scheduler::invoke(Component& owner, std::string_view op, float delay, float rate) {
  if (!owner.type().operation(op)) {
    world_.console().log("Trying to invoke " + owner.type().name + "." + std::string(op) + ": no such operation");
    return;
  }
  // The owner is stored as a handle, so runCalls can tell when it is gone. A negative delay counts
  // as 0.
  calls_.push_back({owner.handle(), std::string(op), world_.time().time() + std::max(0.0f, delay), rate, false});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view op) {
  // Entries are only marked, because runCalls may be walking the list; it erases them when it
  // finishes. An empty op matches all of the owner's calls.
  for (auto& c : calls_)
    if (c.owner == owner.handle() && (op.empty() || c.op == op)) c.dead = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view op) const {
  for (auto& c : calls_)
    if (!c.dead && c.owner == owner.handle() && (op.empty() || c.op == op)) return true;
  return false;
}

void Scheduler::runCalls() {
  const double now = world_.time().time();
  // Calls added during the loop lie beyond n and wait for the next run.
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (calls_[i].dead || now + Time::kEpsilon < calls_[i].due) continue;
    auto* c = static_cast<Component*>(HandleTable::resolve(calls_[i].owner));
    if (!c) {
      calls_[i].dead = true;
      continue;
    }
    // The next due time builds on the last one, not on now, so the rhythm does not drift. A call
    // due at 1.0 with rate 0.5, reached at 2.1, runs once and is next due at 1.5. A single call is
    // marked dead before it runs, so isInvoking no longer counts it.
    if (calls_[i].rate > 0)
      calls_[i].due += calls_[i].rate;
    else
      calls_[i].dead = true;
    std::string op = calls_[i].op;  // the call may add calls and move the list
    if (const Operation* o = c->type().operation(op)) world_.callOperation(*c, *o, {});
  }
  std::erase_if(calls_, [](const PendingCall& c) { return c.dead; });
}

// ---- delayed destroys ----

std::vector<Handle> Scheduler::takeDueDestroys() {
  std::vector<DelayedDestroy> due;
  const double now = world_.time().time();
  while (!delayedDestroys_.empty() && delayedDestroys_.top().due <= now + Time::kEpsilon) {
    due.push_back(delayedDestroys_.top());
    delayedDestroys_.pop();
  }
  // The queue yields them by due time. If A was asked for first with due 2.0 and B second with due
  // 1.5, both being due, they pop as B, A and are returned as A, B.
  std::sort(due.begin(), due.end(), [](const DelayedDestroy& a, const DelayedDestroy& b) { return a.order < b.order; });
  std::vector<Handle> targets;
  targets.reserve(due.size());
  for (const DelayedDestroy& d : due) targets.push_back(d.target);
  return targets;
}

}  // namespace engine
