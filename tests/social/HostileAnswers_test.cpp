// Hostile answers: every outside answer the game parses (the social friends, requests and pictures, the
// backend player data, the language and level documents, the configuration document) served damaged,
// endless, cut short, wrongly typed or as an error by the loopback server. Whatever comes, the game goes
// on, its stored progress stays as it was, and the log says what was refused.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "board/TeskLevelParserXML.h"
#include "economy/CountTimer.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpSocialClient.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LevelsController.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/languageSetup.h"
#include "social/FBLoginButton.h"
#include "social/FBMainMenu.h"
#include "social/FriendsList.h"
#include "social/GameStateManager.h"
#include "social/GetPlayFabData.h"
#include "social/GetPlayFabFriendData.h"
#include "social/PlayFabHandler.h"
#include "social/PlayFabInit.h"
#include "support/BackendTestServer.h"
#include "support/ConfigDocument.h"
#include "support/Harness.h"

using engine::PlayerPrefs;
using harness::BackendTestServer;
using Delivery = BackendTestServer::Delivery;
using RawAnswer = BackendTestServer::RawAnswer;
namespace fs = std::filesystem;

namespace {

// Serves damaged answers to the code that reads outside data and checks that nothing the player
// has earned changes. A test takes the forms of one answer from hostileForms, sets each on the
// loopback server and passes expectRefused a function that triggers the read and waits for it.
// SetUp stores a known progress and keeps a snapshot in `stored`, which progress() is compared
// with after each form. The forms run one after another against the same prefs, so a test has to
// undo what a round leaves behind before the next. The configuration test has no download and
// hands the bodies straight to the parser.
struct Hostile {
  std::string name;
  RawAnswer answer;
};

// The hostile forms of one kind of answer; `wrongTypes` is that answer with the right names and the
// wrong types.
std::vector<Hostile> hostileForms(const std::string& wrongTypes, const std::string& contentType = "application/json") {
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  const std::string damaged("\0\xff\xfe{\"data\":[{\"id\":\x01<html>\xc3(", 21);
  // The order is relied on: the configuration test replaces the bodies at positions 1 and 2, the
  // endless and the cut-short form.
  return {
      {"damaged", {damaged, Delivery::Whole, 200, contentType}},
      {"endless", {"", Delivery::Endless, 200, contentType}},
      {"cut short", {wrongTypes.substr(0, wrongTypes.size() / 2), Delivery::CutShort, 200, contentType}},
      {"wrong types", {wrongTypes, Delivery::Whole, 200, contentType}},
      {"an error with a body", {R"({"error":{"message":"down"}})", Delivery::Whole, 500, contentType}},
  };
}

// Runs before and after a test, because these classes keep their state in statics that outlive the
// fixture.
void resetAll() {
  FBMainMenu::resetStatics();
  FBLoginButton::resetStatics();
  FriendsList::resetStatics();
  GameStateManager::resetStatics();
  PlayFabInit::resetStatics();
  PlayFabHandler::resetStatics();
  GetPlayFabData::resetStatics();
  GetPlayFabFriendData::resetStatics();
  CountTimer::resetStatics();
  TeskLevelParserXML::resetStatics();
  gameConfigs::resetStatics();
  languageSetup::resetStatics();
}

// Reads in binary so that two documents compare byte for byte; a file that can't be opened gives
// an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class HostileAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAll();
    LevelsController::TotalLevels = 30;
    server.useSocialFixture();
    // Level 7 unlocked goes with six best scores, one for each completed level, and seven star
    // digits.
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 7);
    PlayerPrefs::setString(StoreManager::levelstarsStr, "3231233");
    PlayerPrefs::setInt(StoreManager::KEY_COINS, 40);
    engine::ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, {10, 20, 30, 40, 50, 60});
    CountTimer::Instance()->AddLives(-5);
    CountTimer::Instance()->AddLives(2);
    PlayerPrefs::setString("XMLVersionNew", "6");
    PlayerPrefs::setString("langXmlVersion", "4");
    PlayerPrefs::setInt(FBMainMenu::firstLoginKey, 1);  // the login's coins were had on an earlier run
    PlayerPrefs::save();
    // Taken last, once everything above is written; a value set after this line would look like
    // damage done by an answer.
    stored = progress();
  }
  void TearDown() override {
    LevelsController::TotalLevels = 0;
    resetAll();
  }

  // What a player would lose: levels, stars, best scores, coins, lives, and the document versions.
  std::vector<std::string> progress() const {
    // Stars of levels not played yet read as 0 however many are written out.
    std::string stars = PlayerPrefs::getString(StoreManager::levelstarsStr, "<none>");
    // For 3231233000 this leaves 3231233. If there are only zeros or nothing at all, the search
    // gives npos, and npos + 1 wraps to 0, so the whole text is erased.
    stars.erase(stars.find_last_not_of('0') + 1);
    std::vector<std::string> out{std::to_string(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, -1)), stars,
                                 std::to_string(PlayerPrefs::getInt(StoreManager::KEY_COINS, -1)),
                                 std::to_string(StoreManager::NoOfLives),
                                 PlayerPrefs::getString("XMLVersionNew", "<none>"),
                                 PlayerPrefs::getString("langXmlVersion", "<none>")};
    // Each score is an entry of its own, so a best-score array that grew or shrank fails the
    // comparison just as a changed score does.
    for (int best : engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES)) out.push_back(std::to_string(best));
    return out;
  }

  // Checks before each frame and once more after the last. The answers cross a real loopback
  // connection, so the sleep gives them real time to arrive between frames; 1500 frames allow at
  // least three seconds.
  bool until(const std::function<bool()>& done, int frames = 1500) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // The condition is never true, so all n frames run. It is for work that has no flag to wait on,
  // such as reading an answer after it was served.
  void settle(int n = 60) { until([] { return false; }, n); }

  // Runs one hostile answer: the log is captured around `run`, which starts what reads the answer and
  // waits for it; then the progress must be as stored and a warning must name what was refused.
  void expectRefused(const Hostile& hostile, const std::function<void()>& run, bool warns = true) {
    SCOPED_TRACE(hostile.name);
    // The counter has to rise during `run`; otherwise a request that was never made would pass as
    // an answer refused.
    const int answeredBefore = server.rawAnswered();
    engine::log::startCapture();
    run();
    const std::vector<std::string> lines = engine::log::stopCapture();
    EXPECT_GT(server.rawAnswered(), answeredBefore) << "the hostile answer was served";
    EXPECT_EQ(progress(), stored);
    if (!warns) return;
    bool warned = false;
    // A line counts if it starts with the warning tag, and one such line is enough.
    for (const std::string& line : lines) warned |= line.rfind("[warning] ", 0) == 0;
    EXPECT_TRUE(warned) << "the refusal is logged";
  }

  // A new run of the social layer, talking to the test server, logged in.
  FBMainMenu* freshLogin() {
    // The old layer is destroyed and two frames run before the statics are cleared, so the new
    // instance starts without it.
    if (FBMainMenu* old = FBMainMenu::existing()) engine::destroy(old->gameObject());
    h.frames(2);
    FBMainMenu::resetStatics();
    CountTimer::Instance();
    FBMainMenu* layer = FBMainMenu::Instance();
    // The client must be in place before the login, which sends its requests through it.
    layer->setClient(std::make_unique<engine::platform::HttpSocialClient>(server.address()));
    layer->LoginEventHandler();
    // A failed login is reported here but doesn't stop the test; the layer is returned either way.
    EXPECT_TRUE(until([] { return FBMainMenu::IsLoggedIn; }));
    return layer;
  }

  // Members are destroyed in reverse order, so the server goes before the harness.
  harness::Harness h;
  BackendTestServer server;
  std::vector<std::string> stored;
};

