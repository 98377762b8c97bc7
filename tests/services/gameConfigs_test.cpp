/*
 * Tests how gameConfigs turns an XML document into page action lists, ad pacing, versions and
 * promoted games, and how it starts up and moves on to the menu scene. PagesTest runs page actions
 * without a document, ParseTest hands documents straight to xmlparseNSetData, and StartUpTest runs
 * frames so that the component loads its resource by itself. Most results land in statics or in
 * those of GameConfigs2015, so the fixtures set or reset gameConfigs state before and after a
 * test. Tests that use ImageLoader or ExitPageImage reset those themselves.
 */
#include "services/inhouse/gameConfigs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/core/Application.h"
#include "engine/platform/VideoAds.h"
#include "engine/platform/WebGet.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/ExitPageImage.h"
#include "services/inhouse/ImageLoader.h"
#include "support/ConfigDocument.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

// Stands in for the library's component that answers the page events.
struct PageListener : engine::Component {
  // Keeps the events in order of arrival, so a test can compare both their number and their
  // sequence.
  std::vector<std::string> heard;
  PageListener() {
    // Events find a method by its exposed name, so these texts must match the names the config
    // raises, letter for letter.
    expose("onIngamePageEvent", &PageListener::ingame);
    expose("onLevelCompletePageAdEvent", &PageListener::complete);
    expose("onLevelFailPageAdEvent", &PageListener::fail);
  }
  void ingame() { heard.push_back("ingame"); }
  void complete() { heard.push_back("complete"); }
  void fail() { heard.push_back("fail"); }
};

struct PagesTest : ::testing::Test {
  harness::Harness h;
  gameConfigs* config = nullptr;
  PageListener* listener = nullptr;
  void SetUp() override {
    // This fixture sets the two statics by hand and does not call resetStatics, so a test that
    // changes another static has to restore it.
    gameConfigs::ForMobile = true;
    gameConfigs::currentLevelNumberU5 = 0;
    auto* g = engine::GameObject::create("gameconfigs");
    config = g->addComponent<gameConfigs>();
    // The listener sits on the config's own game object, where the events raised by runActions
    // reach it.
    listener = g->addComponent<PageListener>();
  }
  void TearDown() override {
    gameConfigs::ForMobile = true;
    gameConfigs::currentLevelNumberU5 = 0;
  }
};

TEST_F(PagesTest, FailPageCountsFailuresAndCompletePageClearsThem) {
  config->runActions(gameConfigs::LEVELFAIL_page, 12);
  // The default -1 is no expected count, so a key that was not written would fail here.
  EXPECT_EQ(PlayerPrefs::getInt("LFC12", -1), 1) << "missing counts as 0";
  config->runActions(gameConfigs::LEVELFAIL_page, 12);
  config->runActions(gameConfigs::LEVELFAIL_page, 7);
  EXPECT_EQ(PlayerPrefs::getInt("LFC12", -1), 2);
  EXPECT_EQ(PlayerPrefs::getInt("LFC7", -1), 1) << "counted per level";
  config->runActions(gameConfigs::LEVELCOMPLETE_page, 12);
  // Completing level 12 stores 0 over its count of 2; level 7 keeps its 1.
  EXPECT_EQ(PlayerPrefs::getInt("LFC12", -1), 0);
  EXPECT_EQ(PlayerPrefs::getInt("LFC7", -1), 1);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"fail", "fail", "fail", "complete"}));
}

TEST_F(PagesTest, EveryPageRecordsTheLevelButOnlyResultPagesTouchTheCounts) {
  config->runActions(gameConfigs::INGAME_page, 31);
  EXPECT_EQ(gameConfigs::currentLevelNumberU5, 31);
  EXPECT_FALSE(PlayerPrefs::hasKey("LFC31"));
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"ingame"}));
  // A name that matches no page still records the level, but raises no event and creates no
  // counter.
  config->runActions("nopage", 32);
  EXPECT_EQ(gameConfigs::currentLevelNumberU5, 32);
  EXPECT_FALSE(PlayerPrefs::hasKey("LFC32"));
  EXPECT_EQ(listener->heard.size(), 1u);
  config->runActions(gameConfigs::MENU_page, 33);  // nobody answers the menu page here: no warning needed
  EXPECT_EQ(gameConfigs::currentLevelNumberU5, 33);
}

