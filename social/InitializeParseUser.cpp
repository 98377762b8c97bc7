/*
 * Keeps one lasting component with a device user id and handles requests to save user data, gated
 * by isParseActive and the Facebook login. FacebookLinkParse is a one-time request: update takes
 * it and runs SetUnlockedLevels, which passes on the level and stars and refreshes the map. The
 * component registers in mee only at start, so ensure can also find it by its object's name.
 */
#include "social/InitializeParseUser.h"

#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LevelsController.h"
#include "services/inhouse/gameConfigs.h"
#include "social/FBMainMenu.h"

using engine::PlayerPrefs;

namespace {
bool switchedOn() { return gameConfigs::isParseActive; }
}  // namespace

InitializeParseUser::InitializeParseUser() {
  expose("pluginAnalytics", &InitializeParseUser::pluginAnalytics);
  expose("saveReferrer", &InitializeParseUser::saveReferrer);
  expose("SetStarsFromParse", &InitializeParseUser::SetStarsFromParse);
  expose("SetUnlockedLevels", &InitializeParseUser::SetUnlockedLevels);
  // LinkFacebookUser invokes this method by the same text, so the two must stay alike.
  expose("saveFBIDnName", &InitializeParseUser::saveFBIDnName);
  expose("getOldUser", &InitializeParseUser::getOldUser);
  expose("forlocalXML", &InitializeParseUser::forlocalXML);
}

InitializeParseUser* InitializeParseUser::ensure() {
  if (auto* found = mee.get()) return found;
  // Covers the time between making the component and its start, when mee is still empty; a second
  // call would otherwise make another holder. An object of this name without the component does
  // not count, and a new one is made.
  if (auto* existing = engine::GameObject::find("H_Scroller"))
    if (auto* record = existing->getComponent<InitializeParseUser>()) return record;
  engine::GameObject* holder = engine::GameObject::create("H_Scroller");
  engine::dontDestroyOnLoad(holder);
  return holder->addComponent<InitializeParseUser>();
}

std::string InitializeParseUser::deviceUserId(const std::string& deviceIdentifier) {
  // Keeps "T" and at most 14 characters of the identifier: "abc" gives "Tabc", and an empty one
  // gives "T". The id is therefore never empty, which start relies on to tell whether one is
  // stored.
  return ("T" + deviceIdentifier).substr(0, 15);
}

std::string InitializeParseUser::deviceUniqueIdentifier() { return engine::platform::WebAnalytics::clientId(); }

void InitializeParseUser::start() {
  // Comes before the switch check, so ensure finds this component even when the switch is off;
  // userId is then not filled.
  mee = this;
  if (!switchedOn()) return;
  // Made once and then kept in the preferences, so a later change of the device identifier does
  // not change the user id.
  if (PlayerPrefs::getString(userIdKey, "").empty()) PlayerPrefs::setString(userIdKey, deviceUserId(deviceUniqueIdentifier()));
  userId = PlayerPrefs::getString(userIdKey, "");
}

void InitializeParseUser::onDestroy() {
  // Only the registered component clears the place, so the end of a duplicate leaves the current
  // one reachable.
  if (mee.get() == this) mee = nullptr;
}

void InitializeParseUser::resetStatics() {
  mee = nullptr;
  xmlText.clear();
}

// There is no remote store: with the switch off, and also on, an event goes nowhere.
void InitializeParseUser::storeAnlyticsData(const std::string&) {}

std::map<std::string, std::string> InitializeParseUser::eventRecord(const std::string& eventKey) {
  return {{"level", std::to_string(TeskLevelParserXML::currentLevel)}, {"etype", eventKey}};
}

void InitializeParseUser::pluginAnalytics(std::string eventKey) { (void)eventRecord(eventKey); }

void InitializeParseUser::saveUserDataToParse(const std::string& key, const std::string&) {
  // The unlocked level stops here even with the switch on, so of the two calls SetUnlockedLevels
  // leads to, only the one for the stars can pass.
  if (!switchedOn() || key == StoreManager::levelsUnlockedStr) return;
  if (FBMainMenu::IsLoggedIn) engine::notBuiltYet("parseScoreLoaderScript.GetFriendsIdQuery");
}

void InitializeParseUser::saveReferrer(std::string referrer) { saveUserDataToParse("myreferrer", referrer); }

void InitializeParseUser::SetStarsFromParse() {
  saveUserDataToParse(StoreManager::levelstarsStr, PlayerPrefs::getString(StoreManager::levelstarsStr, ""));
}

void InitializeParseUser::SetUnlockedLevels() {
  saveUserDataToParse(StoreManager::levelsUnlockedStr,
                      std::to_string(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 1)));
  SetStarsFromParse();
  // The map is refreshed only while its own scene is showing, and whether or not the switch is on.
  if (engine::SceneManager::activeSceneName() == "LevelSelection")
    if (LevelsController* map = LevelsController::Instance()) map->SetUpLevelsWithFB();
}

engine::Routine InitializeParseUser::LinkFacebookUser(float delay) {
  co_await engine::wait(delay);
  // Checked after the wait, because the login may have ended during it.
  if (!FBMainMenu::IsLoggedIn) co_return;
  saveUserDataToParse("FBUserID", "");
  if (FBMainMenu* layer = FBMainMenu::existing()) FBMainMenu::FindNameAndSetToParse(layer->client().token().userId);
  // Runs the name lookup a second time after a delay of 6; saveFBIDnName checks the login again
  // for the same reason.
  invoke("saveFBIDnName", 6);
}

void InitializeParseUser::saveFBIDnName() {
  if (!FBMainMenu::IsLoggedIn) return;
  if (FBMainMenu* layer = FBMainMenu::existing()) FBMainMenu::FindNameAndSetToParse(layer->client().token().userId);
}

void InitializeParseUser::forlocalXML() {
  // A missing resource leaves xmlText as it was.
  if (auto text = engine::Resources::loadText("chocodata")) xmlText = *text;
}

void InitializeParseUser::update() {
  if (!FacebookLinkParse) return;
  // Cleared first, so one request runs once and a new one raised during the work is kept for the
  // next update.
  FacebookLinkParse = false;
  SetUnlockedLevels();
  saveUserDataToParse("FBUserID", "");
  // Reached only in an update that took a link request; at other times ShoouldShowScores stays set
  // and waits for one.
  if (!FBMainMenu::ShoouldShowScores) return;
  FBMainMenu::ShoouldShowScores = false;
  engine::notBuiltYet("SliderControlHorizontal.ScoreScrollerY");
}
