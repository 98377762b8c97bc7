#pragma once
// How tweens read and write the colour and the volume of components they do not know. Each drawing or
// audio component type is registered once (by its owner or at start-up); Graphic is known already.
// The table outlives engines, so registering at start-up is enough.
#include <functional>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TweenAccessors {
 public:
  // An accessor with the component's type erased.
  template <class V>
  struct Erased {
    std::type_index type;
    std::function<bool(const Component&)> matches;
    std::function<V(const Component&)> get;
    std::function<void(Component&, V)> set;
  };

  template <class T>
  static void registerColor(std::function<Color(const T&)> get, std::function<void(T&, Color)> set) {
    add(colors(), erase<T, Color>(std::move(get), std::move(set)));
  }
  template <class T>
  static void registerVolume(std::function<float(const T&)> get, std::function<void(T&, float)> set) {
    add(volumes(), erase<T, float>(std::move(get), std::move(set)));
  }

  // The accessor for this component, or null. Later registrations win, so a type registered for itself
  // goes before a base class registered earlier.
  static const Erased<Color>* colorOf(const Component& c) { return find(colors(), c); }
  static const Erased<float>* volumeOf(const Component& c) { return find(volumes(), c); }

 private:
  template <class T, class V>
  static Erased<V> erase(std::function<V(const T&)> get, std::function<void(T&, V)> set) {
    return {typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            [get = std::move(get)](const Component& c) { return get(dynamic_cast<const T&>(c)); },
            [set = std::move(set)](Component& c, V v) { set(dynamic_cast<T&>(c), v); }};
  }
  template <class V>
  static void add(std::vector<Erased<V>>& table, Erased<V> entry) {
    std::erase_if(table, [&](const Erased<V>& e) { return e.type == entry.type; });
    table.push_back(std::move(entry));
  }
  template <class V>
  static const Erased<V>* find(const std::vector<Erased<V>>& table, const Component& c) {
    for (auto it = table.rbegin(); it != table.rend(); ++it)
      if (it->matches(c)) return &*it;
    return nullptr;
  }
  static std::vector<Erased<Color>>& colors();
  static std::vector<Erased<float>>& volumes();
};

}  // namespace engine