TEST_F(PagesTest, OffMobileOnlyTheLevelIsRecorded) {
  gameConfigs::ForMobile = false;
  config->runActions(gameConfigs::LEVELFAIL_page, 5);
  config->runActions(gameConfigs::LEVELCOMPLETE_page, 6);
  // The level of the last call stays, although neither call stored a count or raised an event.
  EXPECT_EQ(gameConfigs::currentLevelNumberU5, 6);
  EXPECT_FALSE(PlayerPrefs::hasKey("LFC5"));
  EXPECT_FALSE(PlayerPrefs::hasKey("LFC6"));
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_EQ(gameConfigs::failCountKey(1003), "LFC1003");
}

struct ParseTest : ::testing::Test {
  harness::Harness h;
  gameConfigs* config = nullptr;
  int levelUpdates = 0, langUpdates = 0, parsed = 0, skipChecks = 0;
  void SetUp() override {
    gameConfigs::resetStatics();
    config = engine::GameObject::create("gameconfigs")->addComponent<gameConfigs>();
    // Off here so that a parse takes the release path; tests of test-build behaviour turn it on
    // themselves.
    config->testingBuild = false;
    // The handlers capture this fixture, so they must not be raised after it is gone.
    GameConfigs2015::UpdateXMLEvent.add("t", [this] { ++levelUpdates; });
    GameConfigs2015::UpdateLangXMLEvent.add("t", [this] { ++langUpdates; });
    GameConfigs2015::CheckSkipLevelEvent.add("t", [this] { ++skipChecks; });
    gameConfigs::DownloadXMLEvent.add("t", [this] { ++parsed; });
  }
  void TearDown() override {
    gameConfigs::resetStatics();
    engine::Screen::reset();
  }
  // Builds a complete default document, puts in the parts under test and parses it. The result is
  // that of xmlparseNSetData, so a false means the document was refused.
  bool parse(const std::string& game, const std::string& skip = "levelxmlversion=\"1\"", const std::string& mpad = "") {
    std::string doc = harness::configDocument(skip, game);
    // 20 is the length of the searched text. The harness document must contain it, because replace
    // throws when find gives npos.
    if (!mpad.empty()) doc.replace(doc.find("<mpad need=\"false\"/>"), 20, mpad);
    // Takes out the default g1 element, 14 characters long, since game brings its own. When game
    // starts with the same text, one of the two is removed and one remains.
    doc.replace(doc.find("<g1 st=\"0_0\"/>"), 14, "");
    return config->xmlparseNSetData(doc);
  }
  static std::vector<std::string> actions(const std::vector<std::string>& page) { return page; }
};

TEST_F(ParseTest, TheGameElementSetsThePagesAndThePacing) {
  // The st text splits at '_' into the parts "1", "0" and "13r". In the third part, 1 puts the
  // Admob action on the menu page, 3 puts it on the level-complete page, and r turns rotation on.
  ASSERT_TRUE(parse(R"(<g1 st="1_0_13r" adtoaddelay="60"/>)"));
  const std::vector<std::string> admob{gameConfigs::ACTION_Admob};
  EXPECT_EQ(gameConfigs::MENUfs, admob);
  EXPECT_EQ(gameConfigs::LEVELCOMPLETEfs, admob);
  EXPECT_TRUE(gameConfigs::INGAMEfs.empty() && gameConfigs::LEVELFAILfs.empty() && gameConfigs::OTHERSfs.empty());
  EXPECT_TRUE(config->needAdRotation);
  // The request time is the delay less 15, here 60 - 15 = 45, and adshowenAt is the delay negated.
  EXPECT_EQ(config->requestAt, 45);
  EXPECT_FLOAT_EQ(config->adshowenAt, -60);
  EXPECT_EQ(parsed, 1);
}

