#pragma once
// The select-all toggle of a friend tab: flips the tab between all selected and none, and shows which
// (its label reads "Deselect All" while all are selected).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

class SelectAllFriends : public engine::Component {
 public:
  static inline const std::string kSelectAll = "Select All";
  static inline const std::string kDeselectAll = "Deselect All";

  // Whether the all-friends tab (0) and the playing-friends tab (1) are all selected.
  static inline std::array<bool, 2> ActiveTwoTabs{false, false};
  // (select, the all-friends tab): every tile of that tab follows.
  static inline engine::Event<bool, bool> SelectFriendsEvent;

  int CurrentArea = 0;
  engine::Ref<engine::Text> SelectAllText;
  // Entry 0 while the tab is all selected, entry 1 otherwise (sprites of the toggle's own image).
  std::vector<std::string> SelectDeselectTextures;
  engine::Ref<engine::Toggle> toggle;

  // The look from this toggle's tab's state; the arguments are not used.
  void HandleSetBoundsEvent(int i, engine::Vector2 boundsInY);
  // A canvas toggle's press: the tap, then its "Checkmark" shows exactly on the all-friends tab.
  void Click();
  void FireEvent();

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onMouseUpAsButton() override;
  static void resetStatics();

 private:
  void selectAll();
};
