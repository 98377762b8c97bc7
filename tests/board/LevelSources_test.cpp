// Where the level document comes from: the cache, the built-in copy, and a download when the
// configuration announces a new version (against a loopback server).
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <pugixml.hpp>
#include <thread>

#include "board/BoardTestKit.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "level_map/LevelsController.h"
#include "level_screens/TargetPopup.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/SETTINGUTILS.h"
#include "social/FBMainMenu.h"
#include "support/BuiltInLevels.h"
#include "support/ConfigDocument.h"
#include "support/Harness.h"

using TLP = TeskLevelParserXML;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// The count is a label by which the tests recognise the document in use; only level 1 exists. A
// cached copy is accepted with such a count, whereas a download must contain each level it counts.
std::string doc(int count) {
  return "<choco><totallevels count=\"" + std::to_string(count) +
         "\" dccount=\"0\"/><lv1 activeObj=\"3\" bid=\"g\" score=\"10\" moves=\"5\" timebase=\"0\" treasures=\"\" "
         "collecttarget=\"\"/><g><r panels=\"000\" pStrength=\"111\" piecpowerary=\"000\"/></g></choco>";
}

// Level n with a one-row grid of its own; `extra` adds to its attributes and `rows` replaces its rows.
std::string lv(int n, const std::string& extra = "", const std::string& rows = "") {
  // Each level names a grid of its own, so several can stand in one document and a broken grid
  // spoils only its own level.
  const std::string id = "g" + std::to_string(n);
  return "<lv" + std::to_string(n) + " activeObj=\"3\" bid=\"" + id +
         "\" score=\"10\" timebase=\"0\" treasures=\"\" collecttarget=\"\"" + extra + "/><" + id + ">" +
         (rows.empty() ? "<r panels=\"000\" pStrength=\"111\" piecpowerary=\"000\"/>" : rows) + "</" + id + ">";
}
// The loader requires moves, which lv() leaves out, so a bare lv(n) serves as a level that does
// not read.
std::string withMoves(int n) { return lv(n, " moves=\"5\""); }
// Rows of unequal length: the level does not read.
std::string unequalRows(int n) {
  return lv(n, " moves=\"5\"", "<r panels=\"000\" pStrength=\"111\" piecpowerary=\"000\"/><r panels=\"00\" "
                                  "pStrength=\"11\" piecpowerary=\"00\"/>");
}
// The first count covers the levels from 1 and the second the challenge levels from 1001. Neither
// is checked against the body, so a test can make them disagree.
std::string levels(int count, int dc, const std::string& body) {
  return "<choco><totallevels count=\"" + std::to_string(count) + "\" dccount=\"" + std::to_string(dc) + "\"/>" +
         body + "</choco>";
}

// A document whose every counted level reads.
std::string goodDownload() { return levels(2, 1, withMoves(1) + withMoves(2) + withMoves(1001)); }

// Binary mode keeps the bytes unchanged, so a file can be compared with the text it came from. The
// temporary stream closes at the end of the statement, and the file is complete before a loader
// opens it.
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

struct SourcesTest : ::testing::Test {
  harness::Harness h;
  fs::path cache;
  void SetUp() override {
    TLP::resetStatics();
    // The path is asked for only here, when the harness member has already been built.
    cache = StoreManager::APP_PERSISTENT_PATH();
  }
  void TearDown() override { TLP::resetStatics(); }
  // The object is inactive while the component is added, so the flag is in place before activation
  // lets the loader start and read its document. With an active object the start would see the
  // flag's default.
  TLP* makeLoader(bool fromResource = false) {
    auto* g = engine::GameObject::create("LevelLoader");
    g->setActive(false);
    auto* l = g->addComponent<TLP>();
    l->isXMLFromResource = fromResource;
    g->setActive(true);
    return l;
  }
};

}  // namespace