TEST_F(ParseTest, InATestBuildTheMenuPageAlsoGetsTheOtherAction) {
  config->testingBuild = true;
  ASSERT_TRUE(parse(R"(<g1 st="1_0_1"/>)"));
  EXPECT_EQ(gameConfigs::MENUfs, (std::vector<std::string>{gameConfigs::ACTION_Chart, gameConfigs::ACTION_Admob}));
  // Each digit of the second part names a page: 1 the menu, 2 the in-game page, 5 the others. The
  // two 2s add the same action twice.
  ASSERT_TRUE(parse(R"(<g1 st="0_1225"/>)"));
  EXPECT_EQ(gameConfigs::MENUfs, std::vector<std::string>{gameConfigs::ACTION_Chart}) << "a second read replaces the lists";
  EXPECT_EQ(gameConfigs::INGAMEfs, (std::vector<std::string>(2, gameConfigs::ACTION_Chart))) << "a digit twice runs twice";
  EXPECT_EQ(gameConfigs::OTHERSfs, std::vector<std::string>{gameConfigs::ACTION_Chart});
}

TEST_F(ParseTest, PacingFollowsTheDelay) {
  // Two rows sit on either side of a limit: 15 gives 15 - 15 = 0 and -15, while 14 gives the fixed
  // pair 1 and -1, as 10 does. A delay that is empty or not a number falls back to AdmobTimer: 90
  // - 15 = 75 and -90.
  const struct {
    const char* delay;
    int requestAt;
    float shownAt;
  } cases[] = {{"10", 1, -1}, {"15", 0, -15}, {"14", 1, -1}, {"abc", 75, -90}, {"", 75, -90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    // Put back for each row, so that the fallback does not depend on a delay read by an earlier
    // row.
    config->AdmobTimer = 90;
    ASSERT_TRUE(parse(std::string("<g1 st=\"0_0\" adtoaddelay=\"") + c.delay + "\"/>"));
    EXPECT_EQ(config->requestAt, c.requestAt);
    EXPECT_FLOAT_EQ(config->adshowenAt, c.shownAt);
  }
  ASSERT_TRUE(parse(R"(<g1 st="0_0"/>)"));
  EXPECT_TRUE(gameConfigs::LEVELCOMPLETEfs.empty()) << "no third part, no admob pages";
}

TEST_F(ParseTest, VersionsRaiseTheirEventsOnlyWhenTheyDiffer) {
  ASSERT_TRUE(parse(R"(<g1 st="0_0"/>)", R"(levelxmlversion="4")"));
  EXPECT_EQ(levelUpdates, 1) << "first run";
  EXPECT_EQ(langUpdates, 0) << "no language version";
  EXPECT_FALSE(PlayerPrefs::hasKey("langXmlVersion"));
  // The stored level version now equals the document's, so levelUpdates stays at 1. Language
  // version 2 has no stored value to match, so its event is raised.
  PlayerPrefs::setString("XMLVersionNew", "4");
  ASSERT_TRUE(parse(R"(<g1 st="0_0"/>)", R"(levelxmlversion="4" langxmlversion="2")"));
  EXPECT_EQ(levelUpdates, 1);
  EXPECT_EQ(langUpdates, 1);
  EXPECT_EQ(gameConfigs::langXmlVersion, "2");
  EXPECT_FALSE(PlayerPrefs::hasKey("langXmlVersion")) << "stored only once the new document is in";
  EXPECT_EQ(gameConfigs::xmlVersion, "4");
  // Raised by both parses, whether or not a version changed.
  EXPECT_EQ(skipChecks, 2);
}

TEST_F(ParseTest, TheSkipElementSetsDelaysAndFullScreenAndTheMenuAdItsLink) {
  config->testingBuild = true;
  config->needMenuAd = true;
  ASSERT_TRUE(parse(R"(<g1 st="1_0_0"/>)",
                    R"(levelxmlversion="1" isfullscreen="true" lcaddelay="2.5" lfaddelay="0.25")",
                    R"(<mpad need="false" img1="p.png" img2="l.png" linkto="x=com.maker.puzzle"/>)"));
  // need="false" in the document overrules the true set before the parse.
  EXPECT_FALSE(config->needMenuAd);
  // No loading screen marks the game as portrait here, so img2 is taken; the test with a portrait
  // ImageLoader gets img1.
  EXPECT_EQ(config->menuAdImgPath, "l.png");
  EXPECT_EQ(gameConfigs::menuAdClickLink, "x=com.maker.puzzle");
  EXPECT_TRUE(engine::Screen::fullScreen);
  EXPECT_FLOAT_EQ(gameConfigs::LcAdDelay, 2.5f);
  EXPECT_FLOAT_EQ(gameConfigs::LfAdDelay, 0.25f);
  // Both are stored as the text "false", so they must be read with getString, not getInt.
  EXPECT_EQ(PlayerPrefs::getString("noadsdata"), "false");
  EXPECT_EQ(PlayerPrefs::getString("rated"), "false");
}

TEST_F(ParseTest, AReleaseBuildReadsNoMenuAdUnlessAsked) {
  // The mpad element must be present in a document, but with the test build off and no menu ad
  // asked for, its picture and link are left unread.
  ASSERT_TRUE(parse(R"(<g1 st="1_0_0"/>)", R"(levelxmlversion="1")", R"(<mpad need="false" img2="l.png" linkto="a"/>)"));
  EXPECT_EQ(config->menuAdImgPath, "");
  EXPECT_EQ(gameConfigs::menuAdClickLink, "");
}

// The document may come from outside: one that is not complete is refused and the one in force stays.
TEST_F(ParseTest, AnIncompleteOrMalformedDocumentChangesNothing) {
  // Puts a good document in force first, with its own version, delays and page list, so that a
  // change made by a refused one would show at the end.
  ASSERT_TRUE(parse(R"(<g1 st="0_0_3" adtoaddelay="30"/>)", R"(levelxmlversion="9" lcaddelay="2")"));
  // Kept for its address alone: the same pointer afterwards proves that the document object was
  // not replaced.
  const pugi::xml_document* kept = config->xmlDoc.get();
  const std::string good = harness::configDocument("levelxmlversion=\"1\"");
  auto without = [&](const std::string& part) {
    std::string d = good;
    // The part must occur in the good document, because erase throws when find gives npos.
    d.erase(d.find(part), part.size());
    return d;
  };
  auto with = [&](const std::string& skipExtra) { return harness::configDocument("levelxmlversion=\"1\" " + skipExtra); };
  // The rows start with text that is not XML, a cut-off element and a wrong root. Then come
  // required parts taken out, a decimal comma, lists with a letter or an empty entry, and promoted
  // games with a bad level or inside their folder element. A newly required element or attribute
  // deserves a row of its own.
  const std::string bad[] = {
      "not xml at all",
      "<gameconfigs><mpad",
      "<other/>",
      without("<mpad need=\"false\"/>"),
      without(" st=\"0_0\""),
      without(" lcaddelay=\"1.3\""),
      without(" isfullscreen=\"false\""),
      harness::configDocument(""),
      with("lfaddelay=\"0,7\""),
      with("ratepopup=\"3_x\""),
      with("noads=\"5__6\""),
      harness::configDocument("levelxmlversion=\"1\"", "<gamepngs/><newgame packageID=\"a.b.c\"/>"),
      harness::configDocument("levelxmlversion=\"1\"", "<gamepngs/><newgame packageID=\"a.b.c\" inLevel=\"4x\"/>"),
      // The promoted games written inside their folder elements instead of beside them.
      harness::configDocument("levelxmlversion=\"1\"", "<gamepngs><newgame packageID=\"a.b.c\"/></gamepngs>"),
      harness::configDocument("levelxmlversion=\"1\"",
                              "<gamepngs><newgame packageID=\"a.b.c\" inLevel=\"4\"/></gamepngs>"),
      harness::configDocument("levelxmlversion=\"1\"",
                              "<moregamepngs FolderLocation=\"f/\"><moregame packageID=\"a.b.c\"/></moregamepngs>"),
  };
  for (const std::string& d : bad) {
    SCOPED_TRACE(d);
    // A capture for each document, so the rejection found in its last line belongs to this
    // document and not to an earlier one.
    engine::log::startCapture();
    EXPECT_FALSE(config->xmlparseNSetData(d));
    auto lines = engine::log::stopCapture();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("configuration document rejected"), std::string::npos);
  }
  EXPECT_EQ(config->xmlDoc.get(), kept);
  EXPECT_EQ(gameConfigs::LEVELCOMPLETEfs, std::vector<std::string>{gameConfigs::ACTION_Admob});
  // Still from the first document: 30 - 15 = 15.
  EXPECT_EQ(config->requestAt, 15);
  EXPECT_FLOAT_EQ(gameConfigs::LcAdDelay, 2);
  EXPECT_EQ(gameConfigs::xmlVersion, "9");
  EXPECT_EQ(parsed, 1) << "no event for a refused document";
}

