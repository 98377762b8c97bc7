// The shell's, the services' and the social layer's components as a player meets them: each test starts
// the game as app/ does and goes the real road to the screen it checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/ScreenCalls.h"
#include "board/TeskLevelParserXML.h"
#include "economy/BuyLives.h"
#include "economy/CountTimer.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/PushClient.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "level_map/LoadLevel.h"
#include "level_screens/PopUpNavigator.h"
#include "services/inhouse/PloverSdkManager.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BackButton.h"
#include "shell/ExitPopup.h"
#include "shell/MainMenu.h"
#include "shell/MapPopups.h"
#include "shell/services/languageSetup.h"
#include "shell/services/SoundManager.h"
#include "shell/SubscribePopup.h"
#include "social/GSConfig.h"
#include "support/AssembledGame.h"
#include "scenes/ScreenWiring.h"
#include "support/Harness.h"

namespace {

using engine::PlayerPrefs;
using harness::AssembledGame;

bool logged(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(start) != std::string::npos; });
}

// The menu once its buttons are in and the back key is taken.
bool menuReady(AssembledGame& game) {
  if (!game.toMainMenu()) return false;
  return game.runUntil([] {
    engine::GameObject* play = AssembledGame::object("Play");
    return play && play->activeInHierarchy() && BackButton::Instance()->canClickEscape();
  }, 20);
}

TEST(AssembledStart, ThePublisherBridgeStartsWithTheGameAndKeepsItsObjectOnTheMenu) {
  engine::log::startCapture();
  AssembledGame game;
  ASSERT_TRUE(game.toMainMenu());
  const std::vector<std::string> lines = engine::log::stopCapture();
  PloverSdkManager* sdk = PloverSdkManager::instance();
  ASSERT_NE(sdk, nullptr) << "the bridge lives in the first scene";
  EXPECT_EQ(sdk->gameObject()->scene(), -1) << "and survives scene loads";
  EXPECT_TRUE(logged(lines, "initCallBack == ")) << "the SDK's answer reached the bridge's object";
  EXPECT_TRUE(logged(lines, "initGameSDKSuccess == "));
  EXPECT_EQ(PlayerPrefs::getInt("firstStartApp", 1), 0) << "the first start is over";
  // A fresh start to the menu warns of nothing: no placeholder setting, no request for no address.
  for (const std::string& line : lines)
    if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) ADD_FAILURE() << line;
}

// The push client's handler acts on a notification opened from outside the game.
class OpenedOnce : public engine::platform::PushTransport {
 public:
  std::vector<engine::platform::PushNotification> take() override {
    if (given_) return {};
    given_ = true;
    return {{"lives", engine::platform::PushData{{"fulllives", "1"}}, false}};
  }

 private:
  bool given_ = false;
};

TEST(AssembledStart, ThePushClientIsStartedAndAnOpenedNotificationActs) {
  AssembledGame game(1, [](engine::Engine&) {
    engine::platform::PushClient::installTransport(std::make_unique<OpenedOnce>());
  });
  ASSERT_TRUE(game.toMainMenu());
  EXPECT_TRUE(engine::platform::PushClient::initialised());
  EXPECT_FALSE(engine::platform::PushClient::inAppAlerts());
  EXPECT_TRUE(PlayerPrefs::hasKey("GivenLives")) << "the unlimited-lives notification was handled";
}

TEST(AssembledStart, ThePlayCountersAreReadBeforeAnythingCountsAndNeverGoDown) {
  AssembledGame game;
  // Counts stored by the runs before this one.
  std::vector<int> before(GSConfig::kCounters, 0);
  before[2] = 7;
  before[14] = 3;
  engine::ArrayPrefs::setIntArray(GSConfig::objCollectedKey, before);
  ASSERT_TRUE(game.toMainMenu());
  EXPECT_EQ(GSConfig::objCollectList[2], 7);
  GSConfig::addObjCollected(14);
  const std::vector<int> after = engine::ArrayPrefs::getIntArray(GSConfig::objCollectedKey);
  ASSERT_GE(after.size(), 15u);
  EXPECT_EQ(after[2], 7);
  EXPECT_EQ(after[14], 4);
}

