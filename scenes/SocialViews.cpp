/*
 * Builds the social screens in code as trees of UI objects, then fills in the public fields of the
 * components that run them and connects the taps. The friends and requests popups share one canvas
 * that outlives scene changes, and their row builders are registered as templates before the
 * popups are made. The connect popup and the friend-beaten page each get a canvas of their own,
 * while the friends board is added to a strip the caller already has. Tap handlers either hold an
 * engine::Ref to their component or look up the social layer when tapped, and do nothing if it is
 * gone.
 */
#include "scenes/SocialViews.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "level_map/VerticalLevelSelection.h"
#include "level_screens/LcFBShare.h"
#include "scenes/SceneObjects.h"
#include "social/ConnectPopUp.h"
#include "social/FBLoginButton.h"
#include "social/FBMainMenu.h"
#include "social/FBMessageButton.h"
#include "social/FBPopups.h"
#include "social/FriendsList.h"
#include "social/GetImage.h"
#include "social/LivesHandler.h"
#include "social/Request.h"
#include "social/SelectAllFriends.h"
#include "social/SelectRequest.h"
#include "social/SelectThis.h"
#include "social/SliderControlHorizontal.h"
#include "social/TabSelector.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace scenes {
namespace {

const Vector2 kFullScreen{720, 1280};
constexpr int kSocialOrder = 70;
// Tiles are placed 150 apart and are 140 wide, so four of them fill the 600-wide row; a change
// here also needs new numbers in friendRow.
constexpr int kTilesInRow = 4;
// Used both for the row template's size and for FBPopups::RowHeight, so the two cannot drift
// apart.
constexpr float kRowHeight = 150;
constexpr float kRequestHeight = 110;

engine::Text* label(GameObject* parent, const std::string& name, const std::string& text, Vector3 at, int fontSize,
                    Vector2 size = {520, 60}) { return centredText(parent, name, text, at, fontSize, size); }

// Returns the button so that a caller can add listeners afterwards. Callers whose handler needs a
// component on the button itself pass an empty action first, since that component can only be
// added once the button exists.
template <class F>
engine::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& text,
                       Vector2 size, Vector3 at, F&& action) {
  return captionedButton(parent, name, sprite, text, size, at, std::forward<F>(action));
}

GameObject* canvas(const std::string& name, int order) {
  GameObject* c = GameObject::create(name);
  c->addComponent<engine::Canvas>()->sortingOrder = order;
  return c;
}

// A picture starts with the dummy texture until its owner sets a real one. It ignores touches, so
// it does not take taps or drags meant for what lies beneath it.
engine::Image* picture(GameObject* parent, const std::string& name, Vector2 size, Vector3 at) {
  engine::Image* image = uiImage(parent, name, FBMainMenu::DummyTex, size, at);
  image->raycastTarget = false;
  return image;
}

// Makes a tick box whose listener runs on each value change. friendRow and requestRow find the
// mark again by the name "Checkmark" and use the result unchecked, so the name must stay the same
// in all three places.
template <class F>
engine::Toggle* tick(GameObject* parent, Vector3 at, F&& changed) {
  engine::Image* box = uiImage(parent, "Tick", "fb_tick_box", {44, 44}, at);
  auto* toggle = box->gameObject()->addComponent<engine::Toggle>();
  engine::Image* mark = uiImage(box->gameObject(), "Checkmark", "fb_tick", {36, 36});
  mark->raycastTarget = false;
  toggle->onValueChanged.addListener("tick", std::forward<F>(changed));
  return toggle;
}

// One row of friend tiles: picture, first name and the tick that selects the friend.
GameObject* friendRow() {
  GameObject* row = GameObject::create(FBPopups::kRowTemplate);
  row->addComponent<engine::UIRect>()->sizeDelta = {600, kRowHeight};
  for (int i = 0; i < kTilesInRow; ++i) {
    // The middles fall at x = -225, -75, 75 and 225 for i = 0 to 3, which is symmetrical about the
    // row's middle. Names count from 1, so i = 0 gives "Tile1".
    GameObject* t = uiChild(row, "Tile" + std::to_string(i + 1), {140, 140}, {-225 + 150.0f * static_cast<float>(i), 0, 0});
    auto* tile = t->addComponent<GetImage>();
    tile->FriendImage = picture(t, "FriendImage", {96, 96}, {0, 18, 0});
    tile->PlayerNameText = label(t, "Name", "", {0, -52, 0}, 24, {140, 34});
    auto* select = t->addComponent<SelectThis>();
    select->ParentDetails = tile;
    // The handler outlives this function, so it keeps a Ref instead of a raw pointer. The
    // component has to exist before the toggle, because the toggle's listener captures it; the
    // toggle is then handed back to the component below.
    const engine::Ref<SelectThis> ref(select);
    // The new value is ignored: SelectOnClick gets no argument and has to work out the state
    // itself.
    engine::Toggle* toggle = tick(t, {48, 50, 0}, [ref](bool) {
      if (ref) ref->SelectOnClick();
    });
    select->SelectToggle = toggle;
    select->Tick = toggle->transform()->find("Checkmark")->gameObject();
  }
  return row;
}

