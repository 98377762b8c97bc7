/*
 * Builds, fills and animates the friends popup and the requests popup, which share one canvas. The
 * social layer reaches them through the hooks set in awake. Friend tiles are built once from the
 * layer's lists and only get their pictures refreshed later, while request rows are thrown away
 * and rebuilt at each opening. Opening shows the canvas, raises the shared IsFBPopupOpened flag,
 * resets tabs and selections and registers with BackButton; closing is accepted only for the popup
 * on top there, and takes these registrations back.
 */
#include "social/FBPopups.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/services/BackButton.h"
#include "shell/SettingPanel.h"
#include "social/FBMainMenu.h"
#include "social/GetImage.h"
#include "social/LivesHandler.h"
#include "social/Request.h"
#include "social/SelectAllFriends.h"
#include "social/SelectRequest.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
constexpr float kFirstScrollReset = 0.1f;

// An index past the end or an empty ref is skipped, so a scene may wire fewer objects than the
// code addresses.
void setActive(const std::vector<engine::Ref<GameObject>>& list, size_t i, bool on) {
  if (i < list.size())
    if (GameObject* g = list[i].get()) g->setActive(on);
}
void show(const engine::Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->setActive(on);
}
void toTop(const std::vector<engine::Ref<engine::ScrollRect>>& bars, size_t count) {
  for (size_t i = 0; i < bars.size() && i < count; ++i)
    if (engine::ScrollRect* s = bars[i].get()) s->setVerticalNormalizedPosition(1);
}
}  // namespace

// invoke finds methods by these names, so they must match the strings passed to it below.
FBPopups::FBPopups() {
  expose("ResetScrollers", &FBPopups::ResetScrollers);
  expose("ActiveLivesTint", &FBPopups::ActiveLivesTint);
  expose("ActiveTint", &FBPopups::ActiveTint);
  expose("retryOpen", &FBPopups::retryOpen);
}

FBPopups* FBPopups::Instance() {
  // Searches only while the cached ref is empty and never makes an object, so callers must handle
  // null.
  if (!instance_) instance_ = GameObject::findObjectOfType<FBPopups>(true);
  return instance_.get();
}

bool FBPopups::OpenFor(bool invite) {
  FBMainMenu* layer = FBMainMenu::Instance();
  // Must be set before the popup opens, because OpenFriendsList reads it to choose between the
  // invite button and the other elements.
  layer->ShowInvitePopup = invite;
  layer->OpenPopup(true);
  return FBMainMenu::IsFBPopupOpened;
}

void FBPopups::awake() {
  instance_ = this;
  // The hooks look the instance up on each call instead of capturing this, so one called after the
  // object is gone does nothing. The bool picks the overload: true builds if needed and shows,
  // false only builds.
  FBMainMenu::openPopupHook = [](bool opening) {
    if (FBPopups* me = Instance()) opening ? me->OpenPopup() : me->OpenPopup(false);
  };
  FBMainMenu::openRequestsListHook = [] {
    if (FBPopups* me = Instance()) me->OpenRequestsList();
  };
  FBMainMenu::closeRequestsListHook = [] {
    if (FBPopups* me = Instance()) me->CloseRequestsList();
  };
  FBMainMenu::closeFriendsListHook = [] {
    if (FBPopups* me = Instance()) me->CloseFriendsList();
  };
  // The popups' canvas takes no touch until a popup opens: hidden at the start and after each scene load.
  engine::Ref<FBPopups> self(this);
  // kSceneKey is the handle by which onDestroy takes this handler out again.
  engine::Engine::current().sceneLoaded.add(kSceneKey, [self](const std::string&) {
    if (FBPopups* me = self.get()) me->hideCanvas();
  });
}

void FBPopups::start() { hideCanvas(); }

void FBPopups::hideCanvas() {
  if (GameObject* canvas = FacebookCanvas.get()) canvas->setActive(false);
}

void FBPopups::onDestroy() {
  if (engine::Engine::exists()) engine::Engine::current().sceneLoaded.remove(kSceneKey);
  BackButton::CloseCurrentPopupEvent.removeAll(this);
  // Cleared only when it still points here, so a newer object that took over in awake keeps its
  // place.
  if (instance_.get() == this) instance_ = nullptr;
}

void FBPopups::resetStatics() {
  instance_ = nullptr;
  // Without this reset the next OpenPopup would take the tiles as already built and show the popup
  // without making them.
  IsInstantiatedFriendsListPopup = false;
  SelectFriendEvent.clear();
  ClosePopupEvent.clear();
  PopupEvent.clear();
  RequestPopupEvent.clear();
  CloseRequestPopupEvent.clear();
}

