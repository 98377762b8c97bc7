#pragma once
// Static multicast events: handlers run in the order they were added, over a snapshot taken when the event
// is raised (a handler may add or remove handlers safely); remove takes out the last matching occurrence.
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  // A free function: identified by its address.
  void add(void (*fn)(Args...)) { handlers_.push_back({nullptr, keyOf(fn), fn}); }
  void remove(void (*fn)(Args...)) { removeKey(nullptr, keyOf(fn)); }

  // A member function of an object: identified by the object and the member.
  template <class T>
  void add(T* obj, void (T::*fn)(Args...)) {
    handlers_.push_back({obj, keyOf(fn), [obj, fn](Args... a) { (obj->*fn)(a...); }});
  }
  template <class T>
  void remove(T* obj, void (T::*fn)(Args...)) {
    removeKey(obj, keyOf(fn));
  }

  // Any callable, identified by the caller's key.
  void add(const std::string& key, Function fn) { handlers_.push_back({nullptr, "k:" + key, std::move(fn)}); }
  void remove(const std::string& key) { removeKey(nullptr, "k:" + key); }

  // Removes every handler of this object (used when an object goes away).
  void removeAll(const void* obj) {
    std::erase_if(handlers_, [obj](const Handler& h) { return h.target == obj; });
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  size_t count() const { return handlers_.size(); }

  void operator()(Args... args) const { raise(args...); }
  void raise(Args... args) const {
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (auto& h : snapshot) h.fn(args...);
  }

 private:
  struct Handler {
    const void* target;
    std::string key;
    Function fn;
  };

  template <class P>
  static std::string keyOf(P p) {
    std::string k(sizeof(P), '\0');
    std::memcpy(k.data(), &p, sizeof(P));
    return "p:" + k;
  }

  void removeKey(const void* target, const std::string& key) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->target == target && it->key == key) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Handler> handlers_;
};

}  // namespace engine