TEST_F(HostileAnswers, TheFriendsAnswer) {
  // Of the wrongly typed friends only the last has a text id, 1001; its picture address is a
  // number, which must not matter to the id.
  for (const Hostile& hostile : hostileForms(
           R"({"id":1000,"first_name":["x"],"friends":{"data":[7,{"id":[],"first_name":5,"picture":"p"},)"
           R"({"id":"1001","picture":{"data":{"url":12}}}]},"invitable_friends":"none"})")) {
    server.setRawAnswer("/me", hostile.answer);
    // The requests get a well-formed empty answer, so that the friends answer is the only damaged
    // one in this round.
    server.setRawAnswer("/me/apprequests", {R"({"data":[]})"});
    expectRefused(hostile, [&] {
      freshLogin();
      // Both the friends and the requests answer are counted, hence two.
      until([&] { return server.rawAnswered() >= 2; });
      settle();
    });
    // An empty list passes as well, which is what the unreadable forms may leave.
    for (const auto& f : FBMainMenu::PlayingFriends) EXPECT_EQ(f.ID, "1001") << "only a friend with a whole id";
    server.clearRawAnswers();
  }
}

TEST_F(HostileAnswers, TheRequestsAnswer) {
  // The entry 9_1 is kept under the part before the underscore, 9. The last entry has the right
  // types throughout, but its id is a path and must not be taken as one.
  for (const Hostile& hostile : hostileForms(
           R"({"data":[5,"x",{"id":12,"message":[],"from":"x"},{"id":"9_1","message":"Accept Life","from":{"id":7}},)"
           R"({"id":"../me/feed","message":"Accept Life","from":{"id":"1001","name":"Eve"}}]})")) {
    server.setRawAnswer("/me/apprequests", hostile.answer);
    expectRefused(hostile, [&] {
      freshLogin();
      until([&] { return server.rawAnswered() >= 1; });
      settle();
    });
    for (const auto& r : FBMainMenu::Instance()->requestsDetails) EXPECT_EQ(r.RequestID, "9") << "whole ids only";
    server.clearRawAnswers();
  }
}