// ---- the friend tiles ----

void FBPopups::OpenPopup() {
  if (IsInstantiatedFriendsListPopup) {
    FBMainMenu::OpenPopupOnLoggedIn = false;
    FBMainMenu::InvitionIds.clear();
    FBMainMenu::AskLifeIds.clear();
    refreshTiles();
    OpenFriendsList();
    return;
  }
  // This tests whether the lists have arrived, not whether they hold anyone: an empty list counts
  // as known and opens a popup without tiles.
  if (!FBMainMenu::friends || !FBMainMenu::invitableFriends) {
    // An ask for lives made while logged out opens the popup as soon as the friends are known.
    if (FBMainMenu::OpenPopupOnLoggedIn) invoke("retryOpen", kRetrySeconds);
    return;
  }
  FBMainMenu::OpenPopupOnLoggedIn = false;
  build();
  OpenFriendsList();
}

void FBPopups::OpenPopup(bool) {
  // Prepares the tiles without showing them. Unlike the overload above it schedules no retry, and
  // a repeated call does nothing.
  if (IsInstantiatedFriendsListPopup || !FBMainMenu::friends || !FBMainMenu::invitableFriends) return;
  build();
}

void FBPopups::build() {
  // Guards against a second build, which would append every tile again. BuildFriendLists has to
  // come before both InstantiateFriendList calls, since they read the lists it fills.
  IsInstantiatedFriendsListPopup = true;
  if (FBMainMenu* layer = FBMainMenu::existing()) layer->BuildFriendLists();
  InstantiateFriendList(FBMainMenu::InvitableFriends, true);
  InstantiateFriendList(FBMainMenu::PlayingFriends, false);
}

void FBPopups::refreshTiles() {
  // Tiles keep the friend data from the build; only the picture step runs again, and tiles
  // destroyed since then are skipped.
  for (const auto& t : invitationsBackup)
    if (t) t->SetProfilePicture();
  for (const auto& t : asklifeIdsBackup)
    if (t) t->SetProfilePicture();
}

// Returns null when the tab has no container or the template can't be made; the caller then stops
// filling that tab.
GameObject* FBPopups::newRow(size_t tab) {
  engine::Transform* parent = tab < ScrollviewParents.size() ? ScrollviewParents[tab].get() : nullptr;
  if (!parent) return nullptr;
  GameObject* row = engine::instantiate(HorizontalListFriends, {}, {}, parent);
  if (!row) {
    engine::log::warning("no friend row template " + HorizontalListFriends);
    return nullptr;
  }
  row->transform()->setParent(parent, false);
  row->transform()->setLocalScale({1, 1, 1});
  stack(row, parent);
  return row;
}

// Expects the row to be a child of parent already, so its index is childCount - 1. With RowHeight
// 100 the third row has n = 2, its centre lands at y = -250 and the container becomes at least 300
// high. A taller container is not shrunk, and a RowHeight of 0 or less leaves the layout alone.
void FBPopups::stack(GameObject* row, engine::Transform* parent) const {
  if (RowHeight <= 0) return;
  // Rows hang from the container's origin (its top edge in the scene), and the container grows down.
  const int n = parent->childCount() - 1;
  row->transform()->setLocalPosition({0, -RowHeight * (static_cast<float>(n) + 0.5f), 0});
  if (auto* box = parent->gameObject()->getComponent<engine::UIRect>())
    box->sizeDelta.y = std::max(box->sizeDelta.y, RowHeight * static_cast<float>(n + 1));
}

// invite and inAll are separate facts: a friend who already plays, shown in the all-friends tab,
// has invite false but inAll true. SetProfilePicture comes last, once the tile has its ID and
// ImageURL.
void FBPopups::fillTile(GetImage& tile, const FriendsDetails& f, bool invite, bool inAll) {
  tile.gameObject()->setActive(true);
  tile.Name = f.FirstName;
  tile.ImageURL = f.ImageURL;
  tile.IsAnInvite = invite;
  tile.ID = f.ID;
  tile.IsSelected = true;
  tile.IsExistedInAll = inAll;
  tile.SetProfilePicture();
}