// The promoted games sit directly under the root, each list read when its folder element is there, in
// document order; a second good document replaces the lists of the first.
TEST_F(ParseTest, ThePromotedGamesAreReadFromBesideTheirFolderElements) {
  ASSERT_TRUE(parse(R"(<g1 st="0_0"/><moregamepngs FolderLocation="http://127.0.0.1:9/p/"/>)"
                    R"(<moregame packageID="com.maker.puzzle"/><newgame packageID="com.maker.race" inLevel="12"/>)"
                    R"(<moregame packageID="com.maker.farm"/><gamepngs/><newgame packageID="com.maker.cook" inLevel="3"/>)"));
  // A picture's address is the folder location, the last part of the package id and ".jpg", so
  // com.maker.puzzle ends in "puzzle.jpg". The link puts the market prefix before the whole id.
  EXPECT_EQ(GameConfigs2015::allMoregamesImgData,
            (std::vector<std::string>{"http://127.0.0.1:9/p/puzzle.jpg", "http://127.0.0.1:9/p/farm.jpg"}));
  EXPECT_EQ(GameConfigs2015::allMoregamesLinkData,
            (std::vector<std::string>{"market://details?id=com.maker.puzzle", "market://details?id=com.maker.farm"}));
  EXPECT_EQ(GameConfigs2015::allFreegamesLinkData, (std::vector<std::string>{"com.maker.race", "com.maker.cook"}));
  // This list runs parallel to the free-game links: com.maker.race belongs to level 12 and
  // com.maker.cook to level 3. An entry added to one without the other would shift the pairs.
  EXPECT_EQ(config->FreeGamePopupInThisLevels, (std::vector<int>{12, 3}));

  // Without the folder elements the lists are not read.
  ASSERT_TRUE(parse(R"(<g1 st="0_0"/><moregamepngs FolderLocation="http://127.0.0.1:9/q/"/>)"
                    R"(<moregame packageID="com.maker.solo"/><newgame packageID="com.maker.race"/>)"));
  // One entry, not three: the new list replaces the old. The newgame element has no inLevel, which
  // would refuse the document if gamepngs were present.
  EXPECT_EQ(GameConfigs2015::allMoregamesImgData, (std::vector<std::string>{"http://127.0.0.1:9/q/solo.jpg"}));
  EXPECT_EQ(config->FreeGamePopupInThisLevels, (std::vector<int>{12, 3})) << "no gamepngs: kept";
}

