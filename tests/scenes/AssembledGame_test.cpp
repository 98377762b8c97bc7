// What each scene holds once a player has come to it from the start-up: per scene, the components (by
// class) and the objects (by name or path) its screens need, found after the real road there. A row is how
// a change proves that the scenes build what it wires.
#include "support/AssembledGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/BoosterPopups.h"
#include "economy/DiscountStore.h"
#include "economy/Store.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "level_screens/PausePanel.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "shell/SubscribePopup.h"
#include "shell/services/LanguageTable.h"
#include "shell/services/languageSetup.h"

namespace {

using harness::AssembledGame;

enum class Road { Start, MainMenu, Map, Menu, OlderMenu, OlderMap, Level, OlderLevel };

struct Row {
  const char* name;  // the test's name: the scene, and which of its roads
  Road road;
  const char* scene;
  std::vector<std::string> components;
  std::vector<std::string> objects;
};

// A level's result pages are made when the level ends on them: asked for here, so that what they hold is
// checked with the rest of the scene.
void askForTheResultPages() {
  if (PopUpNavigator* pages = PopUpNavigator::obj.get()) {
    pages->levelCompletePage();
    pages->levelFailPage();
    pages->friendBeatenPage();
  }
}

bool take(AssembledGame& game, Road road) {
  switch (road) {
    case Road::Start: return game.runUntilScene("GameConfig", 1);
    case Road::MainMenu: return game.toMainMenu();
    case Road::Map: return game.toMap();
    case Road::Menu: return game.toMenu();
    case Road::OlderMenu: return game.toOlderMenu();
    case Road::OlderMap: return game.toOlderMap();
    case Road::Level: return game.toLevel();
    case Road::OlderLevel: return game.toOlderLevel();
  }
  return false;
}

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"GameConfig", Road::Start, "GameConfig", {"gameConfigs", "GameConfigs2015", "ImageLoader", "GSConfig", "PloverSdkManager", "PushNotificator",
        "CBMessages", "AsyncLoader"},
       {"AsyncLoader/Wheel"}},
      {"MainMenu", Road::MainMenu, "MainMenu", {"MainMenu", "ExitPopup", "SubscribePopup", "AudioClipManager", "PloverSdkManager", "GSConfig",
        "ExitPageImage", "UpdatePopup", "AsyncLoader"},
       {"Play", "ExitPopup", "ExitPopup/Panel/Feedback", "LoadingCanvas"}},
      {"LevelSelection",
       Road::Map,
       "LevelSelection",
       {"LevelsController", "TargetPopup", "SettingPanel", "languagePanel", "RatePopup", "RemoveAdsPopup", "SharePopup"},
       {"TargetPopup/FBStrip/Popup_DownStrip", "TargetPopup/FBStrip/ProfilePicRotateObj", "SettingFan", "SettingFan/SettingsButton", "SettingsPage/notificationsSwitch", "SettingsPage/CurrentLanguage",
        "MoreGamesPage", "RatePopup/Panel/RateNow", "RemoveAdsPopup/Panel/Purchase", "SharePopup/Panel/Share"}},
      // The newer map's back key leads to the newer menu, whose back key asks to leave.
      {"MenuOfTheNewerScreens", Road::Menu, "Menu", {"MainMenu", "ExitPopup"}, {"Play"}},
      {"Menu", Road::OlderMenu, "Menu", {"Menu", "RPlayer", "setLanguageImg"}, {"Menu_Play", "Tittle/TittleAnimation"}},
      {"OlderLevelSelection", Road::OlderMap, "LevelSelection",
       {"LController", "TargetBoard", "RPlayer", "MoreGamesList", "TryitButton", "SelectedBoosterAnim", "Buttonlives",
        "RefillLives", "Closeit", "GetMoreLifeAnim", "type3Script"},
       {"SettingPage/Moregames/MGIcon", "FreeLivesPopup/MoreGamesList", "GetMoreLifes", "GetMoreLifes/GetmorelifeBT", "GetMoreLifes/CloseBt"}},
      {"InGame", Road::Level, "InGame",
       {"GameManager", "WinningConditions", "RPlayer", "AudioPlayer", "ComboPopUp", "bar", "GirlAnimController",
        "BoosterStrip", "FXToggle"},
       {"Sound Buttons/FX Button on", "Sound Buttons/Music Button off", "ComboPopUp", "StarBar", "StarBar/Barscale", "buyConformBox", "buyConformBox/Boo_Conf_Yes",
        "buyConformBox/Boo_Conf_No", "PauseCanvas/PauseButton"}},
      // A level from the older map: its offers, coin page, skip board and fold-out are the older pages.
      {"OlderInGame", Road::OlderLevel, "InGame", {"GameManager", "PopUpNavigator", "RPlayer", "AudioPlayer", "LcAnim", "LFAnim"},
       {"NoMovesPage/keepmoving", "NoMovesPage/SkipMoveLevel", "NoMovesPage/endgame", "NoTimePage/Time_keepmoving",
        "NoTimePage/SkipTimeLevel", "PurchasePage/purchase_store_bg/buy_0.99", "PurchasePage/PUR_Close",
        "SkipLevelBg/Skip_Level_Yes", "SkipLevelBg/Skip_Level_No", "ExitButtons/musicBtn/iMusic_On",
        "ExitButtons/soundBtn/iSound_Off", "ExitButtons/Exit", "ExitButtonsToggle"}},
  };
  return table;
}