// One request row: the sender's picture and name, what the request says, and its tick.
GameObject* requestRow() {
  GameObject* o = GameObject::create(FBPopups::kRequestTemplate);
  o->addComponent<engine::UIRect>()->sizeDelta = {560, kRequestHeight};
  // Ten units shorter than the row, 100 against 110, so stacked rows show a gap between their
  // backs.
  uiImage(o, "Back", "panel", {560, kRequestHeight - 10})->raycastTarget = false;
  auto* row = o->addComponent<Request>();
  row->ProfileImage = picture(o, "ProfileImage", {80, 80}, {-220, 0, 0});
  row->FriendName = label(o, "FriendName", "", {-20, 20, 0}, 28, {300, 36});
  row->InformationText = label(o, "InformationText", "", {-20, -22, 0}, 24, {300, 34});
  auto* select = o->addComponent<SelectRequest>();
  select->ParentDetails = row;
  const engine::Ref<SelectRequest> ref(select);
  engine::Toggle* toggle = tick(o, {230, 0, 0}, [ref](bool) {
    if (ref) ref->CheckThis();
  });
  select->CurrentToggle = toggle;
  select->Tick = toggle->transform()->find("Checkmark")->gameObject();
  return o;
}

// Registers the builder functions, not finished objects, under the same names the builders give
// their root objects. This has to be done before rows are asked for by those names.
void registerTemplates() {
  engine::Engine& e = engine::Engine::current();
  e.registerTemplate(FBPopups::kRowTemplate, friendRow);
  e.registerTemplate(FBPopups::kRequestTemplate, requestRow);
}

// A tab's list: a scroll view whose content hangs from its top edge and holds the rows.
GameObject* list(GameObject* panel, const std::string& name, Vector2 size, Vector3 at, engine::ScrollRect** view) {
  GameObject* area = uiChild(panel, name, size, at);
  // The container starts with no height. Its pivot is at the top middle and it sits half the
  // area's height above the centre, so for a 600-high area it hangs from y = 300, the top edge,
  // and grows downwards as rows are added. Both popups look it up by the name "Rows".
  GameObject* rows = uiChild(area, "Rows", {size.x, 0}, {0, size.y / 2, 0});
  rows->getComponent<engine::UIRect>()->pivot = {0.5f, 1};
  auto* scroll = area->addComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->content = rows->getComponent<engine::UIRect>();
  // The view is an optional result; a caller that doesn't need the scroll component may pass null.
  if (view) *view = scroll;
  return area;
}

// Makes a tab button and its selector. The button starts with an empty action because the real
// listener needs the selector, which lives on the button's own object.
template <class F>
engine::Button* tab(GameObject* panel, const std::string& name, const std::string& text, float x, int area, bool requests,
                    F&& more) {
  engine::Button* b = button(panel, name, "map_friends_button", text, {250, 70}, {x, 380, 0}, [] {});
  auto* selector = b->gameObject()->addComponent<TabSelector>();
  selector->CurrentArea = area;
  selector->IsRequestsPopup = requests;
  const engine::Ref<TabSelector> ref(selector);
  b->onClick.addListener("tab", [ref] {
    if (ref) ref->Click();
  });
  // Called at once and not stored, so a caller's lambda may capture its local variables by
  // reference.
  more(*selector);
  return b;
}

