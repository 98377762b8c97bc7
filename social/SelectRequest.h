#pragma once
// The tick of a request row: picks the row's sender and request for the popup's send or accept.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine
class Request;

class SelectRequest : public engine::Component {
 public:
  engine::Ref<Request> ParentDetails;
  engine::Ref<engine::GameObject> Tick;
  engine::Ref<engine::Toggle> CurrentToggle;

  // The row's sender and request id in its tab's two lists, or out of them.
  static void select(const Request& row, bool selected);
  // The toggle's state picks the row; the row's own flag stays.
  void CheckThis();

  void start() override;
  void onMouseUpAsButton() override;
};
