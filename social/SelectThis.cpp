/*
 * Taps, the canvas toggle and both popup events meet in apply(), which keeps the tile's flag, its
 * tick and the id list in step. The events are heard only between onEnable and onDisable.
 */
#include "social/SelectThis.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "social/FBMainMenu.h"
#include "social/FBPopups.h"
#include "social/GetImage.h"
#include "social/SelectAllFriends.h"
#include "social/SelectionIds.h"

void SelectThis::select(GetImage& tile, bool selected) {
  selectionIds::set(tile.IsExistedInAll ? FBMainMenu::InvitionIds : FBMainMenu::AskLifeIds, tile.ID, selected);
}

void SelectThis::awake() {
  if (!SelectToggle) SelectToggle = gameObject()->getComponent<engine::Toggle>();
}

void SelectThis::onEnable() {
  FBPopups::SelectFriendEvent.add(this, &SelectThis::SelectFriendEventHandler);
  SelectAllFriends::SelectFriendsEvent.add(this, &SelectThis::SelectFriendsEventHandler);
}

void SelectThis::onDisable() {
  FBPopups::SelectFriendEvent.removeAll(this);
  SelectAllFriends::SelectFriendsEvent.removeAll(this);
}

void SelectThis::onDestroy() { onDisable(); }

void SelectThis::apply(bool selected) {
  GetImage* tile = ParentDetails.get();
  if (!tile) return;
  tile->IsSelected = selected;
  if (engine::GameObject* tick = Tick.get()) tick->setActive(selected);
  select(*tile, selected);
}

void SelectThis::onMouseUpAsButton() {
  if (GetImage* tile = ParentDetails.get()) apply(!tile->IsSelected);
}

void SelectThis::SelectOnClick() {
  if (engine::Toggle* t = SelectToggle.get()) apply(t->isOn());
}

void SelectThis::SelectFriendEventHandler(bool isSelect) {
  // Set without notifying, so the toggle's listeners do not answer a change that apply() carries
  // out on the next line.
  if (engine::Toggle* t = SelectToggle.get()) t->setIsOnWithoutNotify(isSelect);
  apply(isSelect);
}

// Tiles of both tabs hear the one event: (true, true) selects those with IsExistedInAll set, and
// the playing-friends tiles keep their state.
void SelectThis::SelectFriendsEventHandler(bool isSelect, bool isAppliedForAll) {
  GetImage* tile = ParentDetails.get();
  if (tile && tile->IsExistedInAll == isAppliedForAll) SelectFriendEventHandler(isSelect);
}
