/*
 * A press flips the shared flag of the list open in FBMainMenu, redraws this toggle and raises
 * SelectFriendsEvent. SelectThis tiles hear that event while enabled and change the id lists
 * themselves. The flags are static, so a toggle can redraw from them when TabSelector raises
 * SetBoundsEvent.
 */
#include "social/SelectAllFriends.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "social/FBMainMenu.h"
#include "social/TabSelector.h"

void SelectAllFriends::resetStatics() {
  ActiveTwoTabs = {false, false};
  SelectFriendsEvent.clear();
}

void SelectAllFriends::start() {
  if (!toggle) toggle = gameObject()->getComponent<engine::Toggle>();
}

void SelectAllFriends::onEnable() { TabSelector::SetBoundsEvent.add(this, &SelectAllFriends::HandleSetBoundsEvent); }
void SelectAllFriends::onDisable() { TabSelector::SetBoundsEvent.removeAll(this); }
void SelectAllFriends::onDestroy() { onDisable(); }

void SelectAllFriends::HandleSetBoundsEvent(int, engine::Vector2) {
  // A CurrentArea other than 0 or 1 reads as not all selected, which keeps the index inside the
  // array.
  const bool all = CurrentArea >= 0 && CurrentArea < 2 && ActiveTwoTabs[static_cast<size_t>(CurrentArea)];
  if (engine::Text* t = SelectAllText.get()) t->text = all ? kDeselectAll : kSelectAll;
  if (SelectDeselectTextures.size() < 2) return;
  if (auto* image = gameObject()->getComponent<engine::Image>()) image->sprite = SelectDeselectTextures[all ? 0 : 1];
}

void SelectAllFriends::selectAll() {
  // An open list other than 0 counts as tab 1.
  const int tab = FBMainMenu::ActiveFriendsList == 0 ? 0 : 1;
  bool& all = ActiveTwoTabs[static_cast<size_t>(tab)];
  all = !all;
  HandleSetBoundsEvent(tab, {});
  if (SelectFriendsEvent.empty()) {
    engine::log::info("No Events are there");
    return;
  }
  SelectFriendsEvent.raise(all, tab == 0);
}

void SelectAllFriends::onMouseUpAsButton() {
  engine::log::info("Selecting all");
  selectAll();
}

void SelectAllFriends::Click() {
  selectAll();
  if (engine::Transform* mark = transform()->find("Checkmark"))
    mark->gameObject()->setActive(FBMainMenu::ActiveFriendsList == 0);
}

// Sends a deselect to the all-friends tiles alone; the flags and the label stay as they are.
void SelectAllFriends::FireEvent() {
  if (!SelectFriendsEvent.empty()) SelectFriendsEvent.raise(false, true);
}
