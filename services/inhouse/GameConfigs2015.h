#pragma once
// The maker's library start-up object: publishes itself, writes the first-start defaults, migrates the
// unlimited-lives grant and ends it when its hours are over, counts game starts, and holds the library's
// static events, the free-game claim and the promotion lists.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Pictures.h"

class gameConfigs;

class GameConfigs2015 : public engine::Component {
 public:
  static inline engine::Ref<GameConfigs2015> mee;
  static inline bool isNewUser = true;
  static inline bool ShowAchievementsOnSignIn = false, ShowLeaderBoardsOnSignIn = false,
                     ShowSavedGamessOnSignIn = false;
  static inline int TotalLevels = 0;
  // Raised while the configuration is parsed when it announces a level-data version other than the stored one.
  static inline engine::Event<> UpdateXMLEvent;
  // Raised while the configuration is parsed when it announces a language-document version other than the
  // stored one (gameConfigs::langXmlVersion holds the announced version).
  static inline engine::Event<> UpdateLangXMLEvent;
  // Raised while the configuration is parsed: the skip-level switch may have changed.
  static inline engine::Event<> CheckSkipLevelEvent;
  static inline engine::Event<> ClaimedSuccessEvent;
  static inline engine::Event<> CoinsUpdateEvent;
  // Set by an opened push: unlimited lives were granted (the menu shows its popup and clears it), and the
  // discount offer is to open on the level map (the map clears it).
  static inline bool GotUnlimitedLives = false;
  static inline bool DiscountPush = false;
  // Package id of the promoted game being claimed.
  static inline std::string currenGame;
  static inline std::string MoreGamesPngLocation;
  static inline std::string DownLoadFreegameImg, DownLoadFreegameData;
  static inline std::vector<std::string> allMoregamesImgData, allMoregamesLinkData;
  static inline std::vector<std::string> allFreegamesImgData, allFreegamesLinkData;
  // Downloaded pictures (each drawn by its sprite): more-games ones by image address, free-game ones by
  // package id.
  static inline std::map<std::string, engine::Picture> MoreGameImages, FreeGameImages;
  // The promoted game's picture for the older free-lives poster; empty until a picture is loaded.
  static inline engine::Picture newGamePic;
  // A failed promotion image is asked for again after 1, 2, 4 ... seconds, at most this many times in all.
  static constexpr int kImageAttempts = 6;

  // ---- settings: the addresses of the referrer counter and the e-mail collector (none: the local stand-in) ----
  std::string referrerHost;
  std::string emailHost;
  // A referrer upload is under way.
  bool processingRef = false;

  GameConfigs2015();
  void awake() override;
  void start() override;
  void onDestroy() override;

  static void SetSkipLevel() { CheckSkipLevelEvent.raise(); }
  void OnRateClicked(std::string text);
  // The install referrer: uploaded once; until an upload succeeds the stored referrer is retried.
  void myreferrer(std::string referrer);
  // The player's address to the e-mail collector: a form POST over https only (no collector: recorded on
  // the device without its value). The address is never written to the log.
  void OnEmail(std::string email);
  static inline const std::string kEmailPath = "/apps/corvane_emailid.php";
  static bool isHttpsUrl(const std::string& url);
  // Answers of the game services' saved games and share dialog, called by name from the platform side.
  // The saved-game answers are only logged; a share that ended without an error is remembered.
  void loadSnapshotSucceededEvent();
  void loadSnapshotFailedEvent();
  void saveSnapshotSucceededEvent();
  void saveSnapshotFailedEvent();
  void finishedSharingEvent(std::string error);
  static std::string getPngUrl(const std::string& packageId);
  static std::string getLinkToUrl(const std::string& packageId) { return "market://details?id=" + packageId; }
  // Reads the promotion lists of the parsed document and starts their image downloads on `owner`.
  static void setMoreGames(const pugi::xml_document& doc, gameConfigs& owner);
  static engine::Routine loadPromotionImage(std::string address, std::string key,
                                            std::map<std::string, engine::Picture>* into);
  static void downLoadNewGame();
  static bool cliamNow();

  static void resetStatics();

 private:
  static void endGrantIfOver();
  // The game-services sign-in hooks: the marker "PGSSignedIn" follows the sign-in state.
  void onSignInSucceeded(const std::string& account);
  void onSignedOut();
  void onSignInFailed(const std::string& reason);
  void uploadReferrer(const std::string& referrer);
};