// Index 0 is the all-friends tab and index 1 the playing tab, in the lists, scrollers, tab buttons
// and select-all boxes alike. The vectors in FBPopups are filled in that order and must stay in
// step.
void makeFriendsPopup(FBPopups& popups, GameObject* c) {
  engine::Image* tint = uiImage(c, "FriendsListPopup", "dark_tint", kFullScreen);
  GameObject* popup = tint->gameObject();
  popups.FriendsListPopup = popup;
  engine::Image* back = uiImage(popup, "Panel", "panel", {660, 960});
  back->raycastTarget = false;
  GameObject* panel = back->gameObject();
  label(panel, "Title", localText("friends", "Friends"), {0, 440, 0}, 40);
  std::vector<engine::Ref<engine::GameObject>> areas;
  for (int i = 0; i < 2; ++i) {
    engine::ScrollRect* view = nullptr;
    GameObject* area = list(panel, i == 0 ? "AllFriends" : "PlayingFriends", {620, 600}, {0, 40, 0}, &view);
    popups.FriendListsParents.emplace_back(area);
    popups.ScrollviewParents.emplace_back(area->transform()->find("Rows"));
    popups.Scrollers.emplace_back(view);
    areas.emplace_back(area);
  }
  const std::string tabNames[] = {localText("allfriends", "All friends"), localText("playing", "Playing")};
  // Runs after the loop above because each selector receives a copy of the complete areas list, so
  // that either tab knows both areas. The first tab stands at x = -150 and the second at x = 150.
  for (int i = 0; i < 2; ++i)
    popups.GetLivesButtons.emplace_back(tab(panel, i == 0 ? "AllTab" : "PlayingTab", tabNames[i], i == 0 ? -150.0f : 150.0f,
                                            i, false, [&](TabSelector& t) { t.ScrollAreas = areas; }));
  for (int i = 0; i < 2; ++i) {
    // The select-all box shows its state by its own picture: ticked while the whole tab is selected.
    engine::Image* box = uiImage(panel, "SelectAll" + std::to_string(i), "fb_tick_box", {44, 44}, {-260, -310, 0});
    auto* all = box->gameObject()->addComponent<SelectAllFriends>();
    all->CurrentArea = i;
    // The ticked picture comes first and the empty box second.
    all->SelectDeselectTextures = {"fb_tick", "fb_tick_box"};
    all->SelectAllText = label(box->gameObject(), "Label", SelectAllFriends::kSelectAll, {140, 0, 0}, 28, {220, 50});
    auto* toggle = box->gameObject()->addComponent<engine::Toggle>();
    // Set before the listener is added and without notifying, so building the popup does not run
    // Click.
    toggle->setIsOnWithoutNotify(false);
    const engine::Ref<SelectAllFriends> ref(all);
    toggle->onValueChanged.addListener("all", [ref](bool) {
      if (ref) ref->Click();
    });
    all->toggle = toggle;
    popups.SelectAllToggles.emplace_back(box->gameObject());
  }
  // Ask and Invite stand on the same spot, so showing both would lay one over the other. They go
  // into separate fields of FBPopups so that they can be switched independently. The social layer
  // is looked up at the moment of the tap, and without one the tap does nothing.
  GameObject* ask = button(panel, "AskLives", "button", localText("asklives", "Ask for lives"), {280, 84}, {140, -400, 0}, [] {
                      if (FBMainMenu* layer = FBMainMenu::existing()) layer->AskLifeEventHandler();
                    })->gameObject();
  popups.FBNonInviteElements.emplace_back(ask);
  GameObject* invite = button(panel, "Invite", "button", localText("invite", "Invite"), {280, 84}, {140, -400, 0}, [] {
                         if (FBMainMenu* layer = FBMainMenu::existing()) layer->InviteFriendsOnExitPage();
                       })->gameObject();
  popups.InviteButton = invite;
  button(panel, "Close", "close_button", "", {70, 70}, {300, 450, 0}, [] {
    if (FBPopups* p = FBPopups::Instance()) p->CloseFriendsList();
  });
  // Hidden only after everything is built; the canvas above it is switched off as well, so both
  // must be active for the popup to be seen.
  popup->setActive(false);
}