void FBPopups::InstantiateFriendList(const std::vector<FriendsDetails>& friends, bool isInvitable) {
  // The all-friends tab lists the friends to invite first, then the friends who play, in one run of
  // tiles; the playing-friends tab lists only those who play.
  struct Entry {
    // Points into the caller's list or PlayingFriends, so neither may change until the tiles are
    // filled.
    const FriendsDetails* f;
    bool invite;
  };
  std::vector<Entry> entries;
  for (const FriendsDetails& f : friends) entries.push_back({&f, isInvitable});
  if (isInvitable)
    for (const FriendsDetails& f : FBMainMenu::PlayingFriends) entries.push_back({&f, false});
  const size_t tab = isInvitable ? 0 : 1;
  auto& backup = isInvitable ? invitationsBackup : asklifeIdsBackup;
  size_t next = 0;
  // Each pass makes one row and fills as many tiles as the template holds. With 7 entries and 3
  // tiles per row this gives 3 rows, the last with one filled tile and two hidden.
  while (next < entries.size()) {
    GameObject* row = newRow(tab);
    if (!row) return;
    const std::vector<GetImage*> tiles = row->getComponentsInChildren<GetImage>(true);
    // A row without tiles would never advance next, and the loop would not end.
    if (tiles.empty()) return;
    for (GetImage* tile : tiles) {
      if (next < entries.size()) {
        fillTile(*tile, *entries[next].f, entries[next].invite, isInvitable);
        backup.emplace_back(tile);
        ++next;
      } else {
        tile->gameObject()->setActive(false);
      }
    }
  }
}

// ---- the friends popup ----

void FBPopups::ControlButtons(bool isInvite) {
  for (const auto& g : FBNonInviteElements) show(g, !isInvite);
  show(InviteButton, isInvite);
}

// Looks up the popup's own Image once and keeps it in slot. The result is null when the popup has
// none, so users of the slot check it.
engine::Graphic* FBPopups::tintOf(GameObject* popup, engine::Ref<engine::Graphic>& slot) {
  if (!slot && popup) slot = popup->getComponent<engine::Image>();
  return slot.get();
}

void FBPopups::popIn(GameObject* popup, bool friends) {
  engine::Transform* t = popup->transform();
  // The resting pose is set first because the tweens below run from the given values back to the
  // current ones. This also undoes any tilt or shrink left over from an earlier close.
  t->setLocalPosition({0, 0, 0});
  t->setLocalEulerAngles({0, 0, 0});
  t->setLocalScale({1, 1, 1});
  TweenEngine::rotateLocal(popup, {0, 0, kTiltFrom}, kTiltSeconds).setEase(engine::Ease::OutElastic).from();
  // The tween may finish after this object is destroyed, so the callback holds a ref and tests it.
  // The tint starts only once the popup has reached full size.
  const engine::Ref<FBPopups> self(this);
  TweenEngine::scale(popup, {0, 0, 1}, kScaleSeconds)
      .setAxes(true, true, false)
      .setOnComplete([self, friends] {
        if (!self) return;
        friends ? self->ActiveLivesTint() : self->ActiveTint();
      })
      .from();
}

void FBPopups::OpenFriendsList() {
  GameObject* popup = FriendsListPopup.get();
  if (!popup) return;
  show(FacebookCanvas, true);
  popup->setActive(true);
  tintOf(popup, localLivesTint);
  FBMainMenu::IsFBPopupOpened = true;
  friendsOpen_ = true;

  FBMainMenu* layer = FBMainMenu::existing();
  ControlButtons(layer && layer->ShowInvitePopup);
  FBMainMenu::ActiveFriendsList = 0;
  // Each opening starts with nothing selected: the id lists are emptied and the listeners told to
  // deselect, then the select-all toggles below are brought in line.
  SelectDeselectFriends(false);
  SelectAllFriends::ActiveTwoTabs = {false, false};
  for (const auto& g : SelectAllToggles)
    if (g)
      if (auto* toggle = g->getComponent<SelectAllFriends>()) {
        // Set without notifying, so that the reset does not run the toggle's own change handler.
        if (toggle->toggle) toggle->toggle->setIsOnWithoutNotify(false);
        toggle->HandleSetBoundsEvent(0, {});
      }
  // Index 0 is the all-friends tab and 1 the playing-friends tab, as in InstantiateFriendList.
  setActive(FriendListsParents, 0, true);
  setActive(FriendListsParents, 1, false);
  setActive(SelectAllToggles, 0, true);
  setActive(SelectAllToggles, 1, false);
  setActive(inviteTexts, 0, false);
  setActive(inviteTexts, 1, false);
  MakeButtonsInteractable(true);
  // Has to follow MakeButtonsInteractable, which would switch button 0 back on.
  if (!GetLivesButtons.empty() && GetLivesButtons[0]) GetLivesButtons[0]->interactable = false;
  toTop(Scrollers, 1);
  // The line above resets only the first scroller at once; this one resets all of them 0.1 s
  // later.
  invoke("ResetScrollers", kFirstScrollReset);

  popIn(popup, true);
  BackButton::Instance()->Add(popup);
  // Removing first keeps a single subscription when the list is opened again while open; otherwise
  // one back press would call the handler twice.
  BackButton::CloseCurrentPopupEvent.remove(this, &FBPopups::closeFriendsByBack);
  BackButton::CloseCurrentPopupEvent.add(this, &FBPopups::closeFriendsByBack);
}

