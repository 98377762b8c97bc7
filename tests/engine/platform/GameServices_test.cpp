// The game-services stand-in: answers come a frame later, the sign-in and the saved games outlive a run in
// the data folder, an unavailable service fails every sign-in, and saved games answer only a signed-in
// player.
#include "engine/platform/GameServices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/Harness.h"

using engine::platform::GameServices;

namespace {

TEST(GameServicesStandIn, SignsInAFrameLaterAndKeepsItAcrossRuns) {
  harness::Harness h;
  std::vector<std::string> heard;
  GameServices::authenticationSucceeded.add("t", [&](const std::string& who) { heard.push_back("in " + who); });
  GameServices::signedOut.add("t", [&] { heard.push_back("out"); });
  GameServices::authenticate();
  EXPECT_FALSE(GameServices::isSignedIn());
  EXPECT_TRUE(heard.empty()) << "nothing answers within the call";
  h.frames(1);
  EXPECT_TRUE(GameServices::isSignedIn());
  EXPECT_EQ(heard, std::vector<std::string>{"in Player"});
  GameServices::writeSavedGame("slot", {'1', '_', '2'});

  GameServices::reset();  // the next run, with the same data folder
  EXPECT_TRUE(GameServices::isSignedIn());
  std::vector<uint8_t> loaded;
  GameServices::savedGameLoaded.add("t", [&](const std::string&, const std::vector<uint8_t>& d) { loaded = d; });
  GameServices::loadSavedGame("slot");
  GameServices::loadSavedGame("missing");
  h.frames(1);
  EXPECT_EQ(loaded, (std::vector<uint8_t>{'1', '_', '2'}));
  GameServices::signOut();
  h.frames(1);
  EXPECT_FALSE(GameServices::isSignedIn());
  loaded.clear();
  GameServices::loadSavedGame("slot");
  h.frames(1);
  EXPECT_TRUE(loaded.empty()) << "signed out, no saved game";
}

TEST(GameServicesStandIn, UnavailableItFailsAndADamagedFileStartsSignedOut) {
  harness::Harness h;
  std::ofstream(h.dataFolder() / "game_services.json") << "{not json";
  EXPECT_FALSE(GameServices::isSignedIn());
  GameServices::setAvailable(false);
  std::string why;
  GameServices::authenticationFailed.add("t", [&](const std::string& w) { why = w; });
  GameServices::authenticate();
  h.frames(1);
  EXPECT_FALSE(GameServices::isSignedIn());
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(GameServices::chooseSavedGame("slot")) << "the saved-games screen is not showing";
  GameServices::showSavedGames();
  EXPECT_FALSE(GameServices::chooseSavedGame("slot")) << "nor does it show to a player signed out";
  EXPECT_EQ(GameServices::asked().savedGames, 1);
}

}  // namespace