// Laid out like the friends popup, but a single action button serves both tabs. Index 0 is the
// asked tab and index 1 the gifts tab, and the areas, scrollers and buttons are pushed in that
// order.
void makeRequestsPopup(FBPopups& popups, GameObject* c) {
  engine::Image* tint = uiImage(c, "RequestPopup", "dark_tint", kFullScreen);
  GameObject* popup = tint->gameObject();
  popups.RequestPopup = popup;
  engine::Image* back = uiImage(popup, "Panel", "panel", {660, 960});
  back->raycastTarget = false;
  GameObject* panel = back->gameObject();
  label(panel, "Title", localText("requests", "Requests"), {0, 440, 0}, 40);
  std::vector<engine::Ref<engine::GameObject>> areas;
  for (int i = 0; i < 2; ++i) {
    engine::ScrollRect* view = nullptr;
    GameObject* area = list(panel, i == 0 ? "SendTab" : "AcceptTab", {600, 600}, {0, 40, 0}, &view);
    // Rows go straight into the tab's rows container.
    popups.MessageFriendListParents.emplace_back(area->transform()->find("Rows")->gameObject());
    popups.MessageScrollers.emplace_back(view);
    areas.emplace_back(area);
  }
  const std::string tabNames[] = {localText("asked", "Asked"), localText("gifts", "Gifts")};
  for (int i = 0; i < 2; ++i)
    popups.MessageButtons.emplace_back(tab(panel, i == 0 ? "SendTabButton" : "AcceptTabButton", tabNames[i],
                                           i == 0 ? -150.0f : 150.0f, i, true, [](TabSelector&) {}));
  engine::Button* act = button(panel, "SendOrAccept", "button", LivesHandler::kSend, {280, 84}, {0, -400, 0}, [] {});
  auto* handler = act->gameObject()->addComponent<LivesHandler>();
  // The caption is found by the child name "Label", which captionedButton has to provide. The
  // handler holds it so that the text, which starts as kSend, can be changed later.
  handler->ButtonText = act->transform()->find("Label")->gameObject()->getComponent<engine::Text>();
  const engine::Ref<LivesHandler> ref(handler);
  act->onClick.addListener("lives", [ref] {
    if (ref) ref->Click();
  });
  button(panel, "Close", "close_button", "", {70, 70}, {300, 450, 0}, [] {
    if (FBPopups* p = FBPopups::Instance()) p->CloseRequestsList();
  });
  popup->setActive(false);
}

// The map's social buttons: friends (log in, or ask friends for lives) and the requests waiting.
void addMapButtons(int order) {
  GameObject* c = canvas("SocialButtons", order);
  engine::Button* friends = button(c, "FBFriends", "map_friends_button", localText("friends", "Friends"), {150, 70},
                                   {-270, 420, 0}, [] {});
  auto* login = friends->gameObject()->addComponent<FBLoginButton>();
  // These two flags set this login button apart from the one in the connect popup, which keeps the
  // component's defaults although both run AfterClick.
  login->IsAskForLives = true;
  login->ShouldBeActive = true;
  const engine::Ref<FBLoginButton> loginRef(login);
  friends->onClick.addListener("friends", [loginRef] {
    if (loginRef) loginRef->AfterClick();
  });
  engine::Button* requests = button(c, "FBMessages", "map_friends_button", localText("requests", "Requests"), {150, 70},
                                    {-270, 340, 0}, [] {});
  auto* messages = requests->gameObject()->addComponent<FBMessageButton>();
  messages->MessagesCountText = label(requests->gameObject(), "Count", "", {52, 0, 0}, 24, {40, 36});
  const engine::Ref<FBMessageButton> messagesRef(messages);
  requests->onClick.addListener("requests", [messagesRef] {
    if (messagesRef) messagesRef->openRequests();
  });
}

}  // namespace

void addConnectPopup(int sortingOrder) {
  GameObject* c = canvas("ConnectCanvas", sortingOrder);
  engine::Image* tint = uiImage(c, "ConnectPopUp", "dark_tint", kFullScreen);
  auto* popup = tint->gameObject()->addComponent<ConnectPopUp>();
  popup->localTint = tint;
  const Vector2 size{560, 520};
  engine::Image* back = uiImage(tint->gameObject(), "Panel", "panel", size);
  back->raycastTarget = false;
  GameObject* panel = back->gameObject();
  label(panel, "Title", localText("connect", "Connect"), {0, 190, 0}, 44);
  label(panel, "Body", localText("connectbody", "Play with your friends and keep your progress"), {0, 60, 0}, 30,
        {480, 140});
  // The connect control logs in through the social layer.
  auto* login = button(panel, "Connect", "map_friends_button", localText("connect", "Connect"), {300, 90}, {0, -120, 0},
                       [] {})->gameObject()->addComponent<FBLoginButton>();
  const engine::Ref<FBLoginButton> loginRef(login);
  login->gameObject()->getComponent<engine::Button>()->onClick.addListener("login", [loginRef] {
    if (loginRef) loginRef->AfterClick();
  });
  const engine::Ref<ConnectPopUp> ref(popup);
  // The close button sits 50 units in from the top right corner: for the 560 by 520 panel that is
  // (230, 210). Being 70 wide, it ends 15 units short of the panel's edge.
  popup->closeButton = button(panel, "Close", "close_button", "", {70, 70}, {size.x / 2 - 50, size.y / 2 - 50, 0}, [ref] {
    if (ref) ref->Close();
  });
  // One order lower than the popup, so the popup's tint is drawn over the map's buttons while it
  // is open.
  addMapButtons(sortingOrder - 1);
}

