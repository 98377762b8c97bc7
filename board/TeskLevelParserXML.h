#pragma once
// The level loader: one object that lives across scene loads, holds the level document (cached copy,
// built-in copy, or a new download when the configuration announces a new version) and turns one level
// and board of it into the level record and the board's four code lists.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "board/BoardCodes.h"
#include "board/LevelVO.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/services/GameFlags.h"

namespace engine {
class Download;
}

class TeskLevelParserXML : public engine::Component {
 public:
  TeskLevelParserXML();
  ~TeskLevelParserXML() override;

  static inline engine::Ref<TeskLevelParserXML> mee;
  static inline int& currentLevel = GameFlags::currentLevel;
  static inline int currentBoard = 1;
  static inline int totalBrds = 1;
  // Shared: a document parsed once serves every load of the same text.
  static inline std::shared_ptr<const pugi::xml_document> xmlDoc;
  static inline bool isanimalRescueGame = false;
  static inline char isVetical = 'x';
  static inline std::string pcolors;
  static inline bool Dummies_ShowHelp = true;
  static inline bool GameIsReadyToplay = false;
  // Where a new level document is downloaded from: $MATCH3_LEVELS_URL; empty means never download.
  static inline std::string DOWNLOAD_XML_URL;
  // Largest level document taken from a download.
  static inline int64_t kMaxDownloadBytes = 8 * 1024 * 1024;
  static LevelVO& currentLevelVo();

  // Scene setting: never download; use the cached or built-in document.
  bool isXMLFromResource = false;

  // Loads level N and board currentBoard; null when no document is loaded or the level is refused.
  static SharedBoardCodes getMyBoardColumnsData(int levelNumber);
  // Fills the record's level fields; false (record untouched) when the level is refused.
  static bool getMyLevelDataByIndex(int levelNumber);
  static void ResetAllVals();
  static void getTotalLevels();
  // The level count of the document in use; before one is loaded (on the menus), of the one the map will load.
  static int documentLevelCount();
  static void countLevels();
  static void showMessage(const std::string& text);

  void loadXmlData();
  void readLocalData();
  void xmlReady();
  void ReadXML();
  void DownloadedXML();
  bool downloading() const { return download_ != nullptr; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Back to the state of a fresh run (tests).
  static void resetStatics();

 private:
  void hidemsg();
  // Shows the message and lets `loader` (when there is one) clear it 4 s later.
  static void showMessageOn(TeskLevelParserXML* loader, const std::string& text);
  void Completed();
  // `cached`: the document is the cached copy; a level it refuses is played from the built-in one.
  bool loadDocument(const std::shared_ptr<const std::string>& text, const char* source, bool cached);
  void useDocument(std::shared_ptr<const pugi::xml_document> doc, bool cached);

  std::shared_ptr<engine::Download> download_;
  std::string downloadPath_;
};
