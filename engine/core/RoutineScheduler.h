#pragma once
// Keeps the running routines and resumes them when their waits end.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine::detail {

struct RoutineState {
  Routine::Handle root;
  std::coroutine_handle<> current;
  Component* owner = nullptr;
  std::string name;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::function<bool()> predicate;
  uint64_t seq = 0;
  int64_t frame = 0;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  std::shared_ptr<RoutineState> start(Component* owner, Routine routine, const std::string& name);
  void stop(RoutineState* state);
  void stopAll(const Component* owner);
  void stopNamed(const Component* owner, const std::string& name);
  void resumeDue();
  void resumeEndOfFrame();
  void setWait(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, double seconds,
               std::function<bool()> predicate);
  size_t count() const;
  void clear();

 private:
  void resume(RoutineState* s);
  void finish(RoutineState* s);
  struct Due {
    double key;
    uint64_t seq;
    RoutineState* state;
  };
  // Gathers the waits on scaled seconds that have run out, from the timers.
  void takeDueTimers(std::vector<Due>& due);
  // Gathers the other waits that end now, walking every routine.
  void takeDuePolled(std::vector<Due>& due);
  std::vector<std::shared_ptr<RoutineState>> states_;
  // One entry for each wait on scaled seconds (its key the wait's end), a heap with the soonest end on top, so
  // a frame looks only at the waits that end in it rather than at every routine. An entry whose routine has
  // finished stays until the finished routines are taken out.
  std::vector<Due> timers_;
  std::vector<Due> notYet_;  // timers that ran out on the frame their wait began, back on the heap after the pass
  // Upper bounds of the routines waiting on the other kinds (real time, a frame, a condition) and on the end
  // of the frame: the walks that look for them are skipped while there are none.
  size_t polled_ = 0;
  size_t endOfFrame_ = 0;
  std::vector<Due> due_;
  int passes_ = 0;  // resume passes running (a routine may step the engine inside one)
  uint64_t seq_ = 0;
  bool dirty_ = false;
};

class InvokeScheduler {
 public:
  // A level's build asks for a later call from every cell of its board: room for them from the start.
  InvokeScheduler() { entries_.reserve(256); }
  void add(Component* target, const std::string& method, float delay, float rate);
  void cancel(const Component* target);
  void cancel(const Component* target, const std::string& method);
  bool has(const Component* target) const;
  bool has(const Component* target, const std::string& method) const;
  void runDue();
  size_t count() const { return entries_.size(); }
  void clear() {
    for (const Entry& e : entries_) forget(e);
    entries_.clear();
  }

 private:
  struct Entry;
  void forget(const Entry& e);
  struct Entry {
    detail::LifeHandle life;
    const Component* target;
    std::string method;
    double due;
    float rate;  // < 0: once
    uint64_t seq;
    int64_t frame;
    bool cancelled = false;
    bool fired = false;  // a one-shot call that has run
  };
  std::vector<Entry> entries_;
  std::vector<size_t> due_;  // reused by each pass
  uint64_t seq_ = 0;
};

}  // namespace engine::detail
