/*
 * Keeps the player's start-up records in preferences and runs the promotion, referrer and e-mail
 * traffic. awake publishes the instance and hooks the sign-in events; start then settles the lives
 * grant, fills in missing defaults and counts the run. What must survive a restart, such as a
 * pending claim or an unsent referrer, lives in preferences rather than in fields. Promotion
 * images load in routines run by the gameConfigs object passed in, and end up in static maps.
 */
#include "services/inhouse/GameConfigs2015.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/WebGet.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/GameEnums.h"
#include "services/inhouse/gameConfigs.h"

using engine::PlayerPrefs;

GameConfigs2015::GameConfigs2015() {
  expose("OnRateClicked", &GameConfigs2015::OnRateClicked);
  expose("myreferrer", &GameConfigs2015::myreferrer);
  expose("OnEmail", &GameConfigs2015::OnEmail);
  expose("loadSnapshotSucceededEvent", &GameConfigs2015::loadSnapshotSucceededEvent);
  expose("loadSnapshotFailedEvent", &GameConfigs2015::loadSnapshotFailedEvent);
  expose("saveSnapshotSucceededEvent", &GameConfigs2015::saveSnapshotSucceededEvent);
  expose("saveSnapshotFailedEvent", &GameConfigs2015::saveSnapshotFailedEvent);
  expose("finishedSharingEvent", &GameConfigs2015::finishedSharingEvent);
}

// isNewUser keeps its initial true for the whole run in which the "newuser" marker is first
// written; a later run finds the marker and sets it to false.
void GameConfigs2015::awake() {
  mee = this;
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
  if (PlayerPrefs::hasKey("newuser"))
    isNewUser = false;
  else
    PlayerPrefs::setString("newuser", "false");
  using engine::platform::GameServices;
  // Hooked before the silent sign-in below, so an answer that comes at once still finds its
  // handlers.
  GameServices::authenticationSucceeded.add(this, &GameConfigs2015::onSignInSucceeded);
  GameServices::signedOut.add(this, &GameConfigs2015::onSignedOut);
  GameServices::authenticationFailed.add(this, &GameConfigs2015::onSignInFailed);
  // A player who signed in on an earlier run is signed in again without a dialog.
  if (PlayerPrefs::hasKey("PGSSignedIn")) GameServices::authenticate(true);
}

void GameConfigs2015::onDestroy() {
  // Cleared only while it still points here, so destroying an older instance leaves a newer one
  // published.
  if (mee.get() == this) mee = nullptr;
  using engine::platform::GameServices;
  GameServices::authenticationSucceeded.removeAll(this);
  GameServices::signedOut.removeAll(this);
  GameServices::authenticationFailed.removeAll(this);
}

// The account text is kept as the marker's value and never logged.
void GameConfigs2015::onSignInSucceeded(const std::string& account) { PlayerPrefs::setString("PGSSignedIn", account); }

void GameConfigs2015::onSignedOut() { PlayerPrefs::deleteKey("PGSSignedIn"); }

// A "PGSSignedIn" marker already stored stays in place, so the next start tries the silent sign-in
// again.
void GameConfigs2015::onSignInFailed(const std::string& reason) {
  engine::log::info("game services sign-in failed: " + reason);
  ShowAchievementsOnSignIn = false;
  ShowLeaderBoardsOnSignIn = false;
}

void GameConfigs2015::start() {
  // Grants written before the grant had a length run for a day.
  if (PlayerPrefs::hasKey("GivenLives") && !PlayerPrefs::hasKey("Limit") &&
      !PlayerPrefs::hasKey("FrostwickCurrentVersion")) {
    // Must come before endGrantIfOver, which reads a missing Limit as 0 and would end such a grant
    // at once. That method removes Limit but not the version key, so the conversion is not
    // repeated.
    PlayerPrefs::setFloat("Limit", 24);
    PlayerPrefs::setFloat("FrostwickCurrentVersion", 2.1f);
  }
  endGrantIfOver();
  if (!PlayerPrefs::hasKey(gameConfigs::NoAdsDone)) PlayerPrefs::setString(gameConfigs::NoAdsDone, "false");
  // Written only where the key is absent, so values from earlier runs are kept.
  for (auto [key, value] : {std::pair{&GameEnums::Distance, 0}, {&GameEnums::Coins, 10}, {&GameEnums::Keys, 3},
                            {&GameEnums::missionsUnlocked, 1}})
    if (!PlayerPrefs::hasKey(*key)) PlayerPrefs::setInt(*key, value);
  PlayerPrefs::setInt("gameOpenCount", PlayerPrefs::getInt("gameOpenCount", 0) + 1);
  PlayerPrefs::save();
}

