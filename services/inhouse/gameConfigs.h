#pragma once
// The maker's configuration object: reads the configuration document (root "gameconfigs", the built-in
// resource "allcommon") once a run, keeps it for other parts to query, sets the ad pages and pacing, and
// tells the game through static events: the level and language document versions, the skip switch, and
// the parsed document. It then asks for the menu scene named in its settings. Ads and popups build on this.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
struct AsyncOperation;
}

class gameConfigs : public engine::Component {
 public:
  static inline engine::Ref<gameConfigs> mee;
  static inline bool ForMobile = true;
  // The menu scene has been asked for; once a run.
  static inline bool LoadedNextScene = false;
  // Action lists of the five pages.
  static inline std::vector<std::string> MENUfs, INGAMEfs, LEVELCOMPLETEfs, LEVELFAILfs, OTHERSfs;
  static inline const std::string MENU_page = "menupage";
  static inline const std::string INGAME_page = "ingamepage";
  static inline const std::string LEVELCOMPLETE_page = "levelcompletpage";
  static inline const std::string LEVELFAIL_page = "levelfailpage";
  static inline const std::string OTHER_page = "otherspage";
  static inline const std::string ACTION_Admob = "Actionadmob";
  static inline const std::string ACTION_Chart = "Actionchartboost";
  static inline std::string menuAdClickLink;
  static inline const std::string NoAdsDone = "noadsdata";
  static inline std::string rateText = "Show your love_by rating Mellowmere.";
  static inline bool isParseActive = false;
  static inline bool ismoreGamesShowing = false;
  static inline bool IsFBLoggedIn = false;
  // The level number of the last page run, whatever the page.
  static inline int currentLevelNumberU5 = 0;
  static inline std::string gamePackageID;
  // The level document version the document announces; the level loader stores it once its download is in.
  static inline std::string xmlVersion;
  // The language document version the document announces; the language service stores it once its download
  // is in, so a failed download is tried again at the next start.
  static inline std::string langXmlVersion;
  static inline float LcAdDelay = 1.3f;
  static inline float LfAdDelay = 0.7f;
  static inline float pluss = 0;
  static inline std::string myEmailJava;
  // The first paced interstitial of a run has not been asked for yet.
  static inline bool firstTimeAdmob = true;
  // The exit popup's object, set by the main menu when it is made.
  static inline engine::Ref<engine::GameObject> newExitObjectU5;
  // The update popup of the menu shown last (each menu hands in its own); nothing opens it.
  engine::Ref<engine::GameObject> updatePopup;
  // Raised at the end of every accepted parse of the configuration document.
  static inline engine::Event<> DownloadXMLEvent;

  // ---- settings (scene values) ----
  std::string xmlNameInResouse = "allcommon";
  int gameXML_ID = 0;  // 0 means 1
  // A testing build shows every ad and the "Check: " toasts; release builds are not testing builds.
#ifdef NDEBUG
  bool testingBuild = false;
#else
  bool testingBuild = true;
#endif
  bool needMenuAd = false;
  int AdmobTimer = 90;
  std::string gameName = "yourgamename";
  std::string adMobID = "admobid";
  // The scene asked for once the document is read, and the seconds before it is asked for; the loading
  // screen's settings take their place when the scene has one (as does its isPortraitGame).
  std::string menuLevelName = "EnterUrMenupageName";
  float menuLevelLoadTime = 1;
  bool isPortraitGame = false;
  // The loading spinner (a persistent object answering "showme" and "hideme").
  engine::Ref<engine::GameObject> AsyncLoaderObj;
  // The web analytics tracking key; never logged.
  std::string analyticsKey;
  // The web analytics collection address; none: the hits stay in a file in the data folder.
  std::string analyticsServer;
  // The video ad service's game id.
  std::string videoAdGameID;

  // ---- filled by the parse ----
  std::unique_ptr<pugi::xml_document> xmlDoc;
  std::optional<std::string> textAsset;
  std::string menuAdImgPath;
  int requestAt = 75;
  float adshowenAt = -90;
  bool needAdRotation = false;
  // The kind the rotation uses next: 1 the paced kind, 2 the unpaced kind.
  int nextRotAdIs = 1;
  std::vector<int> ratingPopupInThisLevels{1, 7, 13, 27, 39, 45, 63};
  std::vector<int> RemoveAdsPopupInThisLevels;
  std::vector<int> SubscribePopupInThisLevels;
  std::vector<int> SharePopupInThisLevels;
  std::optional<std::vector<int>> FreeGamePopupInThisLevels;
  // The menu scene's load once asked for.
  std::shared_ptr<engine::AsyncOperation> menuLoad;