TEST_F(HostileAnswers, ThePictures) {
  // The wrong-types form is JSON text sent as image/png, so the content type alone must not make
  // it a picture.
  for (const Hostile& hostile : hostileForms(R"({"data":{"url":"http://127.0.0.1:9/x.png"}})", "image/png")) {
    server.setRawAnswer("/pictures/", hostile.answer);
    expectRefused(hostile, [&] {
      freshLogin();
      until([&] { return server.rawAnswered() >= 1; });
      // Waiting for one answer covers only the first picture; the longer settling leaves time for
      // the others.
      settle(120);
    });
    EXPECT_TRUE(FBMainMenu::friendImages.empty()) << "no hostile answer becomes a picture";
    server.clearRawAnswers();
  }
}

TEST_F(HostileAnswers, TheBackendPlayerData) {
  server.addSocialUser("tok", "soc");
  server.addAccountWithSocial("soc", {{StoreManager::levelsUnlockedStr, "3"}});
  // The unlocked level here is too large even for 64 bits, the stars are an array instead of text,
  // and the scores are an object, a negative number and digits with letters after them. None of
  // them may replace what the device has.
  for (const Hostile& hostile : hostileForms(
           R"({"data":{"levelsUnlock_87":"99999999999999999999","levelstarsdata_87":[3,3,3],"level1":{"v":9},)"
           R"("level2":"-500","level3":"12abc"}})")) {
    // Signed in first; then the merge's read of the player data meets the hostile answer.
    PlayFabInit::resetStatics();
    PlayFabHandler::resetStatics();
    GetPlayFabData::resetStatics();
    if (auto* old = engine::GameObject::find("PlayFab")) engine::destroy(old);
    h.frames(1);
    // Writes still pending from the round before would otherwise be sent by the new handler.
    PlayerPrefs::deleteKey(PlayFabHandler::pendingKey);
    PlayFabInit* init = PlayFabInit::ensure();
    // Set before any frame runs, so that the sign-in below already goes to the test server.
    init->backendAddress = server.address();
    ASSERT_TRUE(until([] { return PlayFabHandler::Instance() && !PlayFabHandler::Instance()->playFabId.empty(); }));
    // Set only after the sign-in, which has to succeed with regular answers for the merge to be
    // reached at all.
    server.setRawAnswer("/client/get-user-data", hostile.answer);
    server.setRawAnswer("/client/get-friends", hostile.answer);
    expectRefused(hostile, [&] {
      FBMainMenu::IsLoggedIn = true;
      // This is the token registered with the server above, so linking finds the account that
      // belongs to it.
      FBMainMenu::AccessToken = "tok";
      init->LinkWithFacebook();
      until([&] { return server.rawAnswered() >= 1; });
      settle(200);
    });
    // The next round signs in anew and must not start out as already logged in to the social side.
    FBMainMenu::IsLoggedIn = false;
    FBMainMenu::AccessToken.clear();
    server.clearRawAnswers();
  }
}

TEST_F(HostileAnswers, TheLanguageDocument) {
  languageSetup* service = languageSetup::ensure();
  h.frames(1);
  const std::string table = service->getTxtFromXml("moves");
  // An empty text would make the comparison at the end of each round pass without meaning
  // anything.
  ASSERT_FALSE(table.empty());
  languageSetup::DOWNLOAD_XML_URL = server.address() + "/docs/language.xml";
  for (const Hostile& hostile : hostileForms("<languages><row key=\"moves\"><![CDATA[", "text/xml")) {
    // True for the damaged and the wrongly typed form, which arrive whole with status 200; false
    // for the endless one, the cut-short one and the error.
    const bool complete = hostile.answer.delivery == Delivery::Whole && hostile.answer.status == 200;
    server.setRawAnswer("/docs/", hostile.answer);
    // The offered 5 differs from the stored 4, so a download is due in each round.
    gameConfigs::langXmlVersion = "5";
    expectRefused(
        hostile,
        [&] {
          GameConfigs2015::UpdateLangXMLEvent.raise();
          until([&] { return !service->downloading(); });
          // A complete answer counts as the new version (the built-in table is what the game reads);
          // compared with the rest of the progress as the version it was before.
          if (complete) {
            EXPECT_EQ(PlayerPrefs::getString("langXmlVersion"), "5");
            // Put back before expectRefused compares the progress with the snapshot, and so that
            // the next round downloads again.
            PlayerPrefs::setString("langXmlVersion", "4");
          }
        },
        !complete);
    EXPECT_EQ(service->getTxtFromXml("moves"), table) << "the texts stay";
    server.clearRawAnswers();
  }
  languageSetup::DOWNLOAD_XML_URL.clear();
}

TEST_F(HostileAnswers, TheLevelDocument) {
  const fs::path cache = StoreManager::APP_PERSISTENT_PATH();
  const std::string cached = *engine::Resources::loadText("chocodata");
  // The stream is a temporary that closes at the end of the statement, so the whole document is on
  // disk before the loader is created.
  std::ofstream(cache, std::ios::binary) << cached;
  auto* g = engine::GameObject::create("LevelLoader");
  // The object stays inactive until the loader is attached, and becomes active only with the cache
  // already in place.
  g->setActive(false);
  auto* loader = g->addComponent<TeskLevelParserXML>();
  g->setActive(true);
  auto* config = engine::GameObject::create("config")->addComponent<gameConfigs>();
  // Read once the loader is active, so the count compared below is the one in use just before the
  // answers come.
  const int levels = LevelsController::TotalLevels;
  ASSERT_GT(levels, 0);
  TeskLevelParserXML::DOWNLOAD_XML_URL = server.address() + "/docs/chocodata.xml";
  for (const Hostile& hostile :
       hostileForms(R"(<choco><totallevels count="many" dccount="-3"/><lv1 activeObj="x" bid="" moves="[]"/>)"
                    R"(<lv2 bid="g2"/><g2><r panels="9999999999" pStrength="" piecpowerary="abc"/></g2></choco>)",
                    "text/xml")) {
    server.setRawAnswer("/docs/", hostile.answer);
    expectRefused(hostile, [&] {
      // Version 7 against the stored 6 asks for a download. A refusal must leave the 6, which the
      // snapshot checks, so the next round asks again.
      config->xmlparseNSetData(harness::configDocument("levelxmlversion=\"7\""));
      until([&] { return !loader->downloading(); });
    });
    EXPECT_EQ(readFile(cache), cached) << "the cached document stays";
    EXPECT_EQ(LevelsController::TotalLevels, levels) << "and stays in use";
    server.clearRawAnswers();
  }
  TeskLevelParserXML::DOWNLOAD_XML_URL.clear();
}

// The configuration document is built in, never downloaded; its one entry is given the same answers,
// and one larger than any cap.
TEST_F(HostileAnswers, TheConfigurationDocument) {
  auto* config = engine::GameObject::create("config")->addComponent<gameConfigs>();
  config->testingBuild = false;
  ASSERT_TRUE(config->xmlparseNSetData(harness::configDocument("levelxmlversion=\"6\"")));
  // Only the address is kept: if a rejected document replaced the good one, the pointer would
  // differ.
  const pugi::xml_document* kept = config->xmlDoc.get();
  const std::string good = harness::configDocument("levelxmlversion=\"6\"");
  std::vector<Hostile> forms = hostileForms(
      R"(<gameconfigs><mpad need="1"/><g1 st="x_y_z" adtoaddelay="soon"/><skip On="yes" levelxmlversion="" )"
      R"(gameversion="" isfullscreen="" lcaddelay="1,3" lfaddelay="NaN" ratepopup="1__x"/>)"
      R"(<gamepngs/><newgame packageID="a.b.c" inLevel="-"/></gameconfigs>)",
      "text/xml");
  forms[1].answer.body = "<gameconfigs>" + std::string(20 * 1024 * 1024, ' ') + "<mpad";  // no end to it
  // Half of a document that was accepted whole, so being cut off is all that is wrong with it.
  forms[2].answer.body = good.substr(0, good.size() / 2);
  for (const Hostile& hostile : forms) {
    SCOPED_TRACE(hostile.name);
    engine::log::startCapture();
    // Only the body is used here; how the form would be delivered and its status play no part.
    EXPECT_FALSE(config->xmlparseNSetData(hostile.answer.body));
    const std::vector<std::string> lines = engine::log::stopCapture();
    // Must stop the test, because taking the last line of an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("configuration document rejected"), std::string::npos) << lines.back();
    EXPECT_EQ(config->xmlDoc.get(), kept) << "the last good document stays";
    EXPECT_EQ(progress(), stored);
  }
}

}  // namespace