void addSocialPopups() {
  // Scenes may call this repeatedly; once the popups exist, later calls change nothing, which also
  // keeps the templates from being registered twice.
  if (FBPopups::Instance()) return;
  registerTemplates();
  GameObject* holder = GameObject::create("FBPopups");
  engine::dontDestroyOnLoad(holder);
  auto* popups = holder->addComponent<FBPopups>();
  popups->RowHeight = kRowHeight;
  GameObject* c = canvas("FacebookCanvas", kSocialOrder);
  // The canvas is a root object of its own and not a child of the holder, so it has to be kept
  // across scene loads separately. Otherwise the surviving FBPopups would be left with references
  // to destroyed screens.
  engine::dontDestroyOnLoad(c);
  popups->FacebookCanvas = c;
  makeFriendsPopup(*popups, c);
  makeRequestsPopup(*popups, c);
  c->setActive(false);
}

// The friends' tiles ride a wheel under the strip: a place every 23 degrees on an arc whose top passes
// through the strip, so turning the wheel brings the later places into the band. A tile shows only while
// its middle is over the band, as the band's own view of the wheel would show it.
class StripWindow : public engine::Component {
 public:
  // Both are weak spots to check each frame: if the band or the tiles' parent is gone, lateUpdate
  // leaves everything as it was.
  engine::Ref<GameObject> band;
  engine::Ref<engine::Transform> tiles;

  void lateUpdate() override {
    const GameObject* b = band.get();
    engine::Transform* parent = tiles.get();
    const auto* area = b ? b->getComponent<engine::UIRect>() : nullptr;
    if (!area || !parent) return;
    for (engine::Transform* t : parent->children()) {
      auto* rect = t->gameObject()->getComponent<engine::UIRect>();
      if (!rect) continue;
      Vector2 a, z;
      rect->canvasRect(a, z);
      // Half the sum of the two corners is the middle: corners (10, 20) and (110, 140) give (60,
      // 80). A tile at the band's edge is therefore shown whole or not at all, never cut.
      const bool inside = area->containsCanvasPoint((a + z) * 0.5f);
      auto* group = t->gameObject()->getComponent<engine::CanvasGroup>();
      // Tiles are added by the board at run time, so each gets its group the first time it is seen
      // here.
      if (!group) group = t->gameObject()->addComponent<engine::CanvasGroup>();
      // Fades the tile out instead of deactivating it, so the object stays active and can be
      // measured again next frame. Raycasts are switched off with it, so an unseen tile takes no
      // touches.
      group->alpha = inside ? 1.0f : 0.0f;
      group->blocksRaycasts = inside;
    }
  }
};

