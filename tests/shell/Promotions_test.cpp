// The free-game offer (after the lives page, by its entry, its picture through HTTP) and the more-games
// tiles and list.
#include "shell/DownloadFreeGame.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "economy/BuyLives.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level_screens/LevelFail.h"
#include "services/inhouse/GameConfigs2015.h"
#include "shell/services/BackButton.h"
#include "shell/MoreGamesList.h"
#include "shell/MoreGamesNew.h"
#include "shell/services/commonData.h"
#include "shell/type3Script.h"
#include "support/Harness.h"
#include "support/TestPictures.h"

using engine::GameObject;

namespace {

// The offer, the lives page, the fail screen and the more-games list talk to each other through
// static events, flags and library data. A test therefore sets those statics first, builds the
// object under test, and then raises the event or makes the call it is about. All of them are
// reset on both sides so that no listener or flag reaches the next test.
struct Promotions : ::testing::Test {
  harness::Harness h;
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    DownloadFreeGame::resetStatics();
    MoreGamesNew::resetStatics();
    BuyLives::resetStatics();
    BackButton::resetStatics();
    GameConfigs2015::resetStatics();
    LevelFail::OpenBuyLivesPopup = false;
    MoreGamesList::CanMoreGamesClick = true;
    commonData::isPopupOpened = false;
  }
  // Builds the offer, runs its first frame and hands the image back through the reference. The
  // wiring sits between beginBuild and endBuild so that GameImage is set before the offer starts.
  // Whatever the offer reads at its start, such as OpenBuyLivesPopup and the picture's address,
  // must be set before this call.
  DownloadFreeGame* freeGame(engine::Image*& image) {
    h.engine().beginBuild();
    GameObject* root = GameObject::create("DownloadFreeGame");
    root->addComponent<engine::Image>();
    auto* offer = root->addComponent<DownloadFreeGame>();
    image = GameObject::create("GameImage")->addComponent<engine::Image>();
    image->sprite = DownloadFreeGame::kPlaceholderSprite;
    offer->GameImage = image;
    h.engine().endBuild();
    h.frames(1);
    return offer;
  }
  static GameConfigs2015* library() { return GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>(); }
};

