#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
using detail::RoutineState;
using detail::WaitKind;

namespace {
// Waits end when the clock is within this of their end, so float steps do not add a frame.
constexpr double kEpsilon = 1e-5;

// The heap order of the timers: the soonest end on top, the earlier wait first when the ends are equal.
struct EndsLater {
  template <class Due>
  bool operator()(const Due& a, const Due& b) const {
    return a.key != b.key ? a.key > b.key : a.seq > b.seq;
  }
};

bool polledKind(WaitKind w) { return w == WaitKind::Realtime || w == WaitKind::NextFrame || w == WaitKind::Until; }
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation && !(p.state && p.state->stopRequested)) return p.continuation;
  if (p.state && !p.continuation) p.state->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    log::error("routine stopped by an exception");
  }
  if (state) state->stopRequested = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
  h_.promise().state = outer.promise().state;
  h_.promise().continuation = outer;
  return h_;
}

bool RoutineHandle::running() const { return state_ && !state_->finished && !state_->stopRequested; }

void RoutineHandle::await_suspend(Routine::Handle h) {
  auto watched = state_;
  Engine::current().routines().setWait(h.promise().state, h, WaitKind::Until, 0, [watched] {
    return !watched || watched->finished || watched->stopRequested;
  });
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
  Engine::current().routines().setWait(h.promise().state, h, kind, seconds, std::move(predicate));
}

namespace detail {

RoutineScheduler::~RoutineScheduler() { clear(); }

std::shared_ptr<RoutineState> RoutineScheduler::start(Component* owner, Routine routine, const std::string& name) {
  auto s = std::make_shared<RoutineState>();
  s->root = routine.release();
  if (!s->root) {
    s->finished = true;
    return s;
  }
  s->root.promise().state = s.get();
  s->current = s->root;
  s->owner = owner;
  if (owner) ++owner->routinesOwned_;
  s->name = name;
  states_.push_back(s);
  resume(s.get());
  return s;
}

void RoutineScheduler::setWait(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, double seconds,
                               std::function<bool()> predicate) {
  s->current = h;
  s->wait = kind;
  s->seq = seq_++;
  s->frame = Time::frameCount;
  s->predicate = std::move(predicate);
  if (kind == WaitKind::Seconds) {
    s->until = Time::time + seconds;
    timers_.push_back({s->until, s->seq, s});
    std::push_heap(timers_.begin(), timers_.end(), EndsLater{});
  }
  if (kind == WaitKind::Realtime) s->until = Time::unscaledTime + seconds;
  if (polledKind(kind)) ++polled_;
  if (kind == WaitKind::EndOfFrame) ++endOfFrame_;
}

void RoutineScheduler::resume(RoutineState* s) {
  s->wait = WaitKind::None;
  s->running = true;
  s->current.resume();
  s->running = false;
  if (s->finished || s->stopRequested) finish(s);
}

void RoutineScheduler::finish(RoutineState* s) {
  s->finished = true;
  s->stopRequested = true;
  s->wait = WaitKind::None;
  s->predicate = nullptr;
  if (s->owner) --s->owner->routinesOwned_;
  s->owner = nullptr;
  if (s->root) {
    auto root = std::exchange(s->root, {});
    root.destroy();  // also destroys any nested routine it was awaiting
  }
  dirty_ = true;
}

void RoutineScheduler::stop(RoutineState* s) {
  if (!s || s->finished) return;
  if (s->running) {
    s->stopRequested = true;  // it ends when it next suspends
    return;
  }
  finish(s);
}

// Stopping never takes a state out of the list (finished ones go in resumeDue), so the states stay put
// while the loops below walk them, even when a stopped routine's locals start others.
void RoutineScheduler::stopAll(const Component* owner) {
  if (owner && owner->routinesOwned_ == 0) return;
  for (size_t i = 0; i < states_.size(); ++i)
    if (RoutineState* s = states_[i].get(); s->owner == owner) stop(s);
}

void RoutineScheduler::stopNamed(const Component* owner, const std::string& name) {
  if (owner && owner->routinesOwned_ == 0) return;
  for (size_t i = 0; i < states_.size(); ++i)
    if (RoutineState* s = states_[i].get(); s->owner == owner && s->name == name) stop(s);
}

void RoutineScheduler::takeDueTimers(std::vector<Due>& due) {
  const auto frame = Time::frameCount;
  while (!timers_.empty() && Time::time + kEpsilon >= timers_.front().key) {
    std::pop_heap(timers_.begin(), timers_.end(), EndsLater{});
    const Due t = timers_.back();
    timers_.pop_back();
    RoutineState* s = t.state;
    // A routine that has finished, or waits on something else now, has no use for this timer.
    if (s->finished || s->seq != t.seq || s->wait != WaitKind::Seconds) continue;
    if (s->running || s->frame >= frame) {
      notYet_.push_back(t);
      continue;
    }
    due.push_back(t);
  }
  for (const Due& t : notYet_) {
    timers_.push_back(t);
    std::push_heap(timers_.begin(), timers_.end(), EndsLater{});
  }
  notYet_.clear();
}

void RoutineScheduler::takeDuePolled(std::vector<Due>& due) {
  if (polled_ == 0) return;
  const auto frame = Time::frameCount;
  size_t waiting = 0;  // still waiting after this walk
  for (auto& p : states_) {
    RoutineState* s = p.get();
    if (s->finished || !polledKind(s->wait)) continue;
    const size_t before = due.size();
    if (!s->running && s->frame < frame) {
      switch (s->wait) {
        case WaitKind::Realtime:
          if (Time::unscaledTime + kEpsilon >= s->until) due.push_back({Time::time, s->seq, s});
          break;
        case WaitKind::NextFrame:
          due.push_back({Time::time, s->seq, s});
          break;
        default:
          if (!s->predicate || s->predicate()) due.push_back({Time::time, s->seq, s});
          break;
      }
    }
    if (due.size() == before) ++waiting;
  }
  // Waits set from here on count themselves.
  polled_ = waiting;
}

void RoutineScheduler::resumeDue() {
  // The lists of this pass reuse the room of the last; a pass inside a pass (a routine stepping the engine)
  // takes its own.
  std::vector<Due> due = std::move(due_);
  due.clear();
  ++passes_;
  takeDueTimers(due);
  takeDuePolled(due);
  // Every wait has its own sequence number, so this order is total: no stable sort needed.
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.key != b.key ? a.key < b.key : a.seq < b.seq;
  });
  // States leave the list only below, so the pointers stay good while routines resume.
  for (auto& d : due) {
    // An earlier routine of this pass may have stopped or restarted this one.
    if (d.state->finished || d.state->stopRequested || d.state->seq != d.seq) continue;
    resume(d.state);
  }
  due_ = std::move(due);
  // Only the outermost pass takes finished states out, so no pass is left holding a freed one; their timers
  // go first, while the states they point at still exist.
  if (--passes_ == 0 && dirty_) {
    std::erase_if(timers_, [](const Due& t) { return t.state->finished; });
    std::make_heap(timers_.begin(), timers_.end(), EndsLater{});
    std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
    dirty_ = false;
  }
}

