#pragma once
// The older map's opening: clouds part and the opening camera hands over to the map's own; friends'
// markers (from the legacy score loader's list) stand on their levels.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class LsCam : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cam1, cam2;
  engine::Ref<engine::GameObject> Cloud1, Cloud2;
  std::string CustomProfile;  // template of a friend's marker

  LsCam();
  void start() override;
  void CamAnim2();

 private:
  static constexpr float kFriendBufferZ = 0.11f;
  void placeFriends();
};
