// The friends and requests popups as the scene builds them: tiles laid out in rows once per run, the
// opening state of tabs, selection and flags, closes only from the top, the one-shot close event, and
// the wait for the friend lists when a logged-out ask for lives is pending.
#include "social/FBPopups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SocialViews.h"
#include "shell/services/BackButton.h"
#include "social/FBMainMenu.h"
#include "social/GetImage.h"
#include "social/LivesHandler.h"
#include "social/Request.h"
#include "social/SelectAllFriends.h"
#include "social/SelectThis.h"
#include "social/TabSelector.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;

namespace {

// Builds n entries whose ids and names carry the prefix, so a tile shows which list it came from:
// people("i", 3) has the ids i0, i1 and i2, the first with the name iname0.
std::vector<FriendsDetails> people(const std::string& prefix, int n) {
  std::vector<FriendsDetails> out;
  for (int i = 0; i < n; ++i) out.push_back({prefix + std::to_string(i), prefix + "name" + std::to_string(i), ""});
  return out;
}

// The popups come from the scene's own builder, so the tests see the real wiring. Statics are
// cleared before building, and the instance is fetched only afterwards.
struct FBPopupsTest : ::testing::Test {
  harness::Harness h;
  FBPopups* popups = nullptr;
  void SetUp() override {
    reset();
    scenes::addSocialPopups();
    popups = FBPopups::Instance();
    ASSERT_NE(popups, nullptr);
    h.frames();
  }
  void TearDown() override { reset(); }
  // A fresh pair of popups, as on the first start of a run.
  void rebuild() {
    // The canvas and the component's object are destroyed separately, then the statics are cleared
    // before the scene builds a new pair. The old pointer is dead from here on, so popups is
    // fetched again.
    engine::destroy(popups->FacebookCanvas.get());
    engine::destroy(popups->gameObject());
    h.frames();
    reset();
    scenes::addSocialPopups();
    popups = FBPopups::Instance();
    h.frames();
  }
  static void reset() {
    BackButton::resetStatics();
    FBMainMenu::resetStatics();
    FBPopups::resetStatics();
    SelectAllFriends::resetStatics();
    TabSelector::resetStatics();
    LivesHandler::resetStatics();
  }
  // Engages the two results the popup waits for and fills the lists the tiles are made from. With
  // 0 and 0 the lists are known but empty, which is a different state from not yet loaded, where
  // the popup doesn't open.
  static void knownFriends(int invitable, int playing) {
    FBMainMenu::friends.emplace();
    FBMainMenu::invitableFriends.emplace();
    FBMainMenu::InvitableFriends = people("i", invitable);
    FBMainMenu::PlayingFriends = people("p", playing);
  }
  // Active and hidden tiles of each row of a tab.
  std::vector<std::pair<int, int>> rows(size_t tab) const {
    // One pair per row, shown tiles first: {1, 3} is a row with one friend and three spare tiles.
    std::vector<std::pair<int, int>> out;
    for (engine::Transform* row : popups->ScrollviewParents[tab]->children()) {
      int shown = 0, hidden = 0;
      // Passing true also returns inactive tiles; without it the hidden count would stay at zero.
      for (GetImage* t : row->gameObject()->getComponentsInChildren<GetImage>(true))
        (t->gameObject()->activeSelf() ? shown : hidden)++;
      out.emplace_back(shown, hidden);
    }
    return out;
  }
  // Ids of the shown tiles, row by row and in child order within a row, so the result is the order
  // in which friends fill the tab.
  std::vector<std::string> tileNames(size_t tab) const {
    std::vector<std::string> out;
    for (engine::Transform* row : popups->ScrollviewParents[tab]->children())
      for (GetImage* t : row->gameObject()->getComponentsInChildren<GetImage>(true))
        if (t->gameObject()->activeSelf()) out.push_back(t->ID);
    return out;
  }
};

TEST_F(FBPopupsTest, TilesFillRowsOfFourInviteesFirstAndHideTheRest) {
  // Here all is the expected layout of tab 0, which mixes invitees and players, and playingRows
  // that of tab 1, which holds players only.
  struct Case {
    int invitable, playing;
    std::vector<std::pair<int, int>> all, playingRows;
  };
  // For 3 + 5, tab 0 has eight tiles in two full rows, the first player taking the fourth place of
  // the first row. Tab 1 has five players: one full row, then a row with one shown and three
  // hidden.
  const Case cases[] = {
      {3, 0, {{3, 1}}, {}},                       // one row, its fourth tile hidden; no playing row
      {3, 5, {{4, 0}, {4, 0}}, {{4, 0}, {1, 3}}},  // invitees then players run on in one sequence
      {0, 0, {}, {}},
      {4, 4, {{4, 0}, {4, 0}}, {{4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.invitable) + "+" + std::to_string(c.playing));
    // Tiles are built once per run, so without a fresh pair each case would see the rows of the
    // first.
    rebuild();
    knownFriends(c.invitable, c.playing);
    popups->OpenPopup(false);
    EXPECT_EQ(rows(0), c.all);
    EXPECT_EQ(rows(1), c.playingRows);
  }
  rebuild();
  knownFriends(3, 5);
  popups->OpenPopup(false);
  EXPECT_EQ(tileNames(0), (std::vector<std::string>{"i0", "i1", "i2", "p0", "p1", "p2", "p3", "p4"}));
  // The first backup holds tab 0, 3 invitees + 5 players = 8 tiles; the second holds the 5 player
  // tiles of tab 1.
  EXPECT_EQ(popups->invitationsBackup.size(), 8u);
  EXPECT_EQ(popups->asklifeIdsBackup.size(), 5u);
  // Index 2 is the last invitee and index 3 the first player. A player has a tile in both tabs,
  // and IsExistedInAll tells the two apart.
  EXPECT_TRUE(popups->invitationsBackup[2]->IsAnInvite);
  EXPECT_FALSE(popups->invitationsBackup[3]->IsAnInvite) << "a player in the all-friends tab";
  EXPECT_TRUE(popups->invitationsBackup[3]->IsExistedInAll);
  EXPECT_FALSE(popups->asklifeIdsBackup[0]->IsExistedInAll);
}

TEST_F(FBPopupsTest, TheTilesAreBuiltOncePerRunAndRefreshTheirPictures) {
  knownFriends(2, 1);
  popups->OpenPopup();
  ASSERT_TRUE(popups->friendsOpen());
  popups->CloseFriendsList();
  // A rebuild would now lay out 9 + 1 = 10 tiles in three rows; the single row of the first 2 + 1
  // = 3 tiles must remain.
  FBMainMenu::InvitableFriends = people("x", 9);
  // The cache is keyed by friend id. Tile 1 was made for i1 before this picture existed, so only a
  // refresh on reopening can put it there.
  FBMainMenu::friendImages["i1"] = "pic_i1";
  popups->OpenPopup();
  EXPECT_EQ(rows(0).size(), 1u) << "no second build";
  EXPECT_EQ(popups->invitationsBackup[1]->FriendImage->sprite, "pic_i1") << "the picture from the cache";
}

TEST_F(FBPopupsTest, OpeningShowsTheFirstTabUnselectedAndTheCloseEventFiresOnce) {
  knownFriends(2, 2);
  // Leftovers of an earlier visit are planted here: a chosen id, the second tab and both
  // select-all flags. Opening has to clear all of them, or old choices would carry over.
  FBMainMenu::InvitionIds = {"stale"};
  FBMainMenu::ActiveFriendsList = 1;
  SelectAllFriends::ActiveTwoTabs = {true, true};
  popups->OpenPopup();
  EXPECT_TRUE(FBMainMenu::IsFBPopupOpened);
  EXPECT_EQ(FBMainMenu::ActiveFriendsList, 0);
  EXPECT_TRUE(FBMainMenu::InvitionIds.empty());
  EXPECT_EQ(SelectAllFriends::ActiveTwoTabs, (std::array<bool, 2>{false, false}));
  for (const auto& t : popups->invitationsBackup) EXPECT_FALSE(t->IsSelected);
  EXPECT_TRUE(popups->FriendListsParents[0]->activeSelf());
  EXPECT_FALSE(popups->FriendListsParents[1]->activeSelf());
  // The button of the tab on show is disabled and the other stays clickable, so the buttons also
  // mark which tab is open.
  EXPECT_FALSE(popups->GetLivesButtons[0]->interactable) << "the open tab's button";
  EXPECT_TRUE(popups->GetLivesButtons[1]->interactable);
  EXPECT_TRUE(popups->FBNonInviteElements[0]->activeSelf()) << "ask-lives mode";
  EXPECT_FALSE(popups->InviteButton->activeSelf());
  EXPECT_EQ(BackButton::CurrentPopup(), popups->FriendsListPopup.get());

  int heard = 0;
  FBPopups::ClosePopupEvent.add("map", [&heard] { ++heard; });
  // The refused close must neither change the opened flag nor use up the one-shot event, because
  // the close that succeeds later still has to fire it.
  GameObject* other = GameObject::create("other");
  BackButton::Instance()->Add(other);
  popups->CloseFriendsList();
  EXPECT_TRUE(FBMainMenu::IsFBPopupOpened) << "another popup is on top";
  EXPECT_EQ(heard, 0);
  BackButton::Instance()->Remove();
  h.advance(0.6);
  harness::pressBack();
  EXPECT_FALSE(FBMainMenu::IsFBPopupOpened);
  EXPECT_FALSE(popups->FacebookCanvas->activeSelf());
  EXPECT_EQ(heard, 1);
  // A successful close takes the popup's own entry off the stack; one left behind would keep later
  // popups from being on top.
  EXPECT_EQ(BackButton::depth(), 0u);
  popups->OpenPopup();
  popups->CloseFriendsList();
  EXPECT_EQ(heard, 1) << "one-shot";
}

TEST_F(FBPopupsTest, ALoggedOutAskForLivesWaitsForTheFriendListsAndOpensOnce) {
  // The fixture has cleared the friend results and the pending flag, so this call has neither
  // anything to show nor a reason to wait.
  popups->OpenPopup();
  h.advance(1.5);
  EXPECT_FALSE(popups->friendsOpen()) << "no lists and nothing pending: nothing happens";

  FBMainMenu::OpenPopupOnLoggedIn = true;
  popups->OpenPopup();
  // The ask is now pending, but the lists are still unknown, so 2.1 s of waiting must not open the
  // popup.
  h.advance(2.1);
  EXPECT_FALSE(popups->friendsOpen()) << "still waiting";
  knownFriends(1, 1);
  // At 2.1 + 1.05 = 3.15 s the next try has come round and finds both lists. Opening also clears
  // the pending flag, so the same ask can't open the popup twice.
  h.advance(1.05);
  EXPECT_TRUE(popups->friendsOpen()) << "opened at the next try";
  EXPECT_FALSE(FBMainMenu::OpenPopupOnLoggedIn);
  popups->CloseFriendsList();
  // Three seconds is well beyond the gap between tries, so a retry still running would have
  // reopened the popup by now.
  h.advance(3);
  EXPECT_FALSE(popups->friendsOpen()) << "no retry left over";
}

TEST_F(FBPopupsTest, TheRequestsPopupShowsTheRowsAndTheSendTab) {
  FBMainMenu::SendRows = {{"Ann", "Asked for Life", "11", "r1", true, true}, {"Bo", "Asked for Life", "12", "r2", true, true}};
  FBMainMenu::AcceptRows = {{"Cy", "Gave you a Life", "13", "r3", false, true}};
  FBMainMenu::friendImages["12"] = "pic_12";
  // Starts from the second tab so that the later check for 0 proves that opening switches back to
  // the send tab.
  FBMainMenu::ActiveRequestsList = 1;
  popups->OpenRequestsList();
  h.frames();
  // Tab 0 holds the rows made from SendRows and tab 1 those from AcceptRows; inactive rows are
  // counted too, as only one tab is on show.
  auto rowsOf = [&](size_t tab) { return popups->MessageFriendListParents[tab]->getComponentsInChildren<Request>(true); };
  ASSERT_EQ(rowsOf(0).size(), 2u);
  ASSERT_EQ(rowsOf(1).size(), 1u);
  EXPECT_EQ(rowsOf(0)[1]->FriendName->text, "Bo");
  // The picture is found by Bo's friend id, 12, not by the request id r2.
  EXPECT_EQ(rowsOf(0)[1]->ProfileImage->sprite, "pic_12");
  EXPECT_FALSE(rowsOf(1)[0]->IsExistedToSent);
  EXPECT_EQ(FBMainMenu::ActiveRequestsList, 0);
  EXPECT_EQ(LivesHandler::Instance()->ButtonText->text, "Send");
  EXPECT_FALSE(popups->MessageButtons[0]->interactable);
  // Read again: the rows are rebuilt, not added to.
  FBMainMenu::SendRows.pop_back();
  popups->CloseRequestsList();
  // Only Ann is left in SendRows. Had the rows been added to the two already there, the tab would
  // hold three.
  popups->OpenRequestsList();
  h.frames();
  EXPECT_EQ(rowsOf(0).size(), 1u);
  popups->CloseRequestsList();
  EXPECT_FALSE(FBMainMenu::IsFBPopupOpened);
  EXPECT_EQ(BackButton::depth(), 0u);
}

}  // namespace