void RoutineScheduler::resumeEndOfFrame() {
  if (endOfFrame_ == 0) return;
  std::vector<Due> due = std::move(due_);
  due.clear();
  ++passes_;
  // Every wait on the end of the frame is gathered here; those set from here on count themselves.
  endOfFrame_ = 0;
  for (auto& s : states_)
    if (!s->finished && s->wait == WaitKind::EndOfFrame) due.push_back({0, s->seq, s.get()});
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.seq < b.seq; });
  for (auto& d : due)
    if (!d.state->finished && !d.state->stopRequested && d.state->wait == WaitKind::EndOfFrame) resume(d.state);
  due_ = std::move(due);
  --passes_;
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto& s : states_) n += !s->finished;
  return n;
}

void RoutineScheduler::clear() {
  auto all = std::move(states_);
  states_.clear();
  timers_.clear();
  polled_ = endOfFrame_ = 0;
  for (auto& s : all)
    if (!s->running) finish(s.get());
}

// ---- calls by name ----

void InvokeScheduler::add(Component* target, const std::string& method, float delay, float rate) {
  entries_.push_back({target->life(), target, method, Time::time + std::max(0.0f, delay), rate, seq_++,
                      Time::frameCount});
  ++target->callsOwned_;
}

void InvokeScheduler::forget(const Entry& e) {
  // A target that is gone keeps no count.
  if (e.life && e.life->object) --const_cast<Component*>(e.target)->callsOwned_;
}

void InvokeScheduler::cancel(const Component* target) {
  if (target && target->callsOwned_ == 0) return;
  for (auto& e : entries_)
    if (e.target == target) e.cancelled = true;
}

void InvokeScheduler::cancel(const Component* target, const std::string& method) {
  if (target && target->callsOwned_ == 0) return;
  for (auto& e : entries_)
    if (e.target == target && e.method == method) e.cancelled = true;
}

bool InvokeScheduler::has(const Component* target) const {
  if (target && target->callsOwned_ == 0) return false;
  for (auto& e : entries_)
    if (e.target == target && !e.cancelled && !e.fired) return true;
  return false;
}

bool InvokeScheduler::has(const Component* target, const std::string& method) const {
  if (target && target->callsOwned_ == 0) return false;
  for (auto& e : entries_)
    if (e.target == target && e.method == method && !e.cancelled && !e.fired) return true;
  return false;
}

void InvokeScheduler::runDue() {
  std::vector<size_t> due = std::move(due_);
  due.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    auto& e = entries_[i];
    if (!e.cancelled && !e.fired && e.frame < Time::frameCount && Time::time + kEpsilon >= e.due) due.push_back(i);
  }
  if (!due.empty()) {
    // Sequence numbers are unique, so the order is total.
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
      auto& x = entries_[a];
      auto& y = entries_[b];
      return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    // Calls may add entries; take what is due by identity first.
    struct Call {
      detail::LifeHandle life;
      Component* target;
      std::string method;
      uint64_t seq;
    };
    std::vector<Call> calls;
    calls.reserve(due.size());
    for (size_t i : due) {
      auto& e = entries_[i];
      calls.push_back({e.life, const_cast<Component*>(e.target), e.method, e.seq});
      if (e.rate < 0) {
        e.fired = true;
      } else {
        e.due += std::max(e.rate, 1e-6f);
        e.frame = Time::frameCount;
      }
    }
    for (auto& c : calls) {
      if (!c.life || !c.life->object) continue;
      // Skip if cancelled by an earlier call this frame.
      bool live = false;
      for (auto& e : entries_)
        if (e.seq == c.seq) live = !e.cancelled;
      if (!live) continue;
      if (!c.target->callMethod(c.method))
        log::warning("invoke: no method \"" + c.method + "\" on " + c.target->name());
    }
  }
  due_ = std::move(due);
  std::erase_if(entries_, [this](const Entry& e) {
    if (e.cancelled || e.fired) {
      forget(e);
      return true;
    }
    return !e.life || !e.life->object;
  });
}

}  // namespace detail
}  // namespace engine