  gameConfigs();
  void awake() override;
  void start() override;
  void onDestroy() override;

  // Checks a document text and, when it is a complete configuration document, applies it; a document that
  // is not (unreadable, a required element or attribute missing, a malformed number or level list) is
  // logged and changes nothing, so the document read before stays in force.
  bool xmlparseNSetData(const std::string& text);
  // Parses the loaded built-in resource when it holds more than two characters. The menu is asked for
  // whatever the outcome, so a missing or broken document never leaves the game on this scene.
  void forlocalXML();
  // Asks for the menu scene once a run.
  void loadmenusomedelay();
  engine::Routine loadNextSceneForceFully(float seconds);

  // A page of the game opened at a level: records the level, keeps the level's failure count ("LFC" + level:
  // one more on the fail page, 0 on the complete page) and announces the page on this object.
  void runActions(const std::string& page, int levelNumber);
  // Runs one page's actions in order: the paced kind under its timer (or its rotation turn), the unpaced
  // kind at once; both only while ads are allowed.
  void loadActions(const std::vector<std::string>& actions);
  // The gate of the paced kind.
  void showAbMobAdFinal5();
  void nextRequest();
  void loadAdmobForMenu();
  // Shows the exit popup, or hides it when shown (the back key on the menu).
  void forRateCheck();
  // No ads removed ("noadsdata" is not "true"), or a test build.
  bool adsAllowed() const;
  // Shows the spinner while a scene loads; it is hidden whenever a scene has loaded.
  void showAsyncLoader();
  // The one short-message operation: this edition has no native toast, so it is logged.
  static void jarToast(const std::string& msgg);
  // The native call behind the short message and the shares: logged, as this edition has no native side.
  static void jarclass(const std::string& method, const std::string& text);
  static bool isGameInstalled(const std::string&) { return false; }
  static void shareWhatsapp(const std::string& msg) { jarclass("shareWhatsapp", msg); }
  static void shareTwitter(const std::string& msg) { jarclass("shareTwitter", msg); }
  static void shareFBMessenger(const std::string& msg) { jarclass("shareFBMessenger", msg); }
  // Whether the library knows the player's address (it is then in myEmailJava).
  static bool subscribeCheck() { return true; }
  // Subscribes an address: one of fewer than 5 characters is refused with a toast; a confirmed one is
  // acknowledged and handed to the e-mail collector.
  static void subscribeMeNow(const std::string& myEmailText, bool Conformation);
  static void sendGmailFeebBack(const std::string&, const std::string&) {}
  // The store-click report of a promoted package (`typee` says where it was clicked): a frame later the
  // package's store page opens. An empty package opens nothing.
  void clickstorePHP(const std::string& to, const std::string& typee);
  engine::Routine clickstore(std::string to, std::string typee);
  // The first-install report: waits a frame and ends.
  engine::Routine installstore();
  static void moreGames() { engine::log::info("moreGames"); }
  static void Log(const std::string& text) { engine::log::info(text); }
  // A build configuration problem: always a log warning, and a "Check: " toast in testing builds only.
  void configCheck(const std::string& toast) const;
  // The preference key of a level's failure count.
  static std::string failCountKey(int levelNumber) { return "LFC" + std::to_string(levelNumber); }

  // Why a text is not a complete configuration document for this game; empty when it is.
  std::string invalidReason(const pugi::xml_document& doc) const;
  // "5_12_30" into its levels; nullopt when a part is not a whole number.
  static std::optional<std::vector<int>> levelList(const std::string& text);
  // The pages named by a string of page digits ('1'..'5'), with 'r' noted in rotation.
  static std::vector<std::vector<std::string>*> pagesOf(const std::string& digits, bool& rotation);

  static void resetStatics();

 private:
  engine::Routine startUp();
  void apply(std::unique_ptr<pugi::xml_document> doc);
  void applyPacing(pugi::xml_node game);
  void applyPages(const std::string& b, const std::string& c);
  void scheduleMenu();
  int gameNumber() const { return gameXML_ID == 0 ? 1 : gameXML_ID; }
  // The element of this game: "g" and its number.
  std::string gameElement() const;
  std::string menuScene() const;
  float menuDelay() const;
  bool portraitGame() const;
  static inline const std::string spinnerKey = "gameConfigs spinner";
};
