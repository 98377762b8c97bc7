// The small parts of the social popups: how far a tab's list may move, the ticks and the select-all that
// keep each friend listed once, the send-or-accept button's look, and the list drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "social/FBMainMenu.h"
#include "social/FBPopups.h"
#include "social/GetImage.h"
#include "social/LivesHandler.h"
#include "social/Request.h"
#include "social/Scroll.h"
#include "social/SelectAllFriends.h"
#include "social/SelectRequest.h"
#include "social/SelectThis.h"
#include "social/TabSelector.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using Ids = std::vector<std::string>;

namespace {

// Exercises the parts of the social popups one at a time, without a server or a login. A test
// builds small objects by hand, sends them the taps the game would send, and reads the result from
// the shared id lists and active-tab numbers in FBMainMenu, or from the object's own look. Those
// lists are statics which the ticks add to and remove from, so they are cleared before and after a
// test. A tab and the list drag are joined by SetBoundsEvent alone: the tab raises it with its
// number and range, and the drag takes its list and limits from it.
struct ListComponents : ::testing::Test {
  harness::Harness h;
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    FBMainMenu::resetStatics();
    FBPopups::resetStatics();
    SelectAllFriends::resetStatics();
    TabSelector::resetStatics();
    LivesHandler::resetStatics();
  }
  // A friend tile with its tick, in the all-friends tab or the playing-friends tab.
  static SelectThis* tile(const std::string& id, bool inAll, GameObject* parent = nullptr) {
    GameObject* o = GameObject::create("tile" + id);
    if (parent) o->transform()->setParent(parent->transform());
    auto* t = o->addComponent<GetImage>();
    t->ID = id;
    // Decides which list the tick writes to: InvitionIds if true, AskLifeIds if false.
    t->IsExistedInAll = inAll;
    auto* tick = o->addComponent<SelectThis>();
    tick->ParentDetails = t;
    tick->SelectToggle = o->addComponent<engine::Toggle>();
    return tick;
  }
};

TEST_F(ListComponents, ATabsListMovesOnlyAsFarAsItsEntriesReachPastTheView) {
  struct Case {
    int n;
    bool requests;
    float upper;
  };
  // Twelve tiles or five rows fit the view. Beyond that a tile adds 0.5 and a row 1.5, so 20 tiles
  // give 8 * 0.5 = 4 and 9 rows give 4 * 1.5 = 6; fewer entries give 0, never a negative range.
  const Case cases[] = {{12, false, 0}, {13, false, 0.5f}, {20, false, 4}, {0, false, 0},
                        {5, true, 0},   {6, true, 1.5f},   {9, true, 6},   {1, true, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(TabSelector::upperBound(c.n, c.requests), c.upper) << c.n << (c.requests ? " rows" : " tiles");
}

TEST_F(ListComponents, ATabTapCountsTheOpenedTabsTilesAndTellsTheListDrag) {
  GameObject* areas[2];
  for (int i = 0; i < 2; ++i) areas[i] = GameObject::create("area" + std::to_string(i));
  // Twenty tiles make the upper bound 4, which the event must carry; the other area stays empty.
  for (int i = 0; i < 20; ++i) tile("a" + std::to_string(i), false, areas[1]);
  auto* tab = GameObject::create("tab")->addComponent<TabSelector>();
  tab->ScrollAreas = {areas[0], areas[1]};
  tab->CurrentArea = 1;
  // Moved away on purpose, to show that opening the tab brings its list back to the top.
  areas[1]->transform()->setLocalPosition({3, 7, 1});
  // No tab has the number -1, so it stands for an event not heard.
  int heardTab = -1;
  engine::Vector2 heardBounds{-1, -1};
  TabSelector::SetBoundsEvent.add("t", [&](int i, engine::Vector2 b) { heardTab = i, heardBounds = b; });
  h.frames();
  tab->onMouseUpAsButton();
  EXPECT_EQ(FBMainMenu::ActiveFriendsList, 1);
  EXPECT_EQ(heardTab, 1);
  EXPECT_FLOAT_EQ(heardBounds.y, 4);
  EXPECT_FALSE(areas[0]->activeSelf());
  EXPECT_TRUE(areas[1]->activeSelf());
  EXPECT_FLOAT_EQ(areas[1]->transform()->localPosition().y, 0);
  EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 0.9f) << "pressed";
  // The press shrinks the button for a moment; after 0.3 seconds it must be back at full size.
  h.advance(0.3);
  EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 1);

  heardTab = -1;
  tab->onMouseUpAsButton();
  EXPECT_EQ(heardTab, -1) << "the open tab again: nothing, not even the press";
  EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 1);
}