// The start-up: the resource is read two frames after the start, and the menu is asked for after the
// delay once, whether the document was usable or not.
struct StartUpTest : ::testing::Test {
  harness::Harness h;
  std::vector<std::string> loaded;
  void SetUp() override {
    gameConfigs::resetStatics();
    // The scene has nothing to build; it is registered so that a load by this name can finish and
    // be recorded by the handler below.
    h.engine().registerScene("Menu", [] {});
    h.engine().sceneLoaded.add("t", [this](const std::string& n) { loaded.push_back(n); });
  }
  void TearDown() override { gameConfigs::resetStatics(); engine::Screen::reset(); }
  // Creates the config with its resource and menu names set before the first frame, so that
  // start-up reads these values and not the defaults.
  gameConfigs* make(const std::string& resource) {
    auto* c = engine::GameObject::create("gameconfigs")->addComponent<gameConfigs>();
    c->xmlNameInResouse = resource;
    c->menuLevelName = "Menu";
    return c;
  }
};

TEST_F(StartUpTest, TheBuiltInDocumentIsReadAndTheMenuFollowsOnce) {
  int parsed = 0;
  gameConfigs::DownloadXMLEvent.add("t", [&] { ++parsed; });
  gameConfigs* c = make("allcommon");
  // Two frames are still too few; the document is parsed in the third.
  h.frames(2);
  EXPECT_EQ(parsed, 0);
  h.frames(1);
  EXPECT_EQ(parsed, 1);
  ASSERT_TRUE(c->xmlDoc);
  EXPECT_EQ(gameConfigs::mee.get(), c);
  // The menu follows about a second after the parse: nothing is loaded after 0.9 seconds, and it
  // is there by 1.2.
  h.advance(0.9);
  EXPECT_TRUE(loaded.empty()) << "a second passes first";
  h.advance(0.3);
  EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
  EXPECT_TRUE(gameConfigs::LoadedNextScene);
  // Runs the menu step again by hand; with LoadedNextScene already set, no second load may follow.
  c->loadmenusomedelay();
  h.advance(0.5);
  EXPECT_EQ(loaded.size(), 1u) << "asked for once a run";
  EXPECT_EQ(gameConfigs::mee.get(), c) << "the object outlives its scene";
}

