#pragma once
// Routines: C++20 coroutines that wait and resume on the engine's clock.
//
//   engine::Routine blink() { co_await engine::wait(0.5f); ...; co_await other(); }
//   startRoutine(blink());
//
// A routine runs synchronously up to its first wait. It stops when its owner's object is deactivated or
// destroyed, or through stopRoutine / stopAllRoutines. Awaiting another Routine runs it as part of this one.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

namespace detail {
struct RoutineState;
}

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a routine from another: the inner one runs at once, the outer resumes when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle outer) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// What startRoutine returns: says whether the routine still runs, and can be awaited until it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return static_cast<bool>(state_); }
  const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {
enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled seconds. A wait of 0 still waits until the next frame.
template <class T>
  requires std::is_arithmetic_v<T>
detail::WaitAwaiter wait(T seconds) {
  return {detail::WaitKind::Seconds, static_cast<double>(seconds), {}};
}
// Real seconds, unaffected by the time scale.
inline detail::WaitAwaiter waitRealtime(double seconds) { return {detail::WaitKind::Realtime, seconds, {}}; }
inline detail::WaitAwaiter nextFrame() { return {detail::WaitKind::NextFrame, 0, {}}; }
// Resumes after lateUpdate of this frame.
inline detail::WaitAwaiter endOfFrame() { return {detail::WaitKind::EndOfFrame, 0, {}}; }
// Resumes on the first frame (after this one) on which the predicate holds.
inline detail::WaitAwaiter until(std::function<bool()> predicate) {
  return {detail::WaitKind::Until, 0, std::move(predicate)};
}
inline detail::WaitAwaiter waitWhile(std::function<bool()> predicate) {
  return {detail::WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); }};
}

}  // namespace engine