void GameConfigs2015::endGrantIfOver() {
  if (!PlayerPrefs::hasKey("GivenLives")) return;
  const auto given = engine::platform::WallClock::parseLocalDateText(PlayerPrefs::getString("GivenLives", ""));
  bool over = true;
  if (given) {
    // Whole hours, rounded down. With a Limit of 24, a grant aged 23 h 59 min gives 86340 / 3600 =
    // 23 and goes on; at 24 h, 86400 / 3600 = 24 reaches the limit and both keys are deleted.
    const long long hours = (static_cast<long long>(engine::platform::WallClock::now()) - *given) / 3600;
    over = PlayerPrefs::getFloat("Limit", 0) <= static_cast<float>(hours);
  } else {
    // A grant whose start cannot be read cannot be timed; it ends rather than lasting for ever.
    engine::log::warning("unlimited-lives grant start unreadable; the grant ends");
  }
  if (over) {
    PlayerPrefs::deleteKey("GivenLives");
    PlayerPrefs::deleteKey("Limit");
  }
}

void GameConfigs2015::OnRateClicked(std::string text) {
  if (text == "yes") PlayerPrefs::setString("rated", "true");
}

void GameConfigs2015::loadSnapshotSucceededEvent() { engine::log::info("saved game loaded"); }
void GameConfigs2015::loadSnapshotFailedEvent() { engine::log::info("saved game load failed"); }
void GameConfigs2015::saveSnapshotSucceededEvent() { engine::log::info("saved game written"); }
void GameConfigs2015::saveSnapshotFailedEvent() { engine::log::info("saved game write failed"); }

void GameConfigs2015::finishedSharingEvent(std::string error) {
  if (error.empty()) PlayerPrefs::setInt("gplussharedone", 1);
}

// "sentref" reads as "no" by default, holds the referrer while its upload is unconfirmed, and
// becomes "yes" after a success. Until then a new referrer of at least 3 characters replaces the
// stored one; when the new one is shorter, a stored text of 4 or more characters is sent again.
// That length test keeps the default "no" from being uploaded.
void GameConfigs2015::myreferrer(std::string referrer) {
  if (processingRef) return;
  const std::string sent = PlayerPrefs::getString("sentref", "no");
  if (sent != "yes" && referrer.size() >= 3) {
    // Stored before sending, so a failed upload or a closed game leaves it for a later call.
    PlayerPrefs::setString("sentref", referrer);
    uploadReferrer(referrer);
  } else if (sent != "yes" && sent.size() >= 4) {
    uploadReferrer(sent);  // an earlier upload failed
  }
}

void GameConfigs2015::uploadReferrer(const std::string& referrer) {
  processingRef = true;
  engine::HttpFields query;
  if (const auto at = referrer.find('_'); at != std::string::npos) {
    // "siteA_banner_7" gives download_from "siteA" and d_type "banner"; what follows the second
    // underscore is dropped. Without a second one, find returns npos and substr takes the whole
    // remainder.
    const std::string rest = referrer.substr(at + 1);
    query = {{"download_from", referrer.substr(0, at)},
             {"download_to", gameConfigs::gamePackageID},
             {"d_type", rest.substr(0, rest.find('_'))}};
  } else {
    query = {{"download_from", referrer}, {"download_to", gameConfigs::gamePackageID}};
  }
  engine::Ref<GameConfigs2015> self(this);
  engine::platform::WebGet::send(referrerHost, "/gamedownload/download.php", query,
                                 [self](bool ok, const std::string& error) {
                                   // This object may be gone when the answer comes, but the result
                                   // is recorded in preferences either way.
                                   if (auto* me = self.get()) me->processingRef = false;
                                   if (ok)
                                     PlayerPrefs::setString("sentref", "yes");
                                   else
                                     engine::log::warning("referrer upload failed: " + error);
                                 });
}