void FBPopups::CloseFriendsList() {
  GameObject* popup = FriendsListPopup.get();
  // A popup covered by another one ignores the request and stays open.
  if (!popup || !BackButton::IsTop(popup)) return;
  show(FacebookCanvas, false);
  FBMainMenu::IsFBPopupOpened = false;
  friendsOpen_ = false;
  if (engine::Graphic* tint = localLivesTint.get()) tint->setEnabled(false);
  TweenEngine::scale(popup, {0, 0, 1}, kScaleSeconds).setAxes(true, true, false);
  // The canvas carries both popups: the next one to open must not bring this one back with it.
  popup->setActive(false);
  if (!ClosePopupEvent.empty()) {
    // These handlers run once. The event is copied and cleared before raising, so a handler that
    // subscribes again during the call is kept for the next close instead of being wiped.
    const engine::Event<> once = ClosePopupEvent;
    ClosePopupEvent.clear();
    once.raise();
  }
  BackButton::Instance()->Remove(popup);
  BackButton::CloseCurrentPopupEvent.remove(this, &FBPopups::closeFriendsByBack);
}

void FBPopups::SelectDeselectFriends(bool select) {
  // Emptied before the event goes out, so ids that listeners add while handling it survive.
  FBMainMenu::InvitionIds.clear();
  FBMainMenu::AskLifeIds.clear();
  if (!SelectFriendEvent.empty()) SelectFriendEvent.raise(select);
}

// Unlike SelectDeselectFriends(true), this leaves the ids already picked in place.
void FBPopups::MakeListSelected() {
  if (!SelectFriendEvent.empty()) SelectFriendEvent.raise(true);
}

// Both button sets share inviteTexts by index: enabling button i of either set hides text i.
void FBPopups::MakeButtonsInteractable(bool isGetLivesButtons) {
  const auto& buttons = isGetLivesButtons ? GetLivesButtons : MessageButtons;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (engine::Button* b = buttons[i].get()) b->interactable = true;
    setActive(inviteTexts, i, false);
  }
}

void FBPopups::ResetScrollers() { toTop(Scrollers, Scrollers.size()); }
void FBPopups::ResetRequestScrollers() { toTop(MessageScrollers, MessageScrollers.size()); }

void FBPopups::ActiveLivesTint() {
  engine::Graphic* tint = localLivesTint.get();
  if (!tint) return;
  // Made transparent before it is enabled, so the tint fades in from nothing to kTintAlpha instead
  // of flashing at its old colour.
  tint->color = {0, 0, 0, 0};
  tint->setEnabled(true);
  TweenEngine::value(gameObject(), 0.0f, kTintAlpha, kTintSeconds)
      .setOnUpdate(std::function<void(float)>([this](float a) { ChangeLivesAlpha(a); }));
}

void FBPopups::ChangeLivesAlpha(float alpha) {
  // Runs on each tween step and looks the tint up again, so a tint destroyed midway is skipped.
  if (engine::Graphic* tint = localLivesTint.get()) tint->color = {0, 0, 0, alpha};
}

// Does the same for the requests popup, which keeps its tint in a slot of its own so that the two
// popups never fade each other's.
void FBPopups::ActiveTint() {
  engine::Graphic* tint = localRequestsTint.get();
  if (!tint) return;
  tint->color = {0, 0, 0, 0};
  tint->setEnabled(true);
  TweenEngine::value(gameObject(), 0.0f, kTintAlpha, kTintSeconds)
      .setOnUpdate(std::function<void(float)>([this](float a) { ChangeAlpha(a); }));
}

void FBPopups::ChangeAlpha(float alpha) {
  if (engine::Graphic* tint = localRequestsTint.get()) tint->color = {0, 0, 0, alpha};
}

// ---- the requests popup ----

void FBPopups::clearRows(size_t tab) {
  // stack places a row by the number of children in the container, so old rows left there would
  // push the new ones down.
  GameObject* parent = tab < MessageFriendListParents.size() ? MessageFriendListParents[tab].get() : nullptr;
  if (!parent) return;
  for (Request* row : parent->getComponentsInChildren<Request>(true)) {
    // Rows leave the list at once so a count in the same frame sees only the new ones.
    row->transform()->setParent(nullptr, false);
    engine::destroy(row->gameObject());
  }
}