TEST(AssembledStart, CountsMadeBeforeTheCountersWereReadAddToTheStoredOnes) {
  GSConfig::resetStatics();
  harness::Harness h;
  engine::ArrayPrefs::setIntArray(GSConfig::objCollectedKey, std::vector<int>(GSConfig::kCounters, 5));
  GSConfig::addObjCollected(1);
  const std::vector<int> after = engine::ArrayPrefs::getIntArray(GSConfig::objCollectedKey);
  EXPECT_EQ(after[0], 5);
  EXPECT_EQ(after[1], 6);
  GSConfig::resetStatics();
}

TEST(AssembledMenu, FreshPreferencesGiveSoundOnTheMenu) {
  AssembledGame game;
  ASSERT_TRUE(game.toMainMenu());
  EXPECT_FALSE(SoundManager::IsMute) << "the menu's effects are heard";
  EXPECT_EQ(PlayerPrefs::getInt("skey", 0), 1);
  EXPECT_EQ(PlayerPrefs::getInt("mkey", 0), 1);
}

TEST(AssembledMenu, TheBackKeyShowsTheExitQuestionAndHidesItAgain) {
  AssembledGame game;
  ASSERT_TRUE(menuReady(game));
  ExitPopup* exit = ExitPopup::Instance();
  ASSERT_NE(exit, nullptr);
  const float away = exit->transform()->localPosition().y;
  game.back();
  game.advance(1);
  EXPECT_TRUE(gameConfigs::ismoreGamesShowing);
  EXPECT_NEAR(exit->transform()->localPosition().y, 0, 1) << "the question slid in";
  // Its feedback form opens over it, and the next back press closes the form first.
  ASSERT_TRUE(game.press("Feedback"));
  game.advance(1);
  SubscribePopup* form = SubscribePopup::Instance();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isOpen());
  game.back();
  game.advance(1.2);
  EXPECT_FALSE(form->isOpen());
  EXPECT_TRUE(gameConfigs::ismoreGamesShowing) << "the question stays under the closed form";
  game.back();
  game.advance(1);
  EXPECT_FALSE(gameConfigs::ismoreGamesShowing);
  EXPECT_NEAR(exit->transform()->localPosition().y, away, 1) << "and slid out again";
}

TEST(AssembledMap, TheStoresVideoPaysFiftyCoinsAndItsLabelShowsThem) {
  AssembledGame game;
  ASSERT_TRUE(game.toMap());
  ASSERT_TRUE(game.settleMap());
  const int coins = PlayerPrefs::getInt(StoreManager::KEY_COINS, 0);
  ASSERT_TRUE(game.press("StoreButton"));
  Store* store = Store::Instance();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(game.runUntil([&] { return store->isOpen(); }, 5));
  game.advance(1.5);
  engine::platform::WebAnalytics::reset();
  ASSERT_TRUE(game.press("VideoButton"));
  EXPECT_EQ(engine::platform::JavaBridgeStandIn::callCount("showRewardAd"), 1) << "the video button asked the SDK";
  ASSERT_TRUE(game.runUntil([&] { return PlayerPrefs::getInt(StoreManager::KEY_COINS, 0) == coins + 50; }, 5))
      << "the video's reward reached the store through the bridge";
  game.frames(2);
  EXPECT_EQ(store->CoinsText->text, std::to_string(coins + 50)) << "the open store's label follows";
  const auto& hits = engine::platform::WebAnalytics::hits();
  EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const engine::platform::AnalyticsHit& h) {
    return h.category == "Paid" && h.action.rfind("L", 0) == 0;
  })) << "added coins are told to the analytics";
}

}  // namespace

