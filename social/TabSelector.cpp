/*
 * Opens a tab by two routes: a collider tap works on this button's own ScrollAreas, and a canvas
 * press works on the lists held by FBPopups. Both do nothing if the tab is already open, and both
 * record the open tab in FBMainMenu, where the two popups have separate entries. Listeners of
 * SetBoundsEvent then learn the tab and its limits, except after a canvas press in the requests
 * popup.
 */
#include "social/TabSelector.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "social/FBMainMenu.h"
#include "social/FBPopups.h"
#include "social/GetImage.h"
#include "social/LivesHandler.h"
#include "social/Request.h"

namespace {
// A negative tab cast to size_t becomes huge, so it fails the range test just as an index past the
// end does.
void activate(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i, bool on) {
  if (i < list.size())
    if (engine::GameObject* g = list[i].get()) g->setActive(on);
}
void deactivateAll(const std::vector<engine::Ref<engine::GameObject>>& list) {
  for (const auto& g : list)
    if (g) g->setActive(false);
}
void unusable(const std::vector<engine::Ref<engine::Button>>& buttons, size_t i) {
  if (i < buttons.size())
    if (engine::Button* b = buttons[i].get()) b->interactable = false;
}
}  // namespace

// Eight requests are 3 past the fifth, giving 4.5; twenty friends are 8 past the twelfth, giving
// 4.
float TabSelector::upperBound(int entries, bool requests) {
  const int past = entries - (requests ? 5 : 12);
  if (past <= 0) return 0;
  return static_cast<float>(past) * (requests ? 1.5f : 0.5f);
}

TabSelector::TabSelector() {
  expose("Click", &TabSelector::Click);
  expose("restoreScale", &TabSelector::restoreScale);
}

void TabSelector::start() { localScale = transform()->localScale(); }

// Returns a reference so that callers can both compare the open tab and assign it.
int& TabSelector::openTab() const {
  return IsRequestsPopup ? FBMainMenu::ActiveRequestsList : FBMainMenu::ActiveFriendsList;
}

void TabSelector::restoreScale() { transform()->setLocalScale(localScale); }

void TabSelector::onMouseUpAsButton() {
  if (openTab() == CurrentArea) return;
  for (const auto& area : ScrollAreas)
    if (engine::GameObject* g = area.get()) {
      g->setActive(false);
      g->transform()->setLocalPosition({0, 0, 0});
    }
  // Scaled from the size saved in start(), not the current one, so a second press before
  // restoreScale runs does not shrink the button further.
  transform()->setLocalScale(localScale * kPressScale);
  invoke("restoreScale", kPressSeconds);
  openTab() = CurrentArea;
  if (IsRequestsPopup) LivesHandler::SetTexture();

  int entries = 0;
  if (CurrentArea >= 0 && static_cast<size_t>(CurrentArea) < ScrollAreas.size())
    if (engine::GameObject* area = ScrollAreas[static_cast<size_t>(CurrentArea)].get()) {
      engine::Vector3 p = area->transform()->localPosition();
      area->transform()->setLocalPosition({p.x, 0, p.z});
      area->setActive(true);
      entries = static_cast<int>(IsRequestsPopup ? area->getComponentsInChildren<Request>().size()
                                                 : area->getComponentsInChildren<GetImage>().size());
    }
  BoundsInY = {0, upperBound(entries, IsRequestsPopup)};
  if (!SetBoundsEvent.empty()) SetBoundsEvent.raise(CurrentArea, BoundsInY);
}

void TabSelector::Click() {
  if (openTab() == CurrentArea) return;
  if (IsRequestsPopup)
    OpenedRequestsPopup();
  else
    OpenedLivesPopup();
}

void TabSelector::OpenedLivesPopup() {
  FBPopups* popups = FBPopups::Instance();
  // Leaves before the open tab is recorded, so a later press can still open it.
  if (!popups) return;
  const auto tab = static_cast<size_t>(CurrentArea);
  deactivateAll(popups->FriendListsParents);
  deactivateAll(popups->SelectAllToggles);
  FBMainMenu::ActiveFriendsList = CurrentArea;
  popups->MakeButtonsInteractable(true);
  // Comes after MakeButtonsInteractable so that call cannot make the open tab's button usable
  // again.
  unusable(popups->GetLivesButtons, tab);
  activate(popups->FriendListsParents, tab, true);
  activate(popups->SelectAllToggles, tab, true);
  popups->ResetScrollers();
  // Raised after the activations, because a SelectAllFriends just enabled must have subscribed to
  // redraw; it ignores the limits.
  if (!SetBoundsEvent.empty()) SetBoundsEvent.raise(CurrentArea, {0, 0});
}

void TabSelector::OpenedRequestsPopup() {
  FBPopups* popups = FBPopups::Instance();
  if (!popups) return;
  const auto tab = static_cast<size_t>(CurrentArea);
  deactivateAll(popups->MessageFriendListParents);
  FBMainMenu::ActiveRequestsList = CurrentArea;
  popups->MakeButtonsInteractable(false);
  LivesHandler::SetTexture();
  unusable(popups->MessageButtons, tab);
  activate(popups->MessageFriendListParents, tab, true);
  popups->ResetRequestScrollers();
}
