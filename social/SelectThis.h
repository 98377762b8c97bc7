#pragma once
// The tick of a friend tile: selects the friend for the popup's request (ask for a life, or invite) and
// follows the popup's select-all and reset.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine
class GetImage;

class SelectThis : public engine::Component {
 public:
  engine::Ref<GetImage> ParentDetails;
  engine::Ref<engine::GameObject> Tick;
  engine::Ref<engine::Toggle> SelectToggle;

  // Puts the tile's id in its tab's list (all friends: InvitionIds; playing friends: AskLifeIds) or takes
  // it out.
  static void select(GetImage& tile, bool selected);

  void SelectOnClick();
  void SelectFriendEventHandler(bool isSelect);
  void SelectFriendsEventHandler(bool isSelect, bool isAppliedForAll);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onMouseUpAsButton() override;

 private:
  void apply(bool selected);
};