TEST_F(StartUpTest, WithoutAUsableDocumentTheMenuIsStillAskedFor) {
  for (const char* resource : {"no_such_resource", "chocodata"}) {
    SCOPED_TRACE(resource);
    // The menu is asked for once a run, so without this reset the second round would not load it.
    gameConfigs::resetStatics();
    loaded.clear();
    gameConfigs* c = make(resource);
    // Long enough for the frames that try to read the resource and for the one-second delay after
    // them.
    h.advance(1.5);
    EXPECT_FALSE(c->xmlDoc);
    EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
    // The config outlives its scene, so it is destroyed by hand; otherwise the next round would
    // start with two of them.
    engine::destroy(c->gameObject());
    h.frames(1);
  }
}

TEST_F(StartUpTest, TheLoadingScreenTakesTheMenuAdStepAndShowsTheMenuLoad) {
  ImageLoader::resetStatics();
  h.engine().registerScene("Splash", [] {});
  auto* loader = engine::GameObject::create("ImageLoader")->addComponent<ImageLoader>();
  // Differs from the "Menu" that make gives the config, so the recorded name tells whose setting
  // was followed.
  loader->menuLevelName = "Splash";
  // With no waiting time the scene loads within a few frames, where the config's own delay would
  // take a second.
  loader->menuLevelLoadTime = 0;
  gameConfigs* c = make("allcommon");
  c->testingBuild = true;  // the menu-ad step runs in a test build whatever the document asks
  engine::log::startCapture();
  h.frames(3);
  auto lines = engine::log::stopCapture();
  ASSERT_TRUE(c->xmlDoc);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("no menu ad required") != std::string::npos; }));
  // An ASSERT, since the load must already have been handed to the loading screen before the next
  // frames finish it.
  ASSERT_TRUE(loader->AsyncOperationObj) << "the loading screen shows the load";
  h.frames(3);
  EXPECT_EQ(loaded, std::vector<std::string>{"Splash"}) << "the loading screen's menu scene, at once";
  ImageLoader::resetStatics();
}

TEST_F(ParseTest, AMenuAdWithAPictureIsHandedToTheLoadingScreen) {
  ImageLoader::resetStatics();
  auto* loader = engine::GameObject::create("ImageLoader")->addComponent<ImageLoader>();
  // Makes the menu ad use img1, the portrait picture.
  loader->isPortraitGame = true;
  config->testingBuild = true;  // a release build turns the step off once the document asks for the ad
  ASSERT_TRUE(parse(R"(<g1 st="1_0"/>)", "levelxmlversion=\"1\"",
                    R"(<mpad need="true" img1="portrait.png" img2="landscape.png" linkto="x?id=com.maker.y"/>)"));
  EXPECT_EQ(config->menuAdImgPath, "portrait.png");
  EXPECT_TRUE(loader->isShowingMenuAd);
  // Already true although no menu was loaded here, which keeps the config's own menu step from
  // loading one behind the ad.
  EXPECT_TRUE(gameConfigs::LoadedNextScene);
  ImageLoader::resetStatics();
}

