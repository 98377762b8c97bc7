// The failure discount over the fail page and the map discount's offer choice and prices.
#include "economy/DiscountStore.h"

#include <gtest/gtest.h>

#include "economy/multiDiscountStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/services/BackButton.h"
#include "shell/services/commonData.h"
#include "support/AssembledGame.h"
#include "support/Harness.h"
#include "board/GameManager.h"
#include "economy/counts/StoreManager.h"
#include "goals/NoMovesPanel.h"
#include "goals/WinningConditions.h"
#include "services/inhouse/GameConfigs2015.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Serves the tests on hand-built scenes. Both offers' statics, the back-key stack and the popup
// mark are reset around them, since an offer left open would otherwise count as open in the next
// test.
struct Offers : ::testing::Test {
  harness::Harness h;
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    DiscountStore::resetStatics();
    multiDiscountStore::resetStatics();
    BackButton::resetStatics();
    commonData::isPopupOpened = false;
  }
};

TEST_F(Offers, TheFailPagesCallOpensTheOfferOnTheNextFrameAndItsCloseClearsTheModalMark) {
  EXPECT_FALSE(DiscountStore::OpenOffer()) << "a scene without the offer";
  GameObject* root = GameObject::create("DiscountStore");
  root->addComponent<engine::Image>();
  auto* offer = root->addComponent<DiscountStore>();
  h.frames(1);
  commonData::isPopupOpened = true;  // the fail page holds it
  ASSERT_TRUE(DiscountStore::OpenOffer());
  // OpenOffer's true only says that an offer exists to be opened; the opening itself waits for a
  // following frame.
  EXPECT_FALSE(offer->isOpen());
  h.frames(2);
  EXPECT_TRUE(offer->isOpen()) << "over the fail page, whatever its mark";
  EXPECT_TRUE(commonData::isPopupOpened);
  EXPECT_EQ(BackButton::CurrentPopup(), root);
  h.advance(0.6);
  offer->Close();
  EXPECT_FALSE(offer->isOpen());
  // The mark was set on the fail page's behalf before the offer opened, yet the offer's close is
  // what clears it. Code that opens the offer must not count on the mark surviving.
  EXPECT_FALSE(commonData::isPopupOpened);
  EXPECT_EQ(BackButton::CurrentPopup(), nullptr);
}

TEST_F(Offers, TheMapDiscountShowsOneOfferWithItsStoredPricesOrZero) {
  // Only offer 1 gets stored prices. Offers 0 and 2 have none and must fall back to 0.00 in both
  // labels.
  PlayerPrefs::setString(randomDiscount::oldPriceKey(1), "4.99");
  PlayerPrefs::setString(randomDiscount::newPriceKey(1), "1.99");
  int seen[3] = {0, 0, 0};
  // The seeds are fixed, so the forty picks are the same on every run, and they are enough for all
  // three offers to appear.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::setSeed(seed);
    // The panels and labels are attached between beginBuild and endBuild, so the lists are full
    // before the frame after which the choice is read.
    h.engine().beginBuild();
    GameObject* root = GameObject::create("Offers");
    auto* pick = root->addComponent<randomDiscount>();
    for (int i = 0; i < 3; ++i) {
      GameObject* panel = GameObject::create("Offer");
      panel->transform()->setParent(root->transform(), false);
      // All panels start hidden, so the one found active below was switched on by the pick.
      panel->setActive(false);
      auto text = [&] {
        GameObject* g = GameObject::create("Price");
        g->transform()->setParent(panel->transform(), false);
        return g->addComponent<engine::Text>();
      };
      // Both labels sit directly under their panel, because the check below reaches the panel as
      // the label's parent.
      pick->oldPrices_txt.emplace_back(text());
      pick->NewPrices_txt.emplace_back(text());
    }
    h.engine().endBuild();
    h.frames(1);
    const int offer = randomDiscount::RandomDiscOffer;
    ASSERT_GE(offer, 0);
    ASSERT_LE(offer, 2);
    ++seen[offer];
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(pick->oldPrices_txt[static_cast<size_t>(i)]->transform()->parent()->gameObject()->activeSelf(), i == offer);
    EXPECT_EQ(pick->oldPrices_txt[static_cast<size_t>(offer)]->text, offer == 1 ? "4.99" : "0.00");
    EXPECT_EQ(pick->NewPrices_txt[static_cast<size_t>(offer)]->text, offer == 1 ? "1.99" : "0.00");
    // Removes this round's scene and runs a frame before the next seed builds its own.
    engine::destroy(root);
    h.frames(1);
  }
  for (int n : seen) EXPECT_GT(n, 0) << "every offer comes up";
}

}  // namespace