class AssembledScenes : public testing::TestWithParam<Row> {};

TEST_P(AssembledScenes, HoldWhatTheirScreensNeedAfterTheRealRoad) {
  const Row& row = GetParam();
  AssembledGame game(1, {}, row.road == Road::OlderMenu || row.road == Road::OlderMap || row.road == Road::OlderLevel);
  ASSERT_TRUE(take(game, row.road)) << "the road did not reach \"" << row.scene << "\"; now in \"" << game.scene() << "\"";
  ASSERT_EQ(game.scene(), row.scene);
  askForTheResultPages();
  for (const std::string& c : row.components) EXPECT_NE(AssembledGame::component(c), nullptr) << "component " << c;
  for (const std::string& o : row.objects) EXPECT_NE(AssembledGame::object(o), nullptr) << "object " << o;
}

INSTANTIATE_TEST_SUITE_P(Scenes, AssembledScenes, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace

// ---- no screen shows a bare key of the language table, in either language ----
namespace {

struct LanguageTable {
  std::set<std::string> keys;
  std::unordered_map<std::string, std::string> texts;  // key: its text in the language checked
};

// Read as the game reads it, through the language service's own table reader.
LanguageTable readTable(const std::string& language) {
  LanguageTable t;
  const std::optional<std::string> table = engine::Resources::loadText(languageSetup::kTableResource);
  if (!table) return t;
  const std::vector<std::string> rows = languageTable::rows(*table);
  const std::vector<std::string> languages = languageTable::languages(rows);
  for (const auto& [key, unused] : languageTable::texts(rows, 0))
    if (!key.empty()) t.keys.insert(key);
  const auto column = std::find(languages.begin(), languages.end(), language);
  if (column != languages.end()) t.texts = languageTable::texts(rows, static_cast<size_t>(column - languages.begin()) + 1);
  return t;
}

// Texts on screen (shown or waiting hidden in the scene) that are a key whose text is something else.
std::vector<std::string> bareKeys(const LanguageTable& table) {
  std::vector<std::string> found;
  const auto check = [&](const engine::GameObject* g, const std::string& text) {
    auto it = table.texts.find(text);
    if (table.keys.contains(text) && (it == table.texts.end() || it->second != text)) found.push_back(g->name + ": " + text);
  };
  for (engine::GameObject* g : engine::GameObject::allObjects()) {
    if (auto* t = g->getComponent<engine::Text>()) check(g, t->text);
    if (auto* m = g->getComponent<engine::TextMesh>()) check(g, m->text);
  }
  return found;
}

void askForTheLevelsPopups() {
  PausePanel::Instance();
  QuitBoard::Instance();
  Store::Instance();
  BoosterBuyPanel::Instance();
  BoosterLockPopup::Instance();
  DiscountStore::Instance();
  SubscribePopup::Instance();
}

class LanguageScenes : public testing::TestWithParam<const char*> {};

TEST_P(LanguageScenes, EveryScreenShowsTextsNotBareKeys) {
  const std::string language = GetParam();
  const LanguageTable table = readTable(language);
  ASSERT_FALSE(table.keys.empty());
  engine::log::startCapture();
  AssembledGame game(1, [&](engine::Engine&) { engine::PlayerPrefs::setString(languageSetup::kLanguagePref, language); });
  ASSERT_TRUE(game.toMainMenu());
  // Each scene as each menu leads to it: the newer map and level (with the result pages it makes when a
  // level ends on them), then the older menu, map and level (whose result pages wait built in it).
  for (const char* scene : {"Splash", "Loading", "MainMenu", "LevelSelection", "InGame", "Menu", "LevelSelection", "InGame"}) {
    SCOPED_TRACE(scene);
    game.engine().loadScene(scene);
    ASSERT_TRUE(game.runUntilScene(scene, 5, true));
    // The level makes its result pages and popups only when first asked for: asked for here, their texts
    // are read too.
    askForTheResultPages();
    if (std::string(scene) == "InGame") askForTheLevelsPopups();
    for (const std::string& bare : bareKeys(table)) ADD_FAILURE() << "bare key on screen: " << bare;
  }
  const std::vector<std::string> lines = engine::log::stopCapture();
  for (const std::string& line : lines)
    if (line.find("language table: no text for key") != std::string::npos) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScenes, testing::Values("english", "chinese"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