void FBPopups::fillRequestTab(size_t tab, const std::vector<RequestRow>& rows) {
  clearRows(tab);
  GameObject* parent = tab < MessageFriendListParents.size() ? MessageFriendListParents[tab].get() : nullptr;
  if (!parent) return;
  for (const RequestRow& r : rows) {
    GameObject* o = engine::instantiate(MessageFriendTemplate, {}, {}, parent->transform());
    // A missing template ends this tab, since later rows would fail the same way.
    if (!o) return;
    o->transform()->setParent(parent->transform(), false);
    o->transform()->setLocalScale({1, 1, 1});
    o->transform()->setLocalEulerAngles({0, 0, 0});
    stack(o, parent->transform());
    Request* row = o->getComponentInChildren<Request>(true);
    // A template without a Request still takes up its place in the list but gets no data.
    if (!row) continue;
    if (engine::Text* t = row->FriendName.get()) t->text = r.FriendName;
    if (engine::Text* t = row->InformationText.get()) t->text = r.InformationText;
    row->IsSelected = r.IsSelected;
    row->IsExistedToSent = r.IsExistedToSent;
    row->UserID = r.UserID;
    row->RequestID = r.RequestID;
    // Only pictures already in the cache are used and nothing is downloaded here; without one the
    // row keeps the template's sprite.
    const auto picture = FBMainMenu::friendImages.find(r.UserID);
    if (engine::Image* image = row->ProfileImage.get(); image && picture != FBMainMenu::friendImages.end())
      image->sprite = picture->second;
  }
}

// Tab 0 holds the requests to send and tab 1 those to accept, the order MessageFriendListParents
// must follow.
void FBPopups::ShowRequestRows(const std::vector<RequestRow>& send, const std::vector<RequestRow>& accept) {
  fillRequestTab(0, send);
  fillRequestTab(1, accept);
}

void FBPopups::OpenRequestsList() {
  GameObject* popup = RequestPopup.get();
  if (!popup) return;
  // The rows come from the layer's static lists as ShowRequests last left them, and are in place
  // before the popup becomes visible.
  ShowRequestRows(FBMainMenu::SendRows, FBMainMenu::AcceptRows);
  show(FacebookCanvas, true);
  popup->setActive(true);
  tintOf(popup, localRequestsTint);
  FBMainMenu::IsFBPopupOpened = true;
  requestsOpen_ = true;
  FBMainMenu::ActiveRequestsList = 0;
  setActive(MessageFriendListParents, 0, true);
  setActive(MessageFriendListParents, 1, false);
  ResetRequestScrollers();
  MakeButtonsInteractable(false);
  // Tab 0 is the one showing, so its button is switched off after the call above has enabled them
  // all.
  if (!MessageButtons.empty() && MessageButtons[0]) MessageButtons[0]->interactable = false;
  LivesHandler::SetTexture();
  toTop(MessageScrollers, 1);

  popIn(popup, false);
  BackButton::Instance()->Add(popup);
  BackButton::CloseCurrentPopupEvent.remove(this, &FBPopups::closeRequestsByBack);
  BackButton::CloseCurrentPopupEvent.add(this, &FBPopups::closeRequestsByBack);
}

void FBPopups::CloseRequestsList() {
  GameObject* popup = RequestPopup.get();
  // As with the friends list, only the popup on top may close; otherwise hiding the shared canvas
  // would take away a popup still in use.
  if (!popup || !BackButton::IsTop(popup)) return;
  show(FacebookCanvas, false);
  FBMainMenu::IsFBPopupOpened = false;
  requestsOpen_ = false;
  TweenEngine::rotateLocal(popup, {0, 0, kTiltFrom}, kTiltSeconds).setEase(engine::Ease::OutElastic);
  TweenEngine::scale(popup, {0, 0, 1}, kScaleSeconds).setAxes(true, true, false);
  if (engine::Graphic* tint = localRequestsTint.get()) tint->setEnabled(false);
  popup->setActive(false);
  // Closing the friends list has no such step; here it is skipped when no settings panel exists.
  if (SettingPanel* settings = SettingPanel::Instance()) settings->ShowLevelSelectionButtons();
  BackButton::Instance()->Remove(popup);
  BackButton::CloseCurrentPopupEvent.remove(this, &FBPopups::closeRequestsByBack);
}