void GameConfigs2015::OnEmail(std::string email) {
  if (email == "no") {
    engine::log::info("the player gave no e-mail address");
    return;
  }
  if (const auto xml = email.find(".xml"); xml != std::string::npos) email = email.substr(0, email.find('.'));
  const int gameNo = gameConfigs::mee.get() ? gameConfigs::mee->gameXML_ID : 0;
  const engine::HttpFields fields{{"emailid", email}, {"gameno", std::to_string(gameNo)}};
  if (emailHost.empty()) {
    // No collector: the device's own record keeps the field names only.
    engine::platform::WebGet::send(emailHost, kEmailPath, fields, [](bool ok, const std::string&) {
      if (ok) engine::log::info("e-mail address uploaded");
    });
    return;
  }
  // A personal address travels only encrypted, in the body, never in an address a log or proxy keeps.
  if (!isHttpsUrl(emailHost)) {
    engine::log::warning("e-mail collector address is not https: the address is not sent");
    return;
  }
  engine::WebRequest::postForm(emailHost + kEmailPath, fields, {}, [](engine::WebRequest& r) {
    if (r.succeeded()) engine::log::info("e-mail address uploaded");
  });
}

bool GameConfigs2015::isHttpsUrl(const std::string& url) {
  if (!engine::Http::isWebUrl(url) || url.size() < 8) return false;
  std::string scheme = url.substr(0, 8);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "https://";
}

// For "com.maker.puzzle" the parts are com, maker and puzzle, giving the folder location followed
// by "puzzle.jpg". Further parts are ignored, and no separator is added between location and name.
std::string GameConfigs2015::getPngUrl(const std::string& packageId) {
  std::vector<std::string> parts;
  size_t begin = 0;
  for (size_t at; (at = packageId.find('.', begin)) != std::string::npos; begin = at + 1)
    parts.push_back(packageId.substr(begin, at - begin));
  parts.push_back(packageId.substr(begin));
  // Ids of fewer than three parts have no picture.
  if (parts.size() < 3) return "";
  return MoreGamesPngLocation + parts[2] + ".jpg";
}

// Picture and link lists run in parallel: the same index in both means the same game, so an id
// without a picture still adds an empty text. A document without moregamepngs leaves all four
// lists as they were; one without gamepngs leaves just the free-game lists and the popup levels.
void GameConfigs2015::setMoreGames(const pugi::xml_document& doc, gameConfigs& owner) {
  pugi::xml_node root = doc.child("gameconfigs");
  if (pugi::xml_node free = root.child("DownLoadFreegame")) {
    DownLoadFreegameImg = free.attribute("FreegameImg").value();
    DownLoadFreegameData = free.attribute("FreegameLink").value();
  }
  pugi::xml_node more = root.child("moregamepngs");
  if (!more) return;
  // Read before the loops, since getPngUrl builds each address from it.
  MoreGamesPngLocation = more.attribute("FolderLocation").value();
  allMoregamesImgData.clear();
  allMoregamesLinkData.clear();
  for (pugi::xml_node game : root.children("moregame")) {
    const std::string id = game.attribute("packageID").value();
    allMoregamesImgData.push_back(getPngUrl(id));
    allMoregamesLinkData.push_back(getLinkToUrl(id));
    if (!allMoregamesImgData.back().empty())
      owner.startRoutine(loadPromotionImage(allMoregamesImgData.back(), allMoregamesImgData.back(), &MoreGameImages));
  }
  if (!root.child("gamepngs")) return;
  std::vector<int> levels;
  allFreegamesImgData.clear();
  allFreegamesLinkData.clear();
  for (pugi::xml_node game : root.children("newgame")) {
    levels.push_back(game.attribute("inLevel").as_int());
    const std::string id = game.attribute("packageID").value();
    allFreegamesImgData.push_back(getPngUrl(id));
    allFreegamesLinkData.push_back(id);
    if (!allFreegamesImgData.back().empty())
      owner.startRoutine(loadPromotionImage(allFreegamesImgData.back(), id, &FreeGameImages));
  }
  // Replaces the owner's list as a whole; an entry without inLevel counts as level 0, pugixml's
  // default.
  owner.FreeGamePopupInThisLevels = std::move(levels);
}