void addFriendsBoard(GameObject* strip) {
  // A screen without a strip simply gets no board. A strip that is passed must have a UIRect,
  // since its size is read below without a check.
  if (!strip) return;
  // Places on the wheel: the first at the band's left, each next 23 degrees further round; as many as the
  // board can hold entries.
  constexpr int kPlaces = 10;
  // The angle is measured from straight up. Place 0 at -46 degrees lies at about (-209, 201) from
  // the hub, place 2 at 0 degrees lies at (0, 290), and place 4 at 46 degrees mirrors place 0. The
  // last, place 9, is at 161 degrees, almost underneath the hub.
  constexpr float kFirstDegrees = -46, kStepDegrees = 23, kRadius = 290;
  auto* board = strip->addComponent<FriendsList>();
  // A drag that starts on the band turns the wheel.
  engine::Image* band = uiImage(strip, SliderControlHorizontal::kBandName, "", strip->getComponent<engine::UIRect>()->sizeDelta);
  // Fully transparent but still enabled with its raycast target left on, so it can receive the
  // drag without being seen.
  band->color.a = 0;
  // The tile the board copies for each entry: picture, name and score.
  GameObject* prefab = uiChild(strip, "FriendPrefab", {100, 120});
  auto* fields = prefab->addComponent<LevelTile>();
  fields->ProfilePic = picture(prefab, "ProfilePic", {64, 64}, {0, 18, 0});
  fields->NameText = label(prefab, "Name", "", {0, -30, 0}, 20, {110, 26});
  fields->ScoreText = label(prefab, "Score", "", {0, -52, 0}, 18, {110, 24});
  // The original is only a pattern for copies and must not show up as a tile itself.
  prefab->setActive(false);
  board->FriendPrefab = prefab;
  // The hub is one radius below the strip's middle, which puts the top of the arc exactly at the
  // strip's centre.
  GameObject* wheel = uiChild(strip, "ProfilePicRotateObj", {10, 10}, {0, -kRadius, 0});
  // Tiles and places are both children of the wheel, so a turn carries them together and they keep
  // their positions relative to each other. The board and the slider must be given this same
  // transform.
  GameObject* tiles = uiChild(wheel, "Tiles", {10, 10});
  board->ScrollParent = tiles->transform();
  for (int i = 0; i < kPlaces; ++i) {
    const float radians = (kFirstDegrees + kStepDegrees * static_cast<float>(i)) * 3.14159265f / 180;
    board->dummyUsers.emplace_back(uiChild(wheel, "Place" + std::to_string(i + 1), {10, 10},
                                           {kRadius * std::sin(radians), kRadius * std::cos(radians), 0})
                                       ->transform());
  }
  GameObject* loading = label(strip, "LoadingText", "", {0, 0, 0}, 26)->gameObject();
  loading->setActive(false);
  board->LoadingText = loading;
  auto* slider = strip->addComponent<SliderControlHorizontal>();
  slider->ScrollParent = tiles->transform();
  slider->ProfilePicRotateObj = wheel;
  auto* window = strip->addComponent<StripWindow>();
  window->band = band->gameObject();
  window->tiles = tiles->transform();
}

void addFriendBeatenPage(int sortingOrder) {
  GameObject* c = canvas("FBShareCanvas", sortingOrder);
  engine::Image* tint = uiImage(c, "LcFBShare", "dark_tint", kFullScreen);
  GameObject* root = tint->gameObject();
  auto* page = root->addComponent<LcFBShare>();
  page->localTint = tint;
  engine::Image* back = uiImage(root, "Panel", "panel", {620, 860});
  back->raycastTarget = false;
  GameObject* panel = back->gameObject();
  label(panel, "Title", localText("beaten", "You beat your friends!"), {0, 360, 0}, 42);
  page->MyProfilepic = picture(panel, "MyProfilepic", {140, 140}, {0, 230, 0});
  page->myName = label(panel, "myName", "", {0, 140, 0}, 30);
  page->MyscoreTxt = label(panel, "MyscoreTxt", "", {0, 100, 0}, 40);
  GameObject* friends = uiChild(panel, "friendsParent", {560, 360}, {0, -100, 0});
  page->friendsParent = friends;
  // The page has three separately named fields for each kind of item, so pointers to them let one
  // loop fill all the slots. The three arrays must name the same friend at the same index, or a
  // picture would appear beside another friend's name or score.
  engine::Ref<engine::Image>* pictures[] = {&page->FrndProfilepic, &page->FrndProfilepic2, &page->FrndProfilepic3};
  engine::Ref<engine::Text>* scores[] = {&page->FrndScoreText, &page->FrndscoreText2, &page->FrndscoreText3};
  engine::Ref<engine::Text>* names[] = {&page->beatedName, &page->beatedNametext2, &page->beatedNametext3};
  for (int i = 0; i < 3; ++i) {
    // Slots stand at x = -180, 0 and 180. At 170 wide they leave 10 units between them and span
    // 530 of the parent's 560. Name and score read "--" until the page fills them in.
    GameObject* slot = uiChild(friends, "Slot" + std::to_string(i + 1), {170, 300}, {-180 + 180.0f * static_cast<float>(i), 0, 0});
    *pictures[i] = picture(slot, "Picture", {130, 130}, {0, 60, 0});
    *names[i] = label(slot, "Name", "--", {0, -30, 0}, 28, {170, 40});
    *scores[i] = label(slot, "Score", "--", {0, -75, 0}, 30, {170, 40});
  }
  // Shared by the two buttons below, which both close the page; Continue has no further step of
  // its own here.
  const engine::Ref<LcFBShare> ref(page);
  button(panel, "Close", "close_button", "", {70, 70}, {280, 400, 0}, [ref] {
    if (ref) ref->Close();
  });
  button(panel, "Continue", "button", localText("continue", "Continue"), {280, 90}, {0, -360, 0}, [ref] {
    if (ref) ref->Close();
  });
}

}  // namespace scenes
