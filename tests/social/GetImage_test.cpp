// The friend tile: the name cut to six characters, the picture from the cache, and its own download that
// never replaces a picture already cached for the friend.
#include "social/GetImage.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/FBMainMenu.h"
#include "support/Harness.h"
#include "support/TestPictures.h"

using engine::GameObject;

namespace {

// The sprite shown_before is a marker: if it is still there after a call, the tile left its
// picture alone.
struct Tile : ::testing::Test {
  harness::Harness h;
  GetImage* tile = nullptr;
  void SetUp() override {
    FBMainMenu::resetStatics();
    GameObject* o = GameObject::create("tile");
    tile = o->addComponent<GetImage>();
    tile->PlayerNameText = GameObject::create("name")->addComponent<engine::Text>();
    tile->FriendImage = GameObject::create("image")->addComponent<engine::Image>();
    tile->FriendImg = GameObject::create("renderer")->addComponent<engine::SpriteRenderer>();
    tile->FriendImage->sprite = "shown_before";
  }
  void TearDown() override { FBMainMenu::resetStatics(); }
};

TEST_F(Tile, TheNameIsCutToSixCharactersAndThePictureComesFromTheCache) {
  // Exactly six characters, the longest name that stays whole; the seven of Ameliaa below lose the
  // last one.
  tile->Name = "Amelia";
  tile->ID = "42";
  tile->SetProfilePicture();
  EXPECT_EQ(tile->PlayerNameText->text, "Amelia");
  EXPECT_EQ(tile->FriendImage->sprite, "shown_before") << "nothing cached: only the name changes";
  tile->Name = "Ameliaa";
  FBMainMenu::friendImages["42"] = "pic42";
  tile->SetProfilePicture();
  EXPECT_EQ(tile->PlayerNameText->text, "Amelia");
  EXPECT_EQ(tile->FriendImage->sprite, "pic42");
}

TEST_F(Tile, ItsOwnDownloadKeepsTheFirstCachedPicture) {
  // The handler counts on the server's thread while the test reads on its own, so the counter is
  // atomic.
  std::atomic<int> served = 0;
  httplib::Server server;
  server.Get("/pic.png", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content(harness::asText(harness::redPng3x2()), "image/png");
  });
  // Any free port is taken, so parallel runs don't collide. Listening blocks, which is why it gets
  // its own thread, and stop has to come before join or the join would never return.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  tile->ID = "7";
  tile->ImageURL = "http://127.0.0.1:" + std::to_string(port) + "/pic.png";
  // The routine moves on only with harness frames, while the download needs real time, so each
  // turn runs a frame and then sleeps 2 ms. The limit of 400 turns keeps a stuck download from
  // hanging the test.
  auto fetch = [&] {
    const engine::RoutineHandle run = tile->startRoutine(tile->LoadPictureEnumerator());
    for (int i = 0; i < 400 && run.running(); ++i) {
      h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  fetch();
  ASSERT_EQ(served.load(), 1);
  ASSERT_EQ(FBMainMenu::friendImages.count("7"), 1u);
  // A copy of the cached sprite name, to compare with after the second download.
  const std::string first = FBMainMenu::friendImages["7"];
  EXPECT_EQ(tile->FriendImg->sprite, first);
  // The routine asks the server again even though the friend is cached, so served reaches 2. The
  // new picture goes to this tile's renderer under another sprite name, while the cache entry that
  // other tiles may use stays as it was.
  fetch();
  EXPECT_EQ(served.load(), 2);
  EXPECT_EQ(FBMainMenu::friendImages["7"], first) << "the first picture stays cached";
  EXPECT_NE(tile->FriendImg->sprite, first) << "the tile shows what it just received";
  server.stop();
  thread.join();
}

}  // namespace