TEST_F(Promotions, AfterAFailWithoutLivesClosingTheLivesPageOpensTheOfferOnceWithItsDownloadedPicture) {
  // Atomic because the handler counts on the server's thread while the test reads on its own.
  std::atomic<int> hits = 0;
  httplib::Server server;
  server.Get("/free.png", [&](const httplib::Request&, httplib::Response& r) {
    ++hits;
    r.set_content(harness::asText(harness::redPng3x2()), "image/png");
  });
  // Binding comes before the thread starts, so the free port the system picked is known when the
  // picture's address is put together.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  library();
  GameConfigs2015::DownLoadFreegameImg = "http://127.0.0.1:" + std::to_string(port) + "/free.png";
  GameConfigs2015::DownLoadFreegameData = "market://details?id=com.maker.free";
  LevelFail::OpenBuyLivesPopup = true;
  engine::Image* image = nullptr;
  DownloadFreeGame* offer = freeGame(image);
  // The download takes real time while the harness only simulates it, so each frame also sleeps
  // for a millisecond. The loop ends when the sprite changes, or after 3000 rounds if it never
  // does.
  for (int i = 0; i < 3000 && image->sprite == DownloadFreeGame::kPlaceholderSprite; ++i) {
    h.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The server is stopped and its thread joined before any assertion: a failing ASSERT leaves the
  // function early, and destroying a thread that is still joinable ends the whole program.
  server.stop();
  thread.join();
  EXPECT_EQ(hits.load(), 1);
  ASSERT_TRUE(engine::Pictures::find(image->sprite).has_value()) << "the downloaded picture shows";
  EXPECT_EQ(offer->urlToNavigate, "market://details?id=com.maker.free");
  EXPECT_FALSE(offer->isOpen());
  BuyLives::CloseEvent.raise();
  BuyLives::CloseEvent.clear();  // as the lives page does after raising it
  EXPECT_TRUE(offer->isOpen());
  offer->Close();
  h.advance(1.5);
  // The event was cleared above, so this raise could open the offer only if the offer had
  // registered again.
  BuyLives::CloseEvent.raise();
  EXPECT_FALSE(offer->isOpen()) << "once";
}

TEST_F(Promotions, BuyingLivesWithCoinsRemovesTheOffer) {
  library();
  LevelFail::OpenBuyLivesPopup = true;
  engine::Image* image = nullptr;
  DownloadFreeGame* offer = freeGame(image);
  // Takes the offer off the lives page's close event, so the raise below finds nothing to open
  // even though the fail had asked for it.
  offer->RemoveEvent();
  BuyLives::CloseEvent.raise();
  EXPECT_FALSE(offer->isOpen());
  EXPECT_EQ(image->sprite, DownloadFreeGame::kPlaceholderSprite) << "no promotion named a picture";
}

TEST_F(Promotions, AnOfferByEntryShowsItsPictureWhenItIsInAndKeepsTheOldOneOtherwise) {
  library();
  engine::Image* image = nullptr;
  DownloadFreeGame* offer = freeGame(image);
  EXPECT_TRUE(BuyLives::CloseEvent.empty()) << "no fail: nothing waits for the lives page";
  // Filled in after the offer has started: Open looks the entry up when it is called.
  GameConfigs2015::allFreegamesLinkData = {"com.maker.one", "com.maker.two"};
  const auto picture = engine::Pictures::add(harness::redPng3x2());
  ASSERT_TRUE(picture);
  // Pictures are stored by package name. Only the second entry has one, so Open(0) succeeds with
  // the placeholder and Open(1) shows the picture.
  GameConfigs2015::FreeGameImages["com.maker.two"] = *picture;
  // Entries count from 0, so with two of them index 2 is the first one past the end.
  EXPECT_FALSE(offer->Open(2)) << "no such entry";
  ASSERT_TRUE(offer->Open(0));
  EXPECT_EQ(image->sprite, DownloadFreeGame::kPlaceholderSprite);
  offer->Close();
  h.advance(1.5);
  ASSERT_TRUE(offer->Open(1));
  EXPECT_EQ(image->sprite, picture->sprite);
  EXPECT_EQ(offer->packageName, "com.maker.two");
}

TEST_F(Promotions, TilesAreMadeForTheFirstTwoEntriesWhosePicturesAreIn) {
  library();
  h.engine().registerTemplate("Tile", [] {
    GameObject* tile = GameObject::create("Tile");
    tile->addComponent<engine::Button>();
    GameObject::create("Picture")->transform()->setParent(tile->transform(), false);
    // The picture goes on the tile's first child, and that is where the tiles' sprites are looked
    // for below.
    tile->transform()->getChild(0)->gameObject()->addComponent<engine::Image>();
    return tile;
  });
  const auto picture = engine::Pictures::add(harness::redPng3x2());
  GameConfigs2015::allMoregamesImgData = {"http://a/1.png", "http://a/2.png", "http://a/3.png"};
  // All three pictures are in, and three templates are given as well, so neither of them explains
  // a count of two: the limit is the list's own.
  for (const auto& a : GameConfigs2015::allMoregamesImgData) GameConfigs2015::MoreGameImages[a] = *picture;
  h.engine().beginBuild();
  GameObject* list = GameObject::create("List");
  auto* games = GameObject::create("MoreGames")->addComponent<MoreGames>();
  games->tileTemplates = {"Tile", "Tile", "Tile"};
  games->scrollPanelParent = list;
  h.engine().endBuild();
  h.frames(2);
  ASSERT_EQ(list->transform()->childCount(), 2) << "three entries, two tiles";
  for (engine::Transform* tile : list->transform()->children())
    EXPECT_EQ(tile->getChild(0)->gameObject()->getComponent<engine::Image>()->sprite, picture->sprite);
}

// The steps go by rows of entries: up to 4 give -8, 5 and 6 give -15, 7 and 8 give -24, 9 and 10
// give -30. Above 10 the value passed in comes back unchanged, here -18.
TEST(MoreGamesListing, TheListsLowestPlaceFollowsTheEntryCount) {
  const std::pair<size_t, float> cases[] = {{0, -8}, {4, -8}, {5, -15}, {6, -15}, {7, -24}, {8, -24},
                                            {9, -30}, {10, -30}, {11, -18}, {40, -18}};
  for (auto [n, min] : cases) EXPECT_FLOAT_EQ(MoreGamesList::minValFor(n, -18), min) << n;
}

TEST_F(Promotions, DraggingTheListBlocksTileTapsUntilThePointerIsLetGo) {
  auto* list = GameObject::create("List")->addComponent<MoreGamesList>();
  list->transform()->setLocalPosition({0, -5, 0});
  // The three flags are used as pressed, held and let go, followed by the pointer's position. This
  // first step only marks where the drag begins, at 100.
  list->dragStep(true, true, false, 100);
  EXPECT_TRUE(MoreGamesList::CanMoreGamesClick);
  // A move of 0.05 is too small to count as a drag; the 40 of the next step is enough.
  list->dragStep(false, true, false, 100.05f);
  EXPECT_TRUE(MoreGamesList::CanMoreGamesClick) << "a tremble is still a tap";
  list->dragStep(false, true, false, 140);
  EXPECT_FALSE(MoreGamesList::CanMoreGamesClick);
  EXPECT_LT(list->transform()->localPosition().y, -5) << "the list follows the pointer";
  // The pointer travels on to 8100, far more than the list can follow, so the list has to stop at
  // MinVal.
  for (int i = 0; i < 200; ++i) list->dragStep(false, true, false, 140 + 40 * static_cast<float>(i));
  EXPECT_FLOAT_EQ(list->transform()->localPosition().y, list->MinVal) << "kept within its range";
  list->dragStep(false, false, true, 140);
  EXPECT_TRUE(MoreGamesList::CanMoreGamesClick);
}

TEST_F(Promotions, TheSparksRunTheirCircuitRoundTheIconEveryThreeSeconds) {
  h.engine().beginBuild();
  GameObject* icon = GameObject::create("MoreGamesIcon");
  icon->transform()->setPosition({2, 3, 0});
  auto* anim = icon->addComponent<type3Script>();
  GameObject* one = GameObject::create("Spark1");
  GameObject* two = GameObject::create("Spark2");
  GameObject* pulse = GameObject::create("Icon");
  anim->type3Spark1 = one;
  anim->type3Spark2 = two;
  anim->MGIcon = pulse;
  h.engine().endBuild();
  h.frames(1);
  // The circuit's centre lies 0.9 below the icon, here at (2, 2.1). The sparks run on opposite
  // sides of it in x and at the same height in y.
  const float x = 2, y = 3 - 0.9f;
  auto at = [](GameObject* g) { return g->transform()->position(); };
  // Each leg moves one axis; the other stays where the leg before left it.
  h.advance(1.25);  // second leg (y)
  EXPECT_NEAR(at(one).x, x - 1.18f, 1e-3);
  EXPECT_NEAR(at(two).x, x + 1.13f, 1e-3);
  EXPECT_LT(pulse->transform()->localScale().x, 1) << "the icon pulses";
  h.advance(1);  // third leg (x)
  EXPECT_NEAR(at(one).y, y + 0.48f, 1e-3);
  EXPECT_NEAR(at(two).y, y + 0.48f, 1e-3);
  h.advance(0.5);  // fourth leg (y)
  EXPECT_NEAR(at(one).x, x + 1.13f, 1e-3);
  EXPECT_NEAR(at(two).x, x - 1.18f, 1e-3);
  h.advance(0.5);  // the first leg again
  EXPECT_NEAR(at(one).y, y + 1.25f, 1e-3);
  EXPECT_NEAR(at(two).y, y + 1.25f, 1e-3);
  h.advance(3);  // a circuit later, the same leg
  EXPECT_NEAR(at(one).y, y + 1.25f, 1e-3);
  // The icon rides a page that slides: the next legs circle where it is now.
  icon->transform()->setPosition({7, -1, 0});
  h.advance(3);
  // The new centre is at y = -1 - 0.9 = -1.9, so the first leg now runs at -1.9 + 1.25 = -0.65.
  EXPECT_NEAR(at(one).y, -1 - 0.9f + 1.25f, 1e-3);
  // Moves on into the second leg, where x rests at 7 - 1.18 = 5.82.
  h.advance(1.1);
  EXPECT_NEAR(at(one).x, 7 - 1.18f, 1e-3);
}

}  // namespace
