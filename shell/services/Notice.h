#pragma once
// A short line over every screen that tells the player why a button led nowhere (a service this edition
// lacks), in the player's language. One at a time: a new notice replaces the one showing.
#include <string>

namespace engine {
class GameObject;
}

class Notice {
 public:
  static constexpr float kSeconds = 2.5f;
  static constexpr int kSortingOrder = 900;
  // Shows the text of the language key (English when the table has none) for kSeconds.
  static engine::GameObject* show(const std::string& key, const std::string& english);
  // The notice showing now, or null.
  static engine::GameObject* showing();
};