namespace {

// The settings panel's page once the fan's first button has opened it.
bool openSettings(AssembledGame& game) {
  if (!game.toMap() || !game.settleMap()) return false;
  if (!game.press("SettingsButton")) return false;
  game.advance(1.2);
  if (!game.press("SettingBtn0")) return false;
  return game.runUntil([] {
    engine::GameObject* page = AssembledGame::object("SettingsPage");
    return page && page->activeInHierarchy() && BackButton::CurrentPopup() != nullptr;
  }, 5) && (game.advance(1), true);
}

TEST(AssembledSettings, ThePlayerSwitchesToEnglishAndTheChoiceIsKept) {
  AssembledGame game;
  ASSERT_TRUE(openSettings(game));
  languageSetup* lang = languageSetup::langObj.get();
  ASSERT_NE(lang, nullptr);
  ASSERT_EQ(lang->localLanguage, "chinese") << "a fresh start is in the first language";
  engine::Text* sound = AssembledGame::object("SettingsPage/sound")->getComponent<engine::Text>();
  const std::string chinese = sound->text;
  ASSERT_TRUE(game.press("SettingsPage/CurrentLanguage"));
  game.advance(0.8);
  ASSERT_TRUE(game.press("LanguageList/english")) << "the list shows an entry per language";
  game.advance(0.8);
  EXPECT_EQ(lang->localLanguage, "english");
  EXPECT_EQ(PlayerPrefs::getString(languageSetup::kLanguagePref), "english") << "kept for the next start";
  EXPECT_EQ(sound->text, "Sound") << "the panel's labels follow";
  EXPECT_NE(sound->text, chinese);
}

TEST(AssembledSettings, TheRatePopupSpeaksTheSelectedLanguage) {
  for (const char* language : {"english", "chinese"}) {
    SCOPED_TRACE(language);
    AssembledGame game(1, [&](engine::Engine&) { PlayerPrefs::setString(languageSetup::kLanguagePref, language); });
    ASSERT_TRUE(game.toMap() && game.settleMap());
    RatePopup* rate = RatePopup::Instance();
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(rate->Open());
    game.advance(0.5);
    const std::string expected =
        std::string(language) == "english" ? gameConfigs::rateText : languageSetup::langObj->getNsetText("ratedesc");
    EXPECT_EQ(rate->HelpText->text, expected);
    EXPECT_FALSE(expected.empty());
  }
}

}  // namespace

namespace {

TEST(AssembledStart, TheSpinnerTurnsWhileAScreenLoadsAndHidesOnceItHasLoaded) {
  AssembledGame game;
  ASSERT_TRUE(game.toMainMenu());
  engine::GameObject* wheel = AssembledGame::object("AsyncLoader/Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(wheel->activeInHierarchy());
  gameConfigs::mee->showAsyncLoader();
  game.advance(0.5);
  EXPECT_TRUE(wheel->activeInHierarchy());
  EXPECT_NE(wheel->transform()->localEulerAngles().z, 0) << "it turns";
  ASSERT_TRUE(game.toMap());
  EXPECT_FALSE(wheel->activeInHierarchy()) << "the map has loaded";
}

}  // namespace

namespace {

TEST(AssembledMap, TheLivesPagesVideoGivesALife) {
  AssembledGame game;
  ASSERT_TRUE(game.toMap() && game.settleMap());
  CountTimer::Instance()->DecreaseLive();
  CountTimer::Instance()->DecreaseLive();
  const int lives = LoadLevel::lives();
  ASSERT_LE(lives, 4);
  BuyLives::OpenPage();
  ASSERT_TRUE(game.runUntil([] { return BuyLives::Instance() && BuyLives::Instance()->isOpen(); }, 5));
  game.advance(1.5);
  ASSERT_TRUE(game.press("BuyLives/Panel/VideoButton"));
  EXPECT_TRUE(game.runUntil([&] { return LoadLevel::lives() == lives + 1; }, 5)) << "the video's life came through the bridge";
}

}  // namespace

namespace {

TEST(AssembledMenu, ASavedGameRestoredOnTheMenuIsBoundByTheLevelDocument) {
  AssembledGame game;
  ASSERT_TRUE(game.toMainMenu());
  MainMenu* menu = MainMenu::obj.get();
  ASSERT_NE(menu, nullptr);
  const int levels = TeskLevelParserXML::documentLevelCount();
  ASSERT_GT(levels, 1);
  const std::string text = "999_5_999";
  menu->loadSnapshotSucceededEvent("progress", std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0), levels) << "no level past the document's last";
}

// The HUD's effects button as a player meets it in a level: a tap shows its "off" twin and the board's
// effects go quiet; a tap on that brings them back.
TEST(AssembledLevel, TheHudsEffectsButtonSilencesTheBoardsEffectsUntilTappedAgain) {
  AssembledGame game;
  ASSERT_TRUE(game.toLevel()) << "now in " << game.scene();
  game.advance(3);  // past the cover and the HUD's slide-in
  engine::GameObject* on = AssembledGame::object("Sound Buttons/FX Button on");
  engine::GameObject* off = AssembledGame::object("Sound Buttons/FX Button off");
  ASSERT_NE(on, nullptr);
  ASSERT_NE(off, nullptr);
  ASSERT_TRUE(on->activeInHierarchy());
  EXPECT_FALSE(off->activeInHierarchy());
  EXPECT_FALSE(AssembledGame::object("Sound Buttons/Music Button on")->activeInHierarchy())
      << "the level has no playlist of its own to switch";
  auto& audio = *engine::Engine::current().system<engine::AudioSystem>().silentBackend();
  const auto matchSounds = [&] {
    audio.clear();
    AudioClipManager::Instance()->Play(InGameSounds::MatchSound);
    game.frame();
    const auto plays = audio.plays();
    return std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "MatchSound"; });
  };
  ASSERT_EQ(matchSounds(), 1) << "heard while effects are on";

  ASSERT_TRUE(game.press(on));
  EXPECT_FALSE(on->activeInHierarchy());
  EXPECT_TRUE(off->activeInHierarchy());
  game.advance(0.5);
  EXPECT_EQ(matchSounds(), 0) << "the board's effects are quiet";

  ASSERT_TRUE(game.press(off));
  EXPECT_TRUE(on->activeInHierarchy());
  game.advance(0.5);
  EXPECT_EQ(matchSounds(), 1) << "and heard again";
}