TEST_F(ListComponents, TicksAndSelectAllListEachFriendOnce) {
  SelectThis* a = tile("a", true);
  SelectThis* b = tile("b", true);
  SelectThis* p = tile("p", false);
  h.frames();
  // A tap flips the tick, while the handler below sets a given state, which is why calling it with
  // true on a selected friend must add nothing.
  a->onMouseUpAsButton();  // selected by hand
  EXPECT_EQ(FBMainMenu::InvitionIds, (Ids{"a"}));
  a->SelectFriendEventHandler(true);  // a reset that selects everything
  EXPECT_EQ(FBMainMenu::InvitionIds, (Ids{"a"})) << "no second entry";

  auto* all = GameObject::create("all")->addComponent<SelectAllFriends>();
  all->CurrentArea = 0;
  all->SelectAllText = GameObject::create("label")->addComponent<engine::Text>();
  h.frames();
  // One friend is already ticked and the other isn't, so this has to add only the missing one. The
  // tile of the other tab must stay unticked.
  all->Click();  // all friends tab: select all
  EXPECT_EQ(FBMainMenu::InvitionIds, (Ids{"a", "b"})) << "the hand-picked friend once, then the other";
  EXPECT_TRUE(FBMainMenu::AskLifeIds.empty()) << "the other tab is left alone";
  EXPECT_FALSE(p->ParentDetails->IsSelected);
  EXPECT_EQ(all->SelectAllText->text, "Deselect All");
  all->Click();
  EXPECT_TRUE(FBMainMenu::InvitionIds.empty()) << "deselect all takes every one out";
  EXPECT_EQ(all->SelectAllText->text, "Select All");

  p->onMouseUpAsButton();
  p->onMouseUpAsButton();
  EXPECT_TRUE(FBMainMenu::AskLifeIds.empty()) << "ticked and unticked";
  // The toggle is changed without its callback, then SelectOnClick is called twice by hand. It
  // takes the state from the toggle rather than flipping it, so the second call must not add the
  // friend again or remove them.
  b->SelectToggle->setIsOnWithoutNotify(true);
  b->SelectOnClick();
  b->SelectOnClick();
  EXPECT_EQ(FBMainMenu::InvitionIds, (Ids{"b"}));
}

TEST_F(ListComponents, ARequestTickPicksTheSenderAndTheRequestOfItsTab) {
  auto row = [](const std::string& user, const std::string& request, bool send) {
    GameObject* o = GameObject::create("row");
    auto* r = o->addComponent<Request>();
    r->UserID = user;
    r->RequestID = request;
    // True puts the row's ids in the two send lists, false in the two accept lists.
    r->IsExistedToSent = send;
    r->IsSelected = false;
    auto* tick = o->addComponent<SelectRequest>();
    tick->ParentDetails = r;
    return tick;
  };
  SelectRequest* asked = row("11", "r1", true);
  SelectRequest* gift = row("12", "r2", false);
  h.frames();
  asked->onMouseUpAsButton();
  gift->onMouseUpAsButton();
  SelectRequest::select(*asked->ParentDetails, true);  // the toggle reports the same state again
  EXPECT_EQ(FBMainMenu::SendLifeIds, (Ids{"11"}));
  EXPECT_EQ(FBMainMenu::SendRequestIds, (Ids{"r1"}));
  EXPECT_EQ(FBMainMenu::AcceptLifeIds, (Ids{"12"}));
  EXPECT_EQ(FBMainMenu::AcceptRequestIds, (Ids{"r2"}));
  // Unticking has to take out the sender and the request together, or the two lists would no
  // longer match.
  asked->onMouseUpAsButton();
  EXPECT_TRUE(FBMainMenu::SendLifeIds.empty());
  EXPECT_TRUE(FBMainMenu::SendRequestIds.empty());
  EXPECT_FALSE(asked->ParentDetails->IsSelected);
}

