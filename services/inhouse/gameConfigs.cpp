/*
 * Reads the built-in XML document, turns it into ad placement, pacing and version settings, and
 * then moves the game on to its menu. start() launches startUp(), which loads the text and hands
 * it to forlocalXML(); the text is parsed, checked by invalidReason() and only then applied, and
 * the menu is scheduled whatever the result. At run time runActions() is called with a page name
 * and works through that page's action list. adshowenAt, AdmobTimer and nextRotAdIs carry the
 * pacing and the rotation from one page to the next.
 */
#include "services/inhouse/gameConfigs.h"

#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/InterstitialAds.h"
#include "engine/platform/VideoAds.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "services/inhouse/ExitPageImage.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/ImageLoader.h"

using engine::PlayerPrefs;

namespace {

using engine::split;

// The complete text has to be a number: "", "7x", "+7" and " 7" all give nullopt, while "-7" is
// accepted.
std::optional<int> wholeNumber(const std::string& text) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// A decimal number written with '.', whatever the process locale.
std::optional<float> decimal(const std::string& text) {
  float v = 0;
  // The fixed format leaves exponents unread, so "1.5" passes but "1e3" stops at the 'e' and is
  // refused.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// A missing element gives a null node, on which pugixml's further lookups return empty results, so
// callers can chain without checking each step.
pugi::xml_node first(const pugi::xml_document& doc, const std::string& name) {
  return doc.child("gameconfigs").child(name.c_str());
}

// The skip attributes the level loader reads as level lists, used when longer than one character.
constexpr const char* kLevelListAttributes[] = {"subcribeon", "ratepopup", "noads", "sharelevels"};

}  // namespace

// invoke() finds methods by these names; one that is not exposed here cannot be started that way.
gameConfigs::gameConfigs() {
  expose("loadmenusomedelay", &gameConfigs::loadmenusomedelay);
  expose("forlocalXML", &gameConfigs::forlocalXML);
  exposeRoutine("loadNextSceneForceFully", &gameConfigs::loadNextSceneForceFully);
  expose("nextRequest", &gameConfigs::nextRequest);
  expose("forRateCheck", &gameConfigs::forRateCheck);
}

void gameConfigs::awake() {
  mee = this;
  // Only an object at the top of the hierarchy is kept across scenes here; a child shares the fate
  // of its parent.
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
}

void gameConfigs::onDestroy() {
  if (mee.get() == this) mee = nullptr;
  // At shutdown the engine may already be gone. Otherwise the handler added in start() is removed
  // under the same key.
  if (engine::Engine::exists()) engine::Engine::current().sceneLoaded.remove(spinnerKey);
}

void gameConfigs::showAsyncLoader() {
  if (auto* spinner = AsyncLoaderObj.get()) spinner->sendMessage("showme", {}, false);
}

void gameConfigs::start() {
  engine::platform::WebAnalytics::configure(analyticsKey, analyticsServer);
  // The handler holds a Ref and not this, so a scene loaded after the component's destruction
  // finds null and does nothing.
  engine::Ref<gameConfigs> self(this);
  engine::Engine::current().sceneLoaded.add(spinnerKey, [self](const std::string&) {
    if (auto* me = self.get())
      if (auto* spinner = me->AsyncLoaderObj.get()) spinner->sendMessage("hideme", {}, false);
  });
  if (ForMobile && !PlayerPrefs::hasKey("firsttimeinstall")) {
    // The key is written before the report starts, so later starts skip it.
    PlayerPrefs::setString("firsttimeinstall", "true");
    startRoutine(installstore());
  }
  if (gameName == "yourgamename") configCheck("Check: Game name Not mentioned..");
  if (testingBuild) configCheck("Check: Its Only For Testing, Not a Release Build, All Ads are ON");
  if (gameXML_ID == 0) {
    configCheck("Check: Xml ID not Mentioned.");
    gameXML_ID = 1;
  }
  if (adMobID == "admobid") configCheck("Check: Admob ID not Mentioned.");
  startRoutine(startUp());
}

void gameConfigs::configCheck(const std::string& toast) const {
  engine::log::warning(toast);
  // The log line is written in each build, the toast only in a testing build.
  if (testingBuild) jarToast(toast);
}

// The built-in document is loaded in the frame after the start and read in the frame after that.
engine::Routine gameConfigs::startUp() {
  co_await engine::nextFrame();
  engine::platform::WebAnalytics::logEvent("gamexml", "s3error");
  textAsset = engine::Resources::loadText(xmlNameInResouse);
  if (!textAsset) configCheck("Check: Not Found " + xmlNameInResouse + " XML in Resource");
  if (engine::platform::VideoAds::isSupported())
    engine::platform::VideoAds::initialize(videoAdGameID, false);
  else
    engine::log::info("video ads: this platform is not supported");
  co_await engine::nextFrame();
  engine::platform::WebAnalytics::logEvent("gamexml", "backupsiteerror");
  forlocalXML();
}

void gameConfigs::forlocalXML() {
  // A missing or nearly empty text is skipped without parsing, and the settings keep the values
  // they had.
  if (textAsset && textAsset->size() > 2) xmlparseNSetData(*textAsset);
  // Whatever the document said, the game moves on to its menu.
  scheduleMenu();
}

void gameConfigs::scheduleMenu() {
  // A menu already loading or already timed is left alone, so calling this again does not start a
  // second timer.
  if (LoadedNextScene || isInvoking("loadmenusomedelay")) return;
  if (menuDelay() <= 0)
    loadmenusomedelay();
  else
    invoke("loadmenusomedelay", menuDelay());
}

void gameConfigs::loadmenusomedelay() {
  if (LoadedNextScene) return;
  // ImageLoader runs its own timer for the same step. Whichever comes first sets this flag, and
  // the other then returns at the check above.
  LoadedNextScene = true;
  menuLoad = engine::SceneManager::loadSceneAsync(menuScene());
  // The loading screen shows the load's progress.
  if (ImageLoader* loader = ImageLoader::mee.get()) loader->AsyncOperationObj = menuLoad;
}

// While a loading screen exists its settings take precedence over this component's own;
// menuDelay() and portraitGame() follow the same rule.
std::string gameConfigs::menuScene() const {
  const ImageLoader* loader = ImageLoader::mee.get();
  return loader ? loader->menuLevelName : menuLevelName;
}

float gameConfigs::menuDelay() const {
  const ImageLoader* loader = ImageLoader::mee.get();
  return loader ? static_cast<float>(loader->menuLevelLoadTime) : menuLevelLoadTime;
}

bool gameConfigs::portraitGame() const {
  const ImageLoader* loader = ImageLoader::mee.get();
  return loader ? loader->isPortraitGame : isPortraitGame;
}

engine::Routine gameConfigs::loadNextSceneForceFully(float seconds) {
  co_await engine::wait(seconds);
  // The load is guarded, so this does nothing if the menu was started during the wait.
  loadmenusomedelay();
}

// "3_7_12" gives 3, 7 and 12. One bad part, as in "3_x", makes the whole list nullopt, so no
// partial list is returned.
std::optional<std::vector<int>> gameConfigs::levelList(const std::string& text) {
  std::vector<int> levels;
  for (const std::string& part : split(text, '_')) {
    auto v = wholeNumber(part);
    if (!v) return std::nullopt;
    levels.push_back(*v);
  }
  return levels;
}

// Returns the first problem found, or an empty string when the document may be applied. apply()
// relies on these checks and reads the required values without testing them again, so a newly
// required attribute needs its check here.
std::string gameConfigs::invalidReason(const pugi::xml_document& doc) const {
  if (!doc.child("gameconfigs")) return "no gameconfigs root";
  pugi::xml_node mpad = first(doc, "mpad");
  if (!mpad || !mpad.attribute("need")) return "mpad@need is missing";
  const std::string game = gameElement();
  if (!first(doc, game).attribute("st")) return game + "@st is missing";
  pugi::xml_node skip = first(doc, "skip");
  // If the skip element is missing altogether, its null node has no attributes and the first name
  // in this list is reported.
  for (const char* required : {"On", "levelxmlversion", "gameversion", "isfullscreen", "lcaddelay", "lfaddelay"})
    if (!skip.attribute(required)) return std::string("skip@") + required + " is missing";
  for (const char* number : {"lcaddelay", "lfaddelay"})
    if (!decimal(skip.attribute(number).value())) return std::string("skip@") + number + " is not a decimal number";
  for (const char* list : kLevelListAttributes) {
    const std::string v = skip.attribute(list).value();
    // Values of one character or none are not treated as lists and pass unchecked.
    if (v.size() > 1 && !levelList(v)) return std::string("skip@") + list + " is not a level list";
  }
  // The promoted games are children of the root, beside their folder elements; a list written inside
  // another element would silently promote nothing, so that document is refused as a whole.
  for (const char* listed : {"moregame", "newgame"}) {
    const std::string query = std::string("//") + listed + "[not(parent::gameconfigs)]";
    if (pugi::xml_node stray = doc.select_node(query.c_str()).node())
      return std::string(listed) + " inside " + stray.parent().name() + " (it belongs directly under gameconfigs)";
  }
  // The inLevel of the promoted games is demanded only when the document has a gamepngs element.
  if (first(doc, "gamepngs"))
    for (pugi::xml_node g : doc.child("gameconfigs").children("newgame"))
      if (!wholeNumber(g.attribute("inLevel").value())) return "a newgame has no whole inLevel";
  return {};
}

// Game number 7 gives "g7"; the letter is needed because an XML element name cannot begin with a
// digit.
std::string gameConfigs::gameElement() const {
  std::string name = std::to_string(gameNumber());
  name.insert(name.begin(), 'g');
  return name;
}

bool gameConfigs::xmlparseNSetData(const std::string& text) {
  // The text is parsed into a fresh document, so a rejected one leaves xmlDoc and all settings
  // made from it untouched.
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result read = doc->load_string(text.c_str());
  const std::string reason = read ? invalidReason(*doc) : std::string(read.description());
  if (!reason.empty()) {
    engine::log::warning("configuration document rejected (" + reason + "); the one read before stays");
    return false;
  }
  apply(std::move(doc));
  return true;
}

void gameConfigs::apply(std::unique_ptr<pugi::xml_document> doc) {
  // pugixml nodes are handles into their document, so the document is stored in the member before
  // nodes are taken from it.
  xmlDoc = std::move(doc);
  pugi::xml_node mpad = first(*xmlDoc, "mpad");
  if (std::string(mpad.attribute("need").value()) == "true" || testingBuild) {
    menuAdImgPath = mpad.attribute(portraitGame() ? "img1" : "img2").value();
    needMenuAd = false;
    menuAdClickLink = mpad.attribute("linkto").value();
  }
  pugi::xml_node game = first(*xmlDoc, gameElement());
  // "1_23_5" splits into "1" for the menu ad, "23" for the chart pages and "5" for the Admob
  // pages. The resize also drops parts beyond the third.
  std::vector<std::string> st = split(game.attribute("st").value(), '_');
  st.resize(3);  // a missing part is empty, which counts as absent
  applyPacing(game);
  if (needMenuAd || testingBuild)
    if (ImageLoader* loader = ImageLoader::mee.get()) loader->loadImageForMenuAd(st[0], menuAdImgPath);
  applyPages(st[1], st[2]);
  // Written only when absent, so a "true" stored earlier survives each new reading of the
  // document.
  if (!PlayerPrefs::hasKey(NoAdsDone)) PlayerPrefs::setString(NoAdsDone, "false");
  if (!PlayerPrefs::hasKey("rated")) PlayerPrefs::setString("rated", "false");

  pugi::xml_node skip = first(*xmlDoc, "skip");
  xmlVersion = skip.attribute("levelxmlversion").value();
  // xmlVersion is set before the event so that its receivers can already read the new value. The
  // comparison is with the stored version, which this method does not update.
  if (xmlVersion != PlayerPrefs::getString("XMLVersionNew", "")) GameConfigs2015::UpdateXMLEvent.raise();
  if (pugi::xml_attribute lang = skip.attribute("langxmlversion")) {
    langXmlVersion = lang.value();
    if (langXmlVersion != PlayerPrefs::getString("langXmlVersion", "")) GameConfigs2015::UpdateLangXMLEvent.raise();
  }
  GameConfigs2015::CheckSkipLevelEvent.raise();
  engine::Screen::fullScreen = std::string(skip.attribute("isfullscreen").value()) == "true";
  // The dereference relies on invalidReason() having parsed the same attribute successfully.
  LcAdDelay = *decimal(skip.attribute("lcaddelay").value());
  LfAdDelay = *decimal(skip.attribute("lfaddelay").value());
  if (ExitPageImage* exit = ExitPageImage::obj.get()) exit->init();
  GameConfigs2015::setMoreGames(*xmlDoc, *this);
  // Raised last, when the settings above are in place for the receivers.
  DownloadXMLEvent.raise();
}

// An absent or empty adtoaddelay keeps the current AdmobTimer, and so does one that is not a whole
// number, after a warning.
void gameConfigs::applyPacing(pugi::xml_node game) {
  if (pugi::xml_attribute delay = game.attribute("adtoaddelay"); delay && *delay.value()) {
    if (auto seconds = wholeNumber(delay.value()))
      AdmobTimer = *seconds;
    else
      engine::log::warning(std::string("adtoaddelay is not a number: ") + delay.value());
  }
  // With a timer of 60 the next request goes out after 45, and adshowenAt = -60 lets the first
  // paced ad pass as soon as the time is above 0. With a timer of 10 the request follows after 1,
  // and adshowenAt = -1 holds the first ad back until the time is above 9.
  if (AdmobTimer >= 15) {
    requestAt = AdmobTimer - 15;
    adshowenAt = static_cast<float>(-AdmobTimer);
  } else {
    requestAt = 1;
    adshowenAt = -1;
  }
}

// "13r" gives the menu and level-complete lists and switches rotation on. A repeated digit returns
// its page twice, and unknown characters are ignored. The pointers lead to the static lists
// themselves, so callers fill those directly.
std::vector<std::vector<std::string>*> gameConfigs::pagesOf(const std::string& digits, bool& rotation) {
  std::vector<std::vector<std::string>*> pages;
  for (char d : digits) {
    switch (d) {
      case '1': pages.push_back(&MENUfs); break;
      case '2': pages.push_back(&INGAMEfs); break;
      case '3': pages.push_back(&LEVELCOMPLETEfs); break;
      case '4': pages.push_back(&LEVELFAILfs); break;
      case '5': pages.push_back(&OTHERSfs); break;
      case 'r': rotation = true; break;
      default: break;
    }
  }
  return pages;
}

void gameConfigs::applyPages(const std::string& b, const std::string& c) {
  // The lists are the document's: a second read does not add to the first.
  for (auto* list : {&MENUfs, &INGAMEfs, &LEVELCOMPLETEfs, &LEVELFAILfs, &OTHERSfs}) list->clear();
  // Chart actions are added before Admob ones, so on a page that has both the chart action runs
  // first. A testing build without chart pages gets one on the menu.
  if (!b.empty() && b != "0") {
    for (auto* page : pagesOf(b, needAdRotation)) page->push_back(ACTION_Chart);
  } else if (testingBuild) {
    MENUfs.push_back(ACTION_Chart);
  }
  if (!c.empty())
    for (auto* page : pagesOf(c, needAdRotation)) page->push_back(ACTION_Admob);
}

void gameConfigs::runActions(const std::string& page, int levelNumber) {
  // The level number is recorded even where the rest is skipped because ForMobile is off.
  currentLevelNumberU5 = levelNumber;
  if (!ForMobile) return;
  const std::string key = failCountKey(levelNumber);
  auto hit = [](const char* action) { engine::platform::WebAnalytics::logEvent("pagesn", action); };
  // The library's other components answer the page; a scene without them loses nothing.
  auto tell = [this](const std::string& message, const engine::Value& arg = {}) {
    gameObject()->sendMessage(message, arg, false);
  };
  if (page == MENU_page) {
    loadActions(MENUfs);
    hit("Menu");
    tell("myreferrer", engine::Value(std::string()));
    if (adsAllowed()) loadAdmobForMenu();
    tell("onMenuPageAdEvent");
  } else if (page == INGAME_page) {
    loadActions(INGAMEfs);
    hit("INGame");
    tell("onIngamePageEvent");
  } else if (page == LEVELCOMPLETE_page) {
    loadActions(LEVELCOMPLETEfs);
    hit("LComplete");
    tell("onLevelCompletePageAdEvent");
    // The count of failures is cleared after the message, so a receiver can still read how many
    // tries the level took.
    PlayerPrefs::setInt(key, 0);
  } else if (page == LEVELFAIL_page) {
    // The failure is counted before the ads and the message, so receivers see a number that
    // includes it.
    PlayerPrefs::setInt(key, PlayerPrefs::getInt(key, 0) + 1);
    loadActions(LEVELFAILfs);
    hit("LFail");
    tell("onLevelFailPageAdEvent");
  } else if (page == OTHER_page) {
    loadActions(OTHERSfs);
    tell("onOthersPageAdEvent");
  }
}

// A missing entry reads as an empty string and allows ads; a testing build allows them even after
// they were removed.
bool gameConfigs::adsAllowed() const { return PlayerPrefs::getString(NoAdsDone, "") != "true" || testingBuild; }

void gameConfigs::loadActions(const std::vector<std::string>& actions) {
  // A copy: a receiver of the messages may change the lists.
  const std::vector<std::string> list = actions;
  for (const auto& action : list) {
    if (action == ACTION_Admob) {
      // In rotation the Admob action alternates: showAbMobAdFinal5() sets nextRotAdIs to 2, and
      // the next due action sends showInterstitial here and sets it back to 1. Both branches stamp
      // adshowenAt, so they share one pause. If the pause is not over, the turn stays at 2.
      if (needAdRotation && nextRotAdIs == 2) {
        const double now = engine::Time::time;
        if (now > adshowenAt + AdmobTimer && adsAllowed()) {
          nextRotAdIs = 1;
          gameObject()->sendMessage("showInterstitial", {}, false);
          adshowenAt = static_cast<float>(now);
        }
      } else {
        showAbMobAdFinal5();
      }
    } else if (action == ACTION_Chart) {
      // This action ignores the pause and leaves adshowenAt alone; only the removal of ads stops
      // it.
      if (adsAllowed())
        gameObject()->sendMessage("showInterstitial", {}, false);
      else
        engine::log::info("no interstitial: ads removed");
    }
  }
}

void gameConfigs::showAbMobAdFinal5() {
  const double now = engine::Time::time;
  if (!adsAllowed()) {
    engine::log::info("no paced interstitial: ads removed");
    return;
  }
  // The comparison is strict: with a last time of 100 and a timer of 60, the next one may pass
  // only after 160.
  if (!(now > adshowenAt + AdmobTimer)) return;
  const std::string answer = engine::platform::InterstitialAds::service().readiness();
  if (answer.empty()) jarToast("Please update the ads library");
  // An answer shorter than three characters counts as not ready. Returning here leaves the time
  // stamp and the rotation unchanged, so the next action can try again at once.
  if (answer.size() < 3) {
    engine::log::info("paced interstitial not ready");
    return;
  }
  nextRotAdIs = 2;
  adshowenAt = static_cast<float>(now);
  // For timers of 15 or more, requestAt places the next request 15 before the pause ends.
  invoke("nextRequest", static_cast<float>(requestAt));
}

void gameConfigs::nextRequest() {
  engine::log::info("requesting the next paced interstitial");
  engine::platform::InterstitialAds::service().request();
}

void gameConfigs::loadAdmobForMenu() {
  if (!adsAllowed()) return;
  firstTimeAdmob = false;
  engine::log::info("first paced interstitial of the run asked for");
}

void gameConfigs::forRateCheck() {
  // Each call flips between showing and hiding the exit object.
  ismoreGamesShowing = !ismoreGamesShowing;
  if (auto* exit = newExitObjectU5.get())
    exit->sendMessage(ismoreGamesShowing ? "showNewExitU5" : "hideNewExitU5", {}, false);
}

void gameConfigs::subscribeMeNow(const std::string& myEmailText, bool Conformation) {
  // Length is checked before Conformation, so a text that is too short brings the toast even
  // without confirmation.
  if (myEmailText.size() < 5) {
    jarToast("Please Enter Email Address");
    return;
  }
  if (!Conformation) return;
  jarToast("Subscribed Successfully...!");
  if (GameConfigs2015* lib = GameConfigs2015::mee.get()) lib->OnEmail(myEmailText);
}

void gameConfigs::clickstorePHP(const std::string& to, const std::string& typee) { startRoutine(clickstore(to, typee)); }

// The strings are copied into the coroutine because it resumes a frame later, when the caller's
// may be gone. An empty id is logged but opens no link.
engine::Routine gameConfigs::clickstore(std::string to, std::string typee) {
  co_await engine::nextFrame();
  engine::log::info("store click from " + typee);
  // The package id goes into the link escaped, whatever the document held.
  if (!to.empty()) engine::Application::openURL(GameConfigs2015::getLinkToUrl(engine::Http::urlEncode(to)));
}

engine::Routine gameConfigs::installstore() {
  co_await engine::nextFrame();
  engine::log::info("first-install report");
}

void gameConfigs::jarToast(const std::string& msgg) { jarclass("showUnityMsg", msgg); }

void gameConfigs::jarclass(const std::string& method, const std::string& text) {
  engine::log::info("JarClass Method=" + method + " LogMsg=" + text);
}

// Covers the static state only, since fields of a living component are not touched, and passes the
// reset on to GameConfigs2015.
void gameConfigs::resetStatics() {
  mee = nullptr;
  ForMobile = true;
  LoadedNextScene = false;
  for (auto* list : {&MENUfs, &INGAMEfs, &LEVELCOMPLETEfs, &LEVELFAILfs, &OTHERSfs}) list->clear();
  menuAdClickLink.clear();
  rateText = "Show your love_by rating Mellowmere.";
  isParseActive = ismoreGamesShowing = IsFBLoggedIn = false;
  currentLevelNumberU5 = 0;
  firstTimeAdmob = true;
  newExitObjectU5 = nullptr;
  gamePackageID.clear();
  xmlVersion.clear();
  langXmlVersion.clear();
  LcAdDelay = 1.3f;
  LfAdDelay = 0.7f;
  pluss = 0;
  myEmailJava.clear();
  DownloadXMLEvent.clear();
  GameConfigs2015::resetStatics();
}