// Takes address and key by value because the coroutine goes on after the caller's strings are
// gone. The map must outlive it too, as the static maps passed by setMoreGames do.
engine::Routine GameConfigs2015::loadPromotionImage(std::string address, std::string key,
                                                    std::map<std::string, engine::Picture>* into) {
  // Kept outside the loop: the request outlives each wait of the routine.
  std::shared_ptr<engine::WebRequest> request;
  float delay = 1;
  int attempt = 1;
  for (;;) {
    request = engine::WebRequest::picture(address);
    engine::WebRequest* current = request.get();
    co_await engine::waitWhile([current] { return !current->isDone(); });
    // An answer that is not a picture counts as a failed try.
    if (request->succeeded() && !into->contains(key))
      if (auto picture = engine::Pictures::add(request->bytes())) {
        into->emplace(key, *picture);
        co_return;
      }
    // Another routine with the same key may have stored its picture while this one waited.
    if (into->contains(key)) co_return;
    // A picture over the cap stays over it: trying again would only fetch the same bytes.
    if (request->tooLarge()) {
      engine::log::warning("promotion image refused, larger than its cap: " + address);
      co_return;
    }
    // Leaves before a further wait: six tries have five waits between them, 1 + 2 + 4 + 8 + 16 =
    // 31 seconds besides the downloads.
    if (attempt == kImageAttempts) break;
    ++attempt;
    co_await engine::waitRealtime(delay);
    delay *= 2;
  }
  engine::log::warning("promotion image not downloaded after " + std::to_string(kImageAttempts) + " tries: " + address);
}

// "CClaiming" holds one game, so a second promotion replaces a pending claim, while "newgames"
// grows with each call, for example to "_a.b.c_d.e.f".
void GameConfigs2015::downLoadNewGame() {
  PlayerPrefs::setString("CClaiming", currenGame);
  PlayerPrefs::setString("newgames", PlayerPrefs::getString("newgames", "") + "_" + currenGame);
  gameConfigs::jarToast("Come back and Claim after installed the game");
}

bool GameConfigs2015::cliamNow() {
  // Taken from the preferences, so a claim begun in an earlier run can still be finished.
  currenGame = PlayerPrefs::getString("CClaiming", "");
  if (currenGame.empty() || !gameConfigs::isGameInstalled(currenGame)) {
    gameConfigs::jarToast("Install Game to claim Lives.");
    return false;
  }
  PlayerPrefs::setString("Cdone", PlayerPrefs::getString("CClaiming", ""));
  // Emptied before the event is raised, so a repeated claim finds nothing pending; currenGame
  // still names the game when the listeners are called.
  PlayerPrefs::setString("CClaiming", "");
  ClaimedSuccessEvent.raise();
  gameConfigs::jarToast("Congrats! You have earned 2 FREE Lives!");
  currenGame.clear();
  return true;
}

// Static members outlive the object, so a fresh start within the same process needs this call to
// get back the initial values.
void GameConfigs2015::resetStatics() {
  mee = nullptr;
  isNewUser = true;
  ShowAchievementsOnSignIn = ShowLeaderBoardsOnSignIn = ShowSavedGamessOnSignIn = false;
  TotalLevels = 0;
  UpdateXMLEvent.clear();
  UpdateLangXMLEvent.clear();
  CheckSkipLevelEvent.clear();
  ClaimedSuccessEvent.clear();
  CoinsUpdateEvent.clear();
  GotUnlimitedLives = DiscountPush = false;
  currenGame.clear();
  MoreGamesPngLocation.clear();
  DownLoadFreegameImg.clear();
  DownLoadFreegameData.clear();
  for (auto* list : {&allMoregamesImgData, &allMoregamesLinkData, &allFreegamesImgData, &allFreegamesLinkData})
    list->clear();
  MoreGameImages.clear();
  FreeGameImages.clear();
}
