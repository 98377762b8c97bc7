#pragma once
// One row of the requests popup, filled by the social layer from a pending request: who sent it, what it
// says, and which tab it sits in (the send tab answers asks for a life, the accept tab takes gifts).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Request : public engine::Component {
 public:
  engine::Ref<engine::Text> FriendName;
  engine::Ref<engine::Text> InformationText;
  engine::Ref<engine::Image> ProfileImage;
  bool IsSelected = true;
  bool IsExistedToSent = false;
  std::string UserID;
  std::string RequestID;
};