TEST_F(ParseTest, TheExitImageReadsItsPromotionWhenTheDocumentIsParsed) {
  ExitPageImage::resetStatics();
  // Created before the parse, and no frame runs in between, so the component must be listening as
  // soon as it has been added.
  engine::GameObject::create("exitimage")->addComponent<ExitPageImage>();
  ASSERT_TRUE(parse(R"(<g1 st="0_0"/><exitpopupimg linkto="market://details?id=com.maker.z" img="http://127.0.0.1:1/z.png"/>)"));
  EXPECT_EQ(ExitPageImage::linkToTryMe, "market://details?id=com.maker.z");
  EXPECT_EQ(ExitPageImage::linkToTryMeImageLink, "http://127.0.0.1:1/z.png");
  ExitPageImage::resetStatics();
}

TEST_F(StartUpTest, TheVideoAdServiceStartsOnlyWhereItIsSupported) {
  using engine::platform::VideoAds;
  for (bool supported : {true, false}) {
    gameConfigs::resetStatics();
    // Clears the started state; otherwise the supported first round would leave the service
    // initialised for the unsupported second one.
    VideoAds::reset();
    VideoAds::settings().platformSupported = supported;
    gameConfigs* c = make("allcommon");
    c->videoAdGameID = "1234";
    h.frames(2);
    EXPECT_EQ(VideoAds::initialised(), supported);
    if (supported) {
      EXPECT_EQ(VideoAds::gameId(), "1234");
      EXPECT_FALSE(VideoAds::testMode());
    }
    // Removes this round's config, so that the next round has its own as the one in force.
    engine::destroy(c->gameObject());
    h.frames(1);
  }
}

TEST_F(StartUpTest, AStoreClickOpensTheEscapedStorePageAFrameLater) {
  gameConfigs* c = make("allcommon");
  struct Case {
    const char* to;
    const char* url;  // "" opens nothing
  };
  // In the second row a space becomes %20, '&' %26, '=' %3D and ';' %3B, so the whole text stays a
  // single id value. Letters and the hyphen pass unchanged, and an empty id opens no page.
  const Case cases[] = {{"com.maker.puzzle", "market://details?id=com.maker.puzzle"},
                        {"a b&c=d;rm -rf", "market://details?id=a%20b%26c%3Dd%3Brm%20-rf"},
                        {"", ""}};
  for (const auto& c2 : cases) {
    // Forgets the addresses opened by the previous case, so each case is compared with its own
    // list.
    engine::Application::reset();
    c->clickstorePHP(c2.to, "menuad");
    EXPECT_TRUE(engine::Application::openedURLs().empty()) << "not inside the call";
    h.frames(2);
    if (*c2.url)
      EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{c2.url});
    else
      EXPECT_TRUE(engine::Application::openedURLs().empty());
  }
}

TEST_F(StartUpTest, SubscribingChecksTheAddressAndHandsAConfirmedOneToTheCollector) {
  // The collector is a live component and gets a frame to start before an address is handed to it.
  auto* lib = engine::GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>();
  h.frames(1);
  engine::log::startCapture();
  // Confirmed but only three characters long, so it is turned down for its length. The next call
  // has a usable address without the confirmation.
  gameConfigs::subscribeMeNow("a@b", true);
  gameConfigs::subscribeMeNow("player@example.org", false);
  EXPECT_TRUE(engine::platform::WebGet::recorded().empty()) << "too short, or not confirmed";
  gameConfigs::subscribeMeNow("player@example.org", true);
  auto lines = engine::log::stopCapture();
  ASSERT_EQ(engine::platform::WebGet::recorded().size(), 1u);
  // The value of the first query pair carries the address to the collector.
  EXPECT_EQ(engine::platform::WebGet::recorded()[0].query[0].second, "player@example.org");
  // Three calls give one toast of each kind: the short address asks for another, the confirmed one
  // reports success, and the unconfirmed one adds to neither count.
  int shortToasts = 0, doneToasts = 0;
  for (const auto& l : lines) {
    shortToasts += l.find("LogMsg=Please Enter Email Address") != std::string::npos;
    doneToasts += l.find("LogMsg=Subscribed Successfully...!") != std::string::npos;
  }
  EXPECT_EQ(shortToasts, 1);
  EXPECT_EQ(doneToasts, 1);
  // Destroyed by hand and given a frame to go, so that this collector does not remain for a later
  // test.
  engine::destroy(lib->gameObject());
  h.frames(1);
}

}  // namespace