// ---- the prices as the shipped configuration names them, on the offers a player meets ----
namespace {

using harness::AssembledGame;

// The shipped configuration's "discount" element: one price an offer, joined by '_'.
const char* const kOld[] = {"4.99", "9.99", "19.99"};
// The index is the offer's number and pairs with kOld: offer 1 falls from 9.99 to 4.99.
const char* const kNew[] = {"1.99", "4.99", "9.99"};

void fromTheStart(engine::Engine&) {
  // The first-visit reward has been had, so an arrival on the map may open an offer.
  PlayerPrefs::setInt(StoreManager::GOT_REWARD_PREF, 1);
}

TEST(DiscountPrices, APushedMapOfferShowsTheConfigurationsPrices) {
  AssembledGame game(1, fromTheStart);
  // Has to be set before the map is reached, because the arrival is what opens the offer.
  GameConfigs2015::DiscountPush = true;
  ASSERT_TRUE(game.toMap());
  ASSERT_TRUE(game.runUntil([] { return multiDiscountStore::Instance() && multiDiscountStore::Instance()->isOpen(); }, 10))
      << "the pushed offer opened on arrival";
  game.frames(2);  // its offer is chosen as it first runs
  // Prices are stored for all three offers, although only the chosen one is shown.
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(PlayerPrefs::getString(randomDiscount::oldPriceKey(n)), kOld[n]);
    EXPECT_EQ(PlayerPrefs::getString(randomDiscount::newPriceKey(n)), kNew[n]);
  }
  const int offer = randomDiscount::RandomDiscOffer;
  GameObject* shown = AssembledGame::object("Offer" + std::to_string(offer));
  // The chosen panel must be active along with its parents; an active panel under a hidden page
  // would not be seen.
  ASSERT_TRUE(shown && shown->activeInHierarchy());
  EXPECT_EQ(shown->transform()->find("OldPrice")->gameObject()->getComponent<engine::Text>()->text, kOld[offer]);
  EXPECT_EQ(shown->transform()->find("NewPrice")->gameObject()->getComponent<engine::Text>()->text, kNew[offer]);
}

TEST(DiscountPrices, TheThirdLossInARowOpensTheFailureOfferInFrontWithItsPrices) {
  AssembledGame game(1, fromTheStart);
  ASSERT_TRUE(game.toLevel());
  // The loss is staged only once the board is running and not paused.
  ASSERT_TRUE(game.runUntil([] { return GameManager::mee && GameManager::mee->boardCheckStarted && !GameManager::gamePaused; }, 20));
  // Two failures are already on record, so the one forced here is the third.
  WinningConditions::ConsecutiveFailures = 2;
  // Making the allowance equal to the current move count leaves no moves, which brings up the
  // panel without a single move being played.
  WinningConditions::allowedMoves = GameManager::moves;
  ASSERT_TRUE(game.runUntil([] { return NoMovesPanel::Instance() && NoMovesPanel::Instance()->isOpen(); }, 5));
  game.advance(1);
  // Declining to continue is what turns running out of moves into a loss, and the failure offer
  // follows from that.
  ASSERT_TRUE(game.press("NoMovesPanel/CloseButton")) << "the offer to continue declined";
  ASSERT_TRUE(game.runUntil([] { return DiscountStore::Instance() && DiscountStore::Instance()->isOpen(); }, 15))
      << "the failure offer over the fail page";
  DiscountStore* offer = DiscountStore::Instance();
  EXPECT_FLOAT_EQ(offer->transform()->localPosition().z, -1500);
  // The failure offer has one pair of labels rather than three panels, and the same static choice
  // decides which prices they show.
  const int shown = randomDiscount::RandomDiscOffer;
  EXPECT_EQ(offer->OldPrice->text, kOld[shown]);
  EXPECT_EQ(offer->NewPrice->text, kNew[shown]);
}

}  // namespace