// The older settings page as a player opens it from the older map: each switch shows the one look of its
// state, and the more-games button's icon pulses while its two sparks circle it where the page came to rest.
TEST(AssembledOlderMap, TheSettingsPageShowsItsSwitchesAndTheMoreGamesButtonsSparksCircleIt) {
  AssembledGame game(1, {}, true);
  ASSERT_TRUE(game.toOlderMap()) << "now in " << game.scene();
  game.advance(3);  // the map's cover slides away
  ASSERT_TRUE(game.press("Setting_Btn"));
  game.advance(6);  // the page slides in; the sparks' legs start over where it stopped
  engine::GameObject* button = AssembledGame::object("SettingPage/Moregames");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeInHierarchy()) << "the settings page is open";
  const engine::Vector3 at = button->transform()->position();
  for (const char* name : {"SettingPage/Moregames/type3Spark1", "SettingPage/Moregames/type3Spark2"}) {
    const engine::Vector3 spark = AssembledGame::object(name)->transform()->position();
    EXPECT_GE(spark.x, at.x - 1.2f) << name;
    EXPECT_LE(spark.x, at.x + 1.2f) << name;
    EXPECT_GE(spark.y, at.y - 0.45f) << name;
    EXPECT_LE(spark.y, at.y + 0.4f) << name;
  }
  // Fresh preferences: every switch shows its on look alone.
  for (const char* on : {"Sound_On", "Music_On", "Notific_On", "Hints_On"}) {
    const std::string off = std::string(on).substr(0, std::string(on).size() - 2) + "Off";
    EXPECT_TRUE(AssembledGame::object(std::string("SettingPage/") + on)->activeInHierarchy()) << on;
    EXPECT_FALSE(AssembledGame::object("SettingPage/" + off)->activeInHierarchy()) << off;
  }
  const float scale = AssembledGame::object("SettingPage/Moregames/MGIcon")->transform()->localScale().x;
  EXPECT_GE(scale, 0.7f - 1e-3f);
  EXPECT_LE(scale, 1 + 1e-3f);
}