// No cache file has been written, so the loader falls back to the built-in document. The fallback
// values -1 and 0 differ from the expected 1, which proves that the preferences were really
// stored.
TEST_F(SourcesTest, CreationReadsTheSwitchesLoadsTheBuiltInCopyAndSetsFirstRunProgress) {
  engine::GameObject::create("messageTxt")->addComponent<engine::TextMesh>();
  makeLoader();
  EXPECT_TRUE(TLP::GameIsReadyToplay);
  ASSERT_NE(TLP::xmlDoc, nullptr);
  const harness::LevelCounts builtIn = harness::builtInLevelCounts();
  ASSERT_GE(builtIn.map, 30);
  EXPECT_EQ(LevelsController::TotalLevels, builtIn.map);
  EXPECT_EQ(LevelsController::TotalChallengeLevels, builtIn.daily);
  EXPECT_EQ(PlayerPrefs::getInt("mkey", -1), 1);
  EXPECT_EQ(PlayerPrefs::getInt("skey", -1), 1);
  EXPECT_TRUE(SETTINGUTILS::music);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0), 1);
  EXPECT_EQ(engine::ArrayPrefs::getIntArray("HighScore").size(), static_cast<size_t>(builtIn.map))
      << "one best score per level counted";
  EXPECT_EQ(engine::GameObject::find("messageTxt")->getComponent<engine::TextMesh>()->text, "XML from Resources");
}

// The steps of 3.9 s and 0.2 s check that the text stays until the four seconds are over and is
// gone right after.
TEST_F(SourcesTest, TheMessageOfALoadAtCreationIsClearedAfterFourSeconds) {
  auto* text = engine::GameObject::create("messageTxt")->addComponent<engine::TextMesh>();
  makeLoader();  // no cached copy: the built-in one, with its message, before the loader is published
  EXPECT_EQ(text->text, "XML from Resources");
  h.advance(3.9);
  EXPECT_EQ(text->text, "XML from Resources");
  h.advance(0.2);
  EXPECT_EQ(text->text, "");
}

TEST_F(SourcesTest, ALevelTheCachedCopyRefusesIsPlayedFromTheBuiltInDocument) {
  TLP* loader = makeLoader();  // the built-in copy: what its level 1 gives
  TargetPopup::Resettarget();
  auto builtIn = TLP::getMyBoardColumnsData(1);
  ASSERT_NE(builtIn, nullptr);
  // Copied as numbers because the record is static and the loads below overwrite it.
  const int width = TLP::currentLevelVo().bwidth, height = TLP::currentLevelVo().bheight;
  const int moves = TLP::currentLevelVo().moves;
  // The cached rows are three cells wide, so the width can tell the two documents apart only if
  // the built-in level is not also three wide.
  ASSERT_NE(width, 3);
  ASSERT_NE(moves, 2);

  // Level 1 is refused here but exists in the built-in document, level 2 reads, and level 900 is
  // refused and has no built-in counterpart. Those are the three outcomes checked below.
  writeFile(cache, levels(30, 0, unequalRows(1) + withMoves(2) + unequalRows(900)));
  loader->loadXmlData();
  engine::log::startCapture();
  TargetPopup::Resettarget();
  auto codes = TLP::getMyBoardColumnsData(1);
  auto lines = engine::log::stopCapture();
  ASSERT_NE(codes, nullptr) << "played from the built-in document";
  // Compares the contents of the lists; the earlier result is still held although the document has
  // been replaced since.
  EXPECT_EQ(*codes, *builtIn);
  EXPECT_EQ(TLP::currentLevelVo().bwidth, width);
  EXPECT_EQ(TLP::currentLevelVo().bheight, height);
  EXPECT_EQ(TLP::currentLevelVo().moves, moves) << "its attributes too";
  bool said = false;
  for (const std::string& l : lines) said |= l.find("level 1 is played from the built-in level document") != std::string::npos;
  EXPECT_TRUE(said);

  // The fallback holds for one level at a time: after level 1 came from the built-in document,
  // level 2 is taken from the cached copy again.
  TargetPopup::Resettarget();
  ASSERT_NE(TLP::getMyBoardColumnsData(2), nullptr);
  EXPECT_EQ(TLP::currentLevelVo().bwidth, 3) << "a level that reads comes from the cached copy";
  TargetPopup::Resettarget();
  EXPECT_EQ(TLP::getMyBoardColumnsData(900), nullptr) << "the built-in document has no level 900";
}

