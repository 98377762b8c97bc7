#pragma once
// The listener list of a UI control's event (a button's onClick, a slider's onValueChanged): functions
// run in the order they were added, over a snapshot, so a listener may add or remove listeners.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Callbacks {
 public:
  using Function = std::function<void(Args...)>;

  void addListener(Function fn) { listeners_.push_back({{}, std::move(fn)}); }
  // A listener that can be taken out again by its key.
  void addListener(const std::string& key, Function fn) { listeners_.push_back({key, std::move(fn)}); }
  // Takes out the last listener added with this key.
  void removeListener(const std::string& key) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
      if (!it->key.empty() && it->key == key) {
        listeners_.erase(std::next(it).base());
        return;
      }
  }
  void removeAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void invoke(Args... args) const {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (auto& l : snapshot)
      if (l.fn) l.fn(args...);
  }

 private:
  struct Listener {
    std::string key;
    Function fn;
  };
  std::vector<Listener> listeners_;
};

}  // namespace engine