TEST_F(ListComponents, TheSendOrAcceptButtonFollowsTheOpenRequestTab) {
  GameObject* o = GameObject::create("lives");
  o->addComponent<engine::Image>();
  auto* button = o->addComponent<LivesHandler>();
  // The position is the number of the request tab: 0 sends, 1 accepts.
  button->SendAcceptSprites = {"send_pic", "accept_pic"};
  button->ButtonText = GameObject::create("label")->addComponent<engine::Text>();
  FBMainMenu::ActiveRequestsList = 1;
  // A static call with no button given, so the button must already be known to the class from when
  // it was added.
  LivesHandler::SetTexture();
  EXPECT_EQ(button->ButtonText->text, "Accept");
  EXPECT_EQ(o->getComponent<engine::Image>()->sprite, "accept_pic");
  FBMainMenu::ActiveRequestsList = 0;
  LivesHandler::SetTexture();
  EXPECT_EQ(button->ButtonText->text, "Send");
  EXPECT_EQ(o->getComponent<engine::Image>()->sprite, "send_pic");
}

TEST_F(ListComponents, TheListDragStartsOnlyOnTheListAndStaysWithinItsBounds) {
  engine::Screen::reset();
  GameObject* cam = GameObject::create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->setPosition({0, 0, -10});
  cam->addComponent<engine::Camera>();
  GameObject* area = GameObject::create("list");
  area->tag = "Scroll";
  // Centred on the origin, the box reaches from -2 to 2 both ways, so x = 3 lies outside and (0,
  // -1) inside.
  area->addComponent<engine::BoxCollider2D>()->size = {4, 4};
  GameObject* content = GameObject::create("content");
  auto* scroll = GameObject::create("scroll")->addComponent<Scroll>();
  scroll->ScrollAreas = {content};
  h.frames();
  // Stands in for a tab tap: it selects list 0 and lets it move between 0 and 2. The drag has no
  // list before this.
  TabSelector::SetBoundsEvent.raise(0, {0, 2});
  ASSERT_EQ(scroll->ScrollArea.get(), content);

  harness::press({3, 0, 0});  // outside the list
  harness::moveTo({3, 1, 0});
  // The finger is over the list now, but the press began outside, and that is what decides.
  harness::moveTo({0, 1, 0});
  harness::release({0, 1, 0});
  EXPECT_FLOAT_EQ(content->transform()->localPosition().y, 0) << "a drag from outside moves nothing";

  harness::press({0, -1, 0});
  // The finger rose by 1 and the list follows by half of that, 0.5.
  harness::moveTo({0, 0, 0});
  EXPECT_FLOAT_EQ(content->transform()->localPosition().y, 0.5f) << "halfway toward the finger";
  // Repeated because one move covers only part of the way; together they push the list well
  // against its bound of 2.
  harness::moveTo({0, 5, 0});
  harness::moveTo({0, 5, 0});
  harness::moveTo({0, 5, 0});
  EXPECT_LE(content->transform()->localPosition().y, 2.0f) << "never past the upper bound";
  harness::release({0, 5, 0});
  // Compared after five more frames, in which a list that kept gliding would have moved.
  const float rest = content->transform()->localPosition().y;
  h.frames(5);
  EXPECT_FLOAT_EQ(content->transform()->localPosition().y, rest) << "no run-on after release";
}

}  // namespace