// The bad copies fail in different ways: text that is no XML, a root without totals, a count that
// is no number and an empty file. In each case loadXmlData has to replace the document in use with
// the built-in one.
TEST_F(SourcesTest, TheCacheWinsAndABadCacheFallsBackToTheBuiltInCopy) {
  writeFile(cache, doc(77));
  TLP* loader = makeLoader();
  EXPECT_EQ(LevelsController::TotalLevels, 77);
  for (const std::string bad : {"not xml at all", "<choco/>", "<choco><totallevels count=\"x\"/></choco>", ""}) {
    SCOPED_TRACE(bad);
    writeFile(cache, bad);
    loader->loadXmlData();
    EXPECT_EQ(LevelsController::TotalLevels, harness::builtInLevelCounts().map);
  }
}

// A document read once is handed out again while its text is unchanged; a changed text is read again, on a
// new loader as on the same one, and going back to an earlier text reads that one.
TEST_F(SourcesTest, AChangedCacheIsReadAgainAndTheSameTextReadsTheSame) {
  struct Step {
    int count;
    bool newLoader;
  };
  TLP* loader = nullptr;
  // The steps cover the same text on the same loader, a new text on the same loader, the same text
  // on a new loader, and a return to the first text.
  for (const Step step : {Step{77, true}, Step{77, false}, Step{78, false}, Step{78, true}, Step{77, true}}) {
    SCOPED_TRACE(step.count);
    writeFile(cache, doc(step.count));
    if (step.newLoader || !loader) {
      // The old loader must be gone and the static document empty before the next one is created,
      // or the check below could pass on what was left behind. The frame lets the destruction take
      // effect.
      if (loader) engine::destroy(loader->gameObject());
      h.frames(1);
      TLP::xmlDoc.reset();
      loader = makeLoader();
    } else {
      loader->loadXmlData();
    }
    EXPECT_EQ(LevelsController::TotalLevels, step.count);
    ASSERT_NE(TLP::xmlDoc, nullptr);
    // The total is a copy made while loading, so the document itself is checked as well.
    EXPECT_EQ(TLP::xmlDoc->child("choco").child("totallevels").attribute("count").as_int(), step.count);
  }
}

// The loader has to survive the scene change, since it is what hands the configuration on: the
// values arrive while it is enabled and stay as they were once it is disabled.
TEST_F(SourcesTest, LoaderLivesAcrossScenesAndFollowsTheConfigurationWhileEnabled) {
  h.engine().registerScene("Other", [] {});
  TLP* loader = makeLoader();
  h.frames(1);
  EXPECT_EQ(TLP::mee.get(), loader);
  h.engine().loadScene("Other");
  h.frames(1);
  ASSERT_TRUE(TLP::mee);
  auto* config = engine::GameObject::create("config")->addComponent<gameConfigs>();
  // An underscore separates list items, so "5_12" becomes 5 and 12, but stands for a line break in
  // the rating text. The motivation value is split at its first underscore: "4_2d#50" gives the
  // failure count 4 and the fall code "2d#50".
  config->xmlparseNSetData(harness::configDocument("levelxmlversion=\"\" ratepopup=\"5_12\" ratetext=\"a_b\" usermotivation=\"4_2d#50\" subcribeon=\"5\""));
  EXPECT_EQ(config->ratingPopupInThisLevels, (std::vector<int>{5, 12}));
  EXPECT_EQ(gameConfigs::rateText, "a\nb");
  EXPECT_EQ(LevelVO::USER_MOTI_LEVELFCOUNT, 4);
  EXPECT_EQ(LevelVO::USER_MOTI_pFall, "2d#50");
  EXPECT_EQ(config->SubscribePopupInThisLevels, std::vector<int>{}) << "a single character leaves the list";
  loader->setEnabled(false);
  config->xmlparseNSetData(harness::configDocument("levelxmlversion=\"\" ratepopup=\"7_8\""));
  EXPECT_EQ(config->ratingPopupInThisLevels, (std::vector<int>{5, 12})) << "not read while disabled";
}