// The friends' strip under the level-start popup: a drag that starts on its band turns the wheel of tiles;
// one that starts beside the band does not, even when it crosses it.
TEST(AssembledMap, ADragAcrossTheFriendsStripsBandTurnsItsWheel) {
  AssembledGame game;
  ASSERT_TRUE(game.openLevelPopup()) << "now in " << game.scene();
  game.advance(1);
  engine::GameObject* band = AssembledGame::object("TargetPopup/FBStrip/Popup_DownStrip");
  engine::GameObject* wheel = AssembledGame::object("TargetPopup/FBStrip/ProfilePicRotateObj");
  ASSERT_NE(band, nullptr);
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(band->activeInHierarchy());
  auto* rect = band->getComponent<engine::UIRect>();
  engine::Vector2 lo, hi;
  rect->canvasRect(lo, hi);
  engine::Canvas* canvas = rect->canvas();
  const engine::Vector2 middle = canvas->canvasToScreen((lo + hi) * 0.5f);
  const engine::Vector2 above = canvas->canvasToScreen({(lo.x + hi.x) * 0.5f, hi.y + 40});
  const auto drag = [&](engine::Vector2 from, float dx) {
    engine::Input::pushPointerDown(from);
    game.frame();
    for (int i = 1; i <= 10; ++i) {
      engine::Input::pushPointerMove({from.x + dx * static_cast<float>(i) / 10, from.y});
      game.frame();
    }
    engine::Input::pushPointerUp({from.x + dx, from.y});
    game.frame();
    game.advance(1);  // the coast dies away
  };
  const auto angle = [&] { return wheel->transform()->localEulerAngles().z; };
  drag(above, -300);
  EXPECT_NEAR(angle(), 0, 1e-3) << "a drag beside the band leaves the wheel";
  drag(middle, -300);
  const float turned = angle();
  EXPECT_GT(turned, 5) << "a drag to the left turns the wheel on";
  EXPECT_LE(turned, 260 + 1e-3);
  drag(middle, 600);
  // A step that would pass the stop is dropped, so the wheel rests within one step (3 degrees) of it.
  EXPECT_LT(angle(), 3) << "and back toward its stop";
  EXPECT_GE(angle(), 0) << "no further";
}

// The level-start popup's close as a player sees it: the friends' strip rises out, the panel shrinks, the
// strip hides back at its place and the popup's object 1.3 s after the close; opened again, the strip comes
// in where it belongs.
TEST(AssembledMap, TheStartPopupsCloseRaisesTheStripAndHidesThePopupAfterOnePointThreeSeconds) {
  AssembledGame game;
  ASSERT_TRUE(game.openLevelPopup()) << "now in " << game.scene();
  game.advance(1);
  engine::GameObject* popup = AssembledGame::object("TargetPopup");
  engine::GameObject* strip = AssembledGame::object("TargetPopup/FBStrip");
  ASSERT_TRUE(strip->activeInHierarchy());
  const engine::Vector3 home = strip->transform()->localPosition();
  ASSERT_TRUE(game.press("TargetPopup/Popup/Close"));
  const double closed = engine::Time::time;
  game.advance(0.28 - (engine::Time::time - closed));
  EXPECT_GT(strip->transform()->localPosition().y, home.y + 120) << "the strip rises";
  game.advance(0.45 - (engine::Time::time - closed));
  EXPECT_FALSE(strip->activeSelf()) << "and hides";
  EXPECT_NEAR(strip->transform()->localPosition().y, home.y, 1e-3) << "back at its place";
  game.advance(1.2 - (engine::Time::time - closed));
  EXPECT_TRUE(popup->activeSelf()) << "the popup stays a moment";
  game.advance(1.4 - (engine::Time::time - closed));
  EXPECT_FALSE(popup->activeSelf()) << "and is gone 1.3 s after the close";
  ASSERT_TRUE(game.openLevelPopup());
  game.advance(1);
  EXPECT_TRUE(strip->activeInHierarchy());
  EXPECT_NEAR(strip->transform()->localPosition().y, home.y, 1e-3);
}

// The board and the services call the screens only through calls that the game's start-up installs: with
// none in place beforehand, the level's result pages are the scene's own, and the back key on the older map
// (which has no settings panel) still leads to the menu.
TEST(AssembledLevel, TheLowerFloorsReachTheScreensThroughTheCallsTheStartUpInstalls) {
  {
    scenes::clearScreenCalls();
    AssembledGame game;
    ASSERT_TRUE(game.toLevel());
    ASSERT_TRUE(ScreenCalls::resultPages);
    ASSERT_NE(PopUpNavigator::obj.get(), nullptr);
    EXPECT_EQ(ScreenCalls::resultPages(), PopUpNavigator::obj.get());
  }
  scenes::clearScreenCalls();
  AssembledGame older(1, {}, true);
  ASSERT_TRUE(older.toOlderMap());
  EXPECT_TRUE(older.toMenu()) << "the back key on the older map";
}

}  // namespace