namespace {

// A level-document host on 127.0.0.1.
struct Host {
  // The server runs on a thread of its own for as long as the Host lives, and port is known once
  // the constructor has returned.
  httplib::Server server;
  std::thread thread;
  int port = 0;
  Host() {
    server.Get("/good", [](const httplib::Request&, httplib::Response& r) { r.set_content(goodDownload(), "text/xml"); });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& r) { r.set_content("<choco><lv1", "text/xml"); });
    // The document sent is complete and correct in itself, but the announced length is twice its
    // size. After the first piece the provider returns false and the connection ends, so only the
    // missing bytes show that the transfer failed.
    server.Get("/truncated", [](const httplib::Request&, httplib::Response& r) {
      std::string body = doc(66);
      r.set_content_provider(body.size() * 2, "text/xml", [body](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;  // hang up half way
        sink.write(body.data(), body.size());
        return true;
      });
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    // Documents that parse and count their levels, with one level that does not read.
    const auto serve = [this](const std::string& path, std::string body) {
      // The body is captured by value because the handler is called long after the constructor's
      // strings are gone.
      server.Get(path, [body](const httplib::Request&, httplib::Response& r) { r.set_content(body, "text/xml"); });
    };
    // Each of these has a different reason to be refused: level 2 has unequal rows, challenge
    // level 1002 has no moves, level 7 is broken though the totals do not count it, and the last
    // counts two levels but holds one.
    serve("/level2", levels(3, 0, withMoves(1) + unequalRows(2) + withMoves(3)));
    serve("/challenge2", levels(1, 2, withMoves(1) + withMoves(1001) + lv(1002)));
    serve("/uncounted", levels(1, 0, withMoves(1) + unequalRows(7)));
    serve("/short", levels(2, 0, withMoves(1)));
    // Binding before the thread starts makes the port chosen by the system known at once. The
    // constructor then waits until the server runs, so no test asks and no stop comes before it is
    // up.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The thread sits in the listening call until the server is stopped, so the stop has to come
  // before the join.
  ~Host() {
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

}  // namespace

// Each case announces the same version 7. That works only because a failed download leaves the
// version unrecorded, so the next announcement asks again.
TEST_F(SourcesTest, DownloadReplacesTheCacheOnlyWithAGoodDocumentAndOnlyThenStoresTheVersion) {
  Host host;
  writeFile(cache, doc(44));
  TLP* loader = makeLoader();
  auto* config = engine::GameObject::create("config")->addComponent<gameConfigs>();
  struct Case {
    std::string path;
    bool good;
  };
  // The good document comes last: once it has been stored, version 7 is known and a further
  // announcement would start nothing.
  for (const Case& c : std::vector<Case>{{"/broken", false}, {"/truncated", false}, {"/missing", false}, {"/good", true}}) {
    SCOPED_TRACE(c.path);
    TLP::DOWNLOAD_XML_URL = host.url(c.path);
    config->xmlparseNSetData(harness::configDocument("levelxmlversion=\"7\""));
    EXPECT_TRUE(loader->downloading());
    EXPECT_EQ(LevelsController::TotalLevels, 44) << "the document in use stays while downloading";
    // The transfer takes real time while the loader moves on with the frames, so the loop sleeps
    // and then steps one frame. The limit of 500 rounds, at least 2.5 s, keeps a hanging download
    // from blocking the run; the ASSERT below then reports it.
    for (int i = 0; i < 500 && loader->downloading(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      h.frames(1);
    }
    ASSERT_FALSE(loader->downloading());
    // The temporary file beside the cache must be gone after success and failure alike.
    EXPECT_FALSE(fs::exists(cache.string() + ".download"));
    if (c.good) {
      // The cache has to hold the download byte for byte, and the new total of 2 shows that it is
      // also in use without a new loader.
      EXPECT_EQ(readFile(cache), goodDownload());
      EXPECT_EQ(LevelsController::TotalLevels, 2);
      EXPECT_EQ(PlayerPrefs::getString("XMLVersionNew"), "7");
    } else {
      EXPECT_EQ(readFile(cache), doc(44)) << "the previous cached copy is kept";
      EXPECT_EQ(LevelsController::TotalLevels, 44);
      EXPECT_EQ(PlayerPrefs::getString("XMLVersionNew"), "") << "a failed download is not recorded";
    }
  }
  config->xmlparseNSetData(harness::configDocument("levelxmlversion=\"7\""));
  EXPECT_FALSE(loader->downloading()) << "the same version again asks for nothing";
}

// These documents arrive complete and parse, so the refusal comes from trying their levels. One
// bad level rejects the whole download, and the cache, the totals and the stored version 6 all
// stay together.
TEST_F(SourcesTest, ADownloadWithOneLevelThatDoesNotReadKeepsTheCacheAndItsVersion) {
  Host host;
  writeFile(cache, doc(44));
  PlayerPrefs::setString("XMLVersionNew", "6");
  TLP* loader = makeLoader();
  auto* config = engine::GameObject::create("config")->addComponent<gameConfigs>();
  struct Case {
    std::string path, level;
  };
  // The space after the number belongs to the searched text, so "level 2 " cannot be satisfied by
  // a line about level 20. For the short document the named level is the one that is counted but
  // absent.
  for (const Case& c : std::vector<Case>{{"/level2", "level 2 "}, {"/challenge2", "level 1002 "},
                                         {"/uncounted", "level 7 "}, {"/short", "level 2 "}}) {
    SCOPED_TRACE(c.path);
    TLP::DOWNLOAD_XML_URL = host.url(c.path);
    engine::log::startCapture();
    config->xmlparseNSetData(harness::configDocument("levelxmlversion=\"7\""));
    for (int i = 0; i < 500 && loader->downloading(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      h.frames(1);
    }
    auto lines = engine::log::stopCapture();
    ASSERT_FALSE(loader->downloading());
    EXPECT_EQ(readFile(cache), doc(44)) << "the cached copy stays";
    EXPECT_FALSE(fs::exists(cache.string() + ".download"));
    EXPECT_EQ(LevelsController::TotalLevels, 44) << "and stays in use";
    EXPECT_EQ(PlayerPrefs::getString("XMLVersionNew"), "6") << "with its version";
    bool named = false;
    for (const std::string& l : lines) named |= l.find("refused: " + c.level) != std::string::npos;
    EXPECT_TRUE(named) << "the log names the level";
  }
}

// The first two cases use an address that would deliver a good document, so only the resource flag
// or the missing connection can hold the download back. The last has an address of a kind other
// than HTTP.
TEST_F(SourcesTest, NoDownloadFromResourceOfflineOrWithoutAnAddress) {
  Host host;
  struct Case {
    bool fromResource, online;
    std::string url;
  };
  for (const Case& c : std::vector<Case>{{true, true, host.url("/good")}, {false, false, host.url("/good")}, {false, true, ""},
                                         {false, true, "ftp://127.0.0.1/x"}}) {
    SCOPED_TRACE(c.url);
    TLP* loader = makeLoader(c.fromResource);
    FBMainMenu::IsInternetON = c.online;
    TLP::DOWNLOAD_XML_URL = c.url;
    loader->ReadXML();
    EXPECT_FALSE(loader->downloading());
    EXPECT_EQ(PlayerPrefs::getString("XMLVersionNew"), "");
    // The switch is static, so it is put back before the next loader is created.
    FBMainMenu::IsInternetON = true;
    engine::destroy(loader->gameObject());
    h.frames(1);
  }
}

// Follows the fallback through a whole board start: the board takes the built-in size, and the
// winning conditions take the built-in move limit.
TEST(BuiltInLevels, ALevelOneTheCacheRefusesIsPlayedFromTheBuiltInDocument) {
  kit::Level bad;
  bad.panels = "000 / 00";  // rows of unequal length
  kit::BoardRun run(bad);
  EXPECT_EQ(run.gm().boardWidth, 6) << "the built-in level 1";
  EXPECT_EQ(run.gm().boardHeight, 6);
  // The built-in level 1's own move limit, not the refused copy's.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(engine::Resources::loadText("chocodata")->c_str()));
  // The expected limit is read from the document, so a new value there needs no change here. The
  // size of 6 by 6 is written out above and has to follow the level.
  EXPECT_EQ(WinningConditions::allowedMoves, doc.child("choco").child("lv1").attribute("moves").as_int());
  EXPECT_NE(WinningConditions::allowedMoves, 30) << "the refused copy's";
}

// Puts the built-in document straight into the static pointer, without a loader object or a cache.
// There is no fixture here, so the statics are reset at the start and again at the end.
TEST(BuiltInLevels, EveryLevelOfTheBuiltInDocumentLoads) {
  harness::Harness h;
  TLP::resetStatics();
  auto text = engine::Resources::loadText("chocodata");
  ASSERT_TRUE(text);
  auto doc = std::make_unique<pugi::xml_document>();
  ASSERT_TRUE(doc->load_string(text->c_str()));
  TLP::xmlDoc = std::move(doc);
  TLP::getTotalLevels();
  ASSERT_GE(LevelsController::TotalLevels, 30);
  ASSERT_GE(LevelsController::TotalChallengeLevels, 5);
  std::vector<int> numbers;
  for (int n = 1; n <= LevelsController::TotalLevels; ++n) numbers.push_back(n);
  // Challenge levels are numbered from 1001, so five of them are 1001 to 1005.
  for (int n = 1001; n < 1001 + LevelsController::TotalChallengeLevels; ++n) numbers.push_back(n);
  int multi = 0;
  for (int n : numbers) {
    SCOPED_TRACE(n);
    // The board loop below leaves currentBoard one past the last board, and the counts filled; the
    // reset makes the next level start from its first board.
    TargetPopup::Resettarget();
    auto codes = TLP::getMyBoardColumnsData(n);
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(static_cast<int>((*codes)[0].size()), TLP::currentLevelVo().bwidth * TLP::currentLevelVo().bheight);
    // The loader reads currentBoard to choose the grid, so the static itself is the loop variable.
    // It starts at 2 because board 1 was loaded above, and that load also set totalBrds.
    for (TLP::currentBoard = 2; TLP::currentBoard <= TLP::totalBrds; ++TLP::currentBoard) {
      ++multi;
      ASSERT_NE(TLP::getMyBoardColumnsData(n), nullptr);
    }
  }
  EXPECT_GE(multi, 1) << "at least one level of several boards";
  // The number after the last counted level must not load, so a level added without raising the
  // count is noticed.
  EXPECT_EQ(TLP::getMyBoardColumnsData(LevelsController::TotalLevels + 1), nullptr) << "totals are true to the content";
  TLP::resetStatics();
}

TEST(BuiltInLevels, EveryColourBlockerOfABuiltInLevelHasItsColourInPlay) {
  // Only matches of a blocker's own colour wear it down: a level with fewer colours than its blockers need
  // could never be won.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(engine::Resources::loadText("chocodata")->c_str()));
  const pugi::xml_node root = doc.child("choco");
  int withBlockers = 0;
  for (pugi::xml_node lv : root.children()) {
    const std::string name = lv.name();
    // The root also holds the totals and the grids; only the elements whose name starts with lv
    // are levels.
    if (name.rfind("lv", 0) != 0) continue;
    SCOPED_TRACE(name);
    // The bid gives the first board and the board children the others. All must be searched,
    // because the colours are set once for the whole level.
    std::vector<std::string> boards{lv.attribute("bid").value()};
    for (pugi::xml_node b : lv.children("board")) boards.emplace_back(b.attribute("id").value());
    // The highest colour number needed on the boards: code a needs 1 colour, c needs 'c' - 'a' + 1
    // = 3 and f needs 6. Codes outside a to f do not count.
    int needs = 0;
    for (const std::string& id : boards) {
      const pugi::xml_node grid = root.child(id.c_str());
      ASSERT_TRUE(grid) << "no grid " << id;
      for (pugi::xml_node r : grid.children("r"))
        for (const char code : std::string(r.attribute("panels").value()))
          if (code >= 'a' && code <= 'f') needs = std::max(needs, code - 'a' + 1);
    }
    if (needs == 0) continue;
    ++withBlockers;
    // Compares the attribute as written, before the loader raises small values to three, so a
    // level with a c blocker has to state at least 3 itself.
    EXPECT_GE(lv.attribute("activeObj").as_int(), needs);
  }
  // Without this the test would pass on a document in which no level has a blocker and nothing was
  // compared.
  EXPECT_GE(withBlockers, 1) << "the document has colour blockers to check";
}
