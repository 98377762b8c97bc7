#include "board/TeskLevelParserXML.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "board/GameManager.h"
#include "board/LevelReader.h"
#include "board/LevelText.h"
#include "shell/services/GameFlags.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/Download.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "goals/WinningConditions.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/SETTINGUTILS.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
namespace lr = levelReader;

namespace {

std::string levelName(int n) { return "lv" + std::to_string(n); }

// Per-board lists are indexed by board number; a record that missed its reset still must not be written
// out of range.
template <class T>
T& entry(std::vector<T>& list, int index) {
  if (static_cast<int>(list.size()) <= index) list.resize(static_cast<size_t>(index) + 1);
  return list[static_cast<size_t>(index)];
}

std::shared_ptr<const std::string> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream ss;
  ss << in.rdbuf();
  return std::make_shared<const std::string>(std::move(ss).str());
}

// A level and every one of its grids, read and checked.
struct CheckedLevel {
  lr::Level level;
  std::vector<lr::Grid> grids;
};

// Level n of a document with the grids of all its boards; nullopt (the fault filled) when any part does not
// read. `showhelp` stands in for a level without its own.
std::optional<CheckedLevel> readWholeLevel(const pugi::xml_document& doc, int n, int showhelp, lr::Fault& fault) {
  auto level = lr::readLevel(doc, n, fault);
  if (!level) return std::nullopt;
  CheckedLevel out{std::move(*level), {}};
  for (const lr::BoardRef& b : out.level.boards) {
    auto g = lr::readGrid(doc, b.id, out.level.showhelp.value_or(showhelp) != 0, fault);
    if (!g) return std::nullopt;
    out.grids.push_back(std::move(*g));
  }
  return out;
}

// Documents parsed before, by their whole text. Every scene load reads the level document again (the cached
// copy or the built-in one); a text met before is not parsed again. A few texts are kept for the whole run: a
// reset of the statics keeps them, as they hold nothing but what their text says.
class ParsedTexts {
 public:
  // The document of `text`; null, with the parser's result in `result`, when it does not parse. The same
  // string handed again (a resource file that has not changed) is found without comparing its text.
  std::shared_ptr<const pugi::xml_document> parse(const std::shared_ptr<const std::string>& text,
                                                  pugi::xml_parse_result& result) {
    auto same = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.text == text; });
    if (same == kept_.end())
      same = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return *k.text == *text; });
    if (same != kept_.end()) {
      // The most recent last, so the least used goes first.
      std::rotate(same, same + 1, kept_.end());
      result = pugi::xml_parse_result();
      result.status = pugi::status_ok;
      return kept_.back().doc;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    result = doc->load_string(text->c_str());
    if (!result) return nullptr;
    if (kept_.size() >= kKept) kept_.erase(kept_.begin());
    kept_.push_back({text, doc});
    return doc;
  }

 private:
  // The built-in document, the cached copy, and room for a download or two.
  static constexpr size_t kKept = 4;
  struct Kept {
    std::shared_ptr<const std::string> text;
    std::shared_ptr<const pugi::xml_document> doc;
  };
  std::vector<Kept> kept_;
};

ParsedTexts& parsedTexts() {
  static ParsedTexts texts;
  return texts;
}

// Whether the document in use is the cached copy (a download kept), and the built-in copy that stands in
// for its refused levels (read when first needed).
bool documentIsCached = false;
std::shared_ptr<const pugi::xml_document> builtInDoc;

const pugi::xml_document* builtInDocument() {
  if (!builtInDoc)
    if (auto text = engine::Resources::sharedText("chocodata")) {
      pugi::xml_parse_result result;
      builtInDoc = parsedTexts().parse(text, result);
    }
  return builtInDoc.get();
}

void refuse(int n, const lr::Fault& fault) {
  engine::log::warning("level " + std::to_string(n) + " refused: " + fault.text);
}

// The level as it is played: from the document in use, or, when that is the cached copy and refuses it, from
// the built-in document when it has the level. Board currentBoard must be one of the level's.
std::optional<CheckedLevel> readPlayableLevel(int n, lr::Fault& fault) {
  const int showhelp = TeskLevelParserXML::currentLevelVo().showhelp;
  auto level = readWholeLevel(*TeskLevelParserXML::xmlDoc, n, showhelp, fault);
  if (!level && documentIsCached)
    if (const pugi::xml_document* builtIn = builtInDocument()) {
      lr::Fault builtInFault;
      level = readWholeLevel(*builtIn, n, showhelp, builtInFault);
      if (level) {
        refuse(n, fault);
        engine::log::warning("level " + std::to_string(n) + " is played from the built-in level document");
        fault = {};
      }
    }
  if (level && (TeskLevelParserXML::currentBoard < 1 ||
                TeskLevelParserXML::currentBoard > static_cast<int>(level->level.boards.size()))) {
    fault.text = "board " + std::to_string(TeskLevelParserXML::currentBoard) + " does not exist";
    return std::nullopt;
  }
  return level;
}

// Every level a document counts (map levels from 1, daily challenges from 1001) and every other level element
// it holds must read before the document is taken; false, with the first level that does not logged. A count
// beyond the content stops at the first missing level.
bool everyLevelReads(const pugi::xml_document& doc, const char* source) {
  pugi::xml_node totals = lr::firstNode(doc, "choco/totallevels");
  const int count = levelText::parseInt(totals.attribute("count").value()).value_or(0);
  const int challenges = levelText::parseInt(totals.attribute("dccount").value()).value_or(0);
  const auto reads = [&](int n) {
    lr::Fault fault;
    if (readWholeLevel(doc, n, 0, fault)) return true;
    engine::log::warning(std::string("level document from ") + source + " is refused: level " + std::to_string(n) +
                         " does not read: " + fault.text);
    return false;
  };
  for (int n = 1; n <= count; ++n)
    if (!reads(n)) return false;
  for (int k = 1; k <= challenges; ++k)
    if (!reads(1000 + k)) return false;
  for (pugi::xml_node e : doc.child("choco").children()) {
    const std::string name = e.name();
    if (name.rfind("lv", 0) != 0) continue;
    auto n = levelText::parseInt(name.substr(2));
    if (!n || name != levelName(*n)) continue;
    const bool counted = (*n >= 1 && *n <= count) || (*n > 1000 && *n - 1000 <= challenges);
    if (!counted && !reads(*n)) return false;
  }
  return true;
}

// The level fields of the record, in the loader's order.
void applyLevel(int n, const lr::Level& l) {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  vo.levelName = levelName(n);
  vo.activeCandyNums = std::max(3, l.activeObj);
  TeskLevelParserXML::totalBrds = static_cast<int>(l.boards.size());
  if (TeskLevelParserXML::totalBrds > 1) WinningConditions::isMultiBoard = true;
  TeskLevelParserXML::isVetical = 'z';
  vo.myBoardID.assign(l.boards.size() + 1, "");
  for (size_t k = 0; k < l.boards.size(); ++k) vo.myBoardID[k + 1] = l.boards[k].id;

  if (l.scoreKind == lr::Level::ScorePlain) {
    vo.score = l.scoreValue;
    vo.starsScoreNumber = l.scoreValue * 2;
  } else if (l.scoreKind == lr::Level::ScoreStarsOnly) {
    vo.starsScoreNumber = l.scoreValue;
  }
  if (l.moves) vo.moves = *l.moves;
  if (l.timebase) vo.timebase = *l.timebase;
  if (l.showhelp) vo.showhelp = *l.showhelp;
  vo.eliminatePreStartMatch = !l.preMatch || *l.preMatch != 0;
  if (!l.hasMerge)
    vo.mergeCount = 0;
  else if (l.mergeCount)
    vo.mergeCount = *l.mergeCount;
  if (l.charCount) {
    vo.CharCount = *l.charCount;
    if (l.maxChars) vo.MaxCharsOnBoard = *l.maxChars;
    vo.MaxCharsOnBoard = std::max(1, vo.MaxCharsOnBoard);
  } else {
    vo.CharCount = 0;
    vo.MaxCharsOnBoard = 1;
  }
  if (l.collectPowerupTargets) vo.collectPowerupTargets = *l.collectPowerupTargets;
  for (const lr::PowerFall& p : l.powerFalls) {
    (*vo.PowerupFallTarget)[static_cast<size_t>(p.kind)] = p.count;
    // Single precision, cut toward zero, as the level data was tuned with.
    (*vo.PowerupFallPercentage)[static_cast<size_t>(p.kind)] =
        static_cast<int>(static_cast<float>(p.percent) * 0.01f * static_cast<float>(vo.moves));
  }

  vo.HiddenCandiesCount = 0;
  vo.FourCandiesCount = 0;
  vo.IsWordGame = false;
  WinningConditions::givenWord.clear();
  WinningConditions::trimWord.clear();
  if (l.hiddenCandies) vo.HiddenCandiesCount = *l.hiddenCandies;
  if (l.fourCandies) vo.FourCandiesCount = *l.fourCandies;
  if (l.twoCandies) vo.TwoCandiesCount = *l.twoCandies;
  if (l.word) {
    vo.IsWordGame = true;
    WinningConditions::givenWord = *l.word;
    std::string trimmed = *l.word;
    std::erase(trimmed, ' ');
    WinningConditions::trimWord = trimmed;
    vo.HiddenCandiesCount = static_cast<int>(engine::characters(trimmed).size());
  }

  // Extra help on a level failed often enough.
  if (LevelVO::USER_MOTIVATION_CODE.size() > 1 &&
      PlayerPrefs::getInt("LFC" + std::to_string(n), 0) >= LevelVO::USER_MOTI_LEVELFCOUNT &&
      !GameFlags::IsChallengeMode) {
    if (auto p = lr::readPowerFall(LevelVO::USER_MOTI_pFall)) {
      (*vo.PowerupFallTarget)[static_cast<size_t>(p->kind)] = p->count;
      (*vo.PowerupFallPercentage)[static_cast<size_t>(p->kind)] =
          static_cast<int>(std::nearbyint(p->percent * 0.01 * vo.moves));  // halves to even
    }
  }

  const int cb = TeskLevelParserXML::currentBoard;
  const lr::BoardRef& board = l.boards[static_cast<size_t>(cb - 1)];
  if (board.treasures.kind == lr::Treasures::Value) {
    entry(vo.treasuresCount, cb) = board.treasures.count;
    entry(vo.treasuresonStage, cb) = board.treasures.onStage;
  } else if (board.treasures.kind == lr::Treasures::Malformed) {
    engine::log::info("Error in Treasure values should be like 3_1 or 4_2");
  }
  entry(vo.collectTargets, cb) = board.collectTargets;
}

void countGoalPanels(const std::vector<int>& panels) {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const int cb = TeskLevelParserXML::currentBoard;
  for (int code : panels) {
    switch (code) {
      case 2: ++entry(vo.FrozenCount, cb); break;
      case 3: ++entry(vo.lockCount, cb); break;
      case 4: ++entry(vo.rockCount, cb); break;
      case 5: ++entry(vo.ShaddedpanelCount, cb); break;
      case 8: ++vo.BearCount; break;
      case 16: ++entry(vo.ChocolateCount, cb); break;
      // Code 9 inside a row places the first colour blocker as 'a' does, so it counts as one.
      case 9: ++entry(vo.ColorBlockerCount, cb)[0]; break;
      default:
        if (code >= 10 && code <= 15) ++entry(vo.ColorBlockerCount, cb)[static_cast<size_t>(code - 10)];
    }
  }
}

}  // namespace

LevelVO& TeskLevelParserXML::currentLevelVo() {
  static LevelVO record;
  return record;
}

TeskLevelParserXML::TeskLevelParserXML() { expose("hidemsg", &TeskLevelParserXML::hidemsg); }
TeskLevelParserXML::~TeskLevelParserXML() = default;

// ---- the level record ----

bool TeskLevelParserXML::getMyLevelDataByIndex(int levelNumber) {
  if (!xmlDoc) return false;
  lr::Fault fault;
  auto level = readPlayableLevel(levelNumber, fault);
  if (!level) {
    refuse(levelNumber, fault);
    return false;
  }
  applyLevel(levelNumber, level->level);
  return true;
}

SharedBoardCodes TeskLevelParserXML::getMyBoardColumnsData(int levelNumber) {
  isanimalRescueGame = false;
  if (!xmlDoc) return nullptr;
  lr::Fault fault;
  auto level = readPlayableLevel(levelNumber, fault);
  if (!level) {
    if (!fault.unequalRowsBoard.empty()) showMessage("Digits Error in " + fault.unequalRowsBoard);
    refuse(levelNumber, fault);
    return nullptr;
  }
  applyLevel(levelNumber, level->level);

  LevelVO& vo = currentLevelVo();
  const lr::Grid& grid = level->grids[static_cast<size_t>(currentBoard - 1)];
  vo.myBoardGravity = grid.gravity;
  vo.bheight = static_cast<int>(grid.rows.size());
  auto codes = std::make_shared<BoardCodes>();
  for (const lr::Row& row : grid.rows) {
    if (vo.showhelp != 0) pcolors = row.colours;
    if (row.panels.find('5') != std::string::npos) vo.isGlassToBreak = true;
    vo.bwidth = static_cast<int>(row.panels.size());
    std::string panels = row.panels;
    if (panels[0] == '9') {
      panels[0] = '0';
      isanimalRescueGame = true;
    }
    for (size_t i = 0; i < panels.size(); ++i) {
      (*codes)[0].push_back(levelText::codeValue(panels[i]));
      (*codes)[1].push_back(row.strengths[i] - '0');
      (*codes)[2].push_back(levelText::codeValue(row.pieces[i]));
      (*codes)[3].push_back(vo.showhelp != 0 ? row.colours[i] - '0' : 9);
    }
  }
  countGoalPanels((*codes)[0]);
  return codes;
}

void TeskLevelParserXML::ResetAllVals() {
  currentBoard = 1;
  WinningConditions::BoardCount = 0;
  WinningConditions::BoardCount2 = 0;
  WinningConditions::BoardPieceCount = 0;
  WinningConditions::BoardPieceCount2 = 0;
  WinningConditions::count = 0;
  WinningConditions::TotalCollectedTreasures = 0;
  GameManager::moves = 0;
  GameManager::scoreToShow = 0;
  WinningConditions::allowedMoves = 0;
  LevelVO& vo = currentLevelVo();
  for (auto* list : {&vo.FrozenCount, &vo.lockCount, &vo.rockCount, &vo.ShaddedpanelCount, &vo.ChocolateCount})
    list->assign(LevelVO::kBoardSlots, 0);
  WinningConditions::PowerupSpawned = makeSharedInts(15);
  WinningConditions::PowerupSpawnedPercentage = makeSharedInts(15);
  WinningConditions::PowerupSpawnedAlready.assign(15, false);
}

void TeskLevelParserXML::getTotalLevels() {
  if (!xmlDoc) return;
  pugi::xml_node t = lr::firstNode(*xmlDoc, "choco/totallevels");
  if (auto c = levelText::parseInt(t.attribute("count").value())) {
    GameFlags::TotalLevels = *c;
    GameConfigs2015::TotalLevels = *c;
  }
  if (auto d = levelText::parseInt(t.attribute("dccount").value())) GameFlags::TotalChallengeLevels = *d;
}

void TeskLevelParserXML::countLevels() { getTotalLevels(); }

void TeskLevelParserXML::showMessage(const std::string& text) { showMessageOn(mee.get(), text); }

void TeskLevelParserXML::showMessageOn(TeskLevelParserXML* loader, const std::string& text) {
  engine::GameObject* m = engine::GameObject::find("messageTxt");
  if (!m) return;
  if (auto* t = m->getComponent<engine::TextMesh>()) t->text = text;
  if (loader) {
    loader->cancelInvoke("hidemsg");
    loader->invoke("hidemsg", 4.0f);
  }
}

void TeskLevelParserXML::hidemsg() {
  if (engine::GameObject* m = engine::GameObject::find("messageTxt"))
    if (auto* t = m->getComponent<engine::TextMesh>()) t->text.clear();
}

// ---- sources ----

namespace {

// The document of a text that parses and whose totals read; null (logged) otherwise.
std::shared_ptr<const pugi::xml_document> parseDocument(const std::shared_ptr<const std::string>& text,
                                                        const char* source) {
  pugi::xml_parse_result r;
  auto doc = parsedTexts().parse(text, r);
  pugi::xml_node totals = r ? lr::firstNode(*doc, "choco/totallevels") : pugi::xml_node();
  if (!r || !totals || !levelText::parseInt(totals.attribute("count").value())) {
    engine::log::warning(std::string("level document from ") + source + " is not usable: " +
                         (r ? "no readable choco/totallevels" : r.description()));
    return nullptr;
  }
  return doc;
}

}  // namespace

int TeskLevelParserXML::documentLevelCount() {
  const pugi::xml_document* doc = xmlDoc.get();
  std::shared_ptr<const pugi::xml_document> cached;
  if (!doc) {
    std::error_code ec;
    const fs::path cache = StoreManager::APP_PERSISTENT_PATH();
    if (fs::exists(cache, ec))
      if (auto text = readFile(cache)) cached = parseDocument(text, "the cache");
    doc = cached ? cached.get() : builtInDocument();
  }
  if (!doc) return 0;
  auto count = levelText::parseInt(lr::firstNode(*doc, "choco/totallevels").attribute("count").value());
  return count ? *count : 0;
}

void TeskLevelParserXML::useDocument(std::shared_ptr<const pugi::xml_document> doc, bool cached) {
  xmlDoc = std::move(doc);
  documentIsCached = cached;
  xmlReady();
}

bool TeskLevelParserXML::loadDocument(const std::shared_ptr<const std::string>& text, const char* source,
                                      bool cached) {
  auto doc = parseDocument(text, source);
  if (!doc) return false;
  useDocument(std::move(doc), cached);
  return true;
}

void TeskLevelParserXML::loadXmlData() {
  fs::path cache = StoreManager::APP_PERSISTENT_PATH();
  std::error_code ec;
  if (fs::exists(cache, ec))
    if (auto text = readFile(cache); text && loadDocument(text, "the cache", true)) return;
  readLocalData();
}

void TeskLevelParserXML::readLocalData() {
  // This loader clears the message: it may not be published yet (a load from creation).
  showMessageOn(this, "XML from Resources");
  auto text = engine::Resources::sharedText("chocodata");
  if (!text || !loadDocument(text, "the resources", false)) engine::log::error("the built-in level document is missing or broken");
}

void TeskLevelParserXML::xmlReady() {
  GameIsReadyToplay = true;
  countLevels();
}

void TeskLevelParserXML::ReadXML() {
  if (isXMLFromResource) return loadXmlData();
  if (!GameFlags::IsInternetON) {
    engine::log::info("no internet: the level document is not updated");
    return loadXmlData();
  }
  if (DOWNLOAD_XML_URL.empty()) {
    engine::log::info("no level download address is set: the level document is not updated");
    return loadXmlData();
  }
  if (download_) return;  // one download at a time
  // The cached copy stays until a new document has arrived whole and reads; the download goes beside it.
  downloadPath_ = StoreManager::APP_PERSISTENT_PATH() + ".download";
  engine::DownloadOptions options;
  options.maxBytes = kMaxDownloadBytes;
  download_ = engine::Download::start(DOWNLOAD_XML_URL, downloadPath_, options);
  if (download_->isDone() && !download_->succeeded()) {
    engine::log::warning("While downloading xml : " + download_->error());
    download_.reset();
  }
}

void TeskLevelParserXML::update() {
  if (download_ && download_->isDone()) Completed();
}

void TeskLevelParserXML::Completed() {
  auto done = std::move(download_);
  download_.reset();
  std::error_code ec;
  bool stored = false;
  if (done->succeeded()) {
    auto text = readFile(downloadPath_);
    // Taken only whole: one level that does not read refuses the download, and the cached copy and its
    // version stay.
    auto doc = text ? parseDocument(text, "the download") : nullptr;
    if (doc && everyLevelReads(*doc, "the download")) {
      fs::rename(downloadPath_, StoreManager::APP_PERSISTENT_PATH(), ec);
      if (ec) engine::log::warning("cannot keep the downloaded level document: " + ec.message());
      stored = !ec;
      if (stored) useDocument(std::move(doc), true);
    }
  } else {
    engine::log::warning("level document download failed: " + done->error());
  }
  fs::remove(downloadPath_, ec);
  if (!stored) return loadXmlData();
  if (!gameConfigs::xmlVersion.empty()) {
    PlayerPrefs::setString("XMLVersionNew", gameConfigs::xmlVersion);
    PlayerPrefs::save();
  }
}

void TeskLevelParserXML::DownloadedXML() {
  gameConfigs* config = gameConfigs::mee.get();
  if (!config || !config->xmlDoc) return;
  pugi::xml_node skip = lr::firstNode(*config->xmlDoc, "gameconfigs/skip");
  auto value = [&](const char* name) -> std::optional<std::string> {
    std::string v = skip.attribute(name).value();
    if (v.size() > 1) return v;
    return std::nullopt;
  };
  auto levelList = [](const std::string& text) {
    std::vector<int> out;
    for (const std::string& p : levelText::split(text, '_'))
      if (auto v = levelText::parseInt(p)) out.push_back(*v);
    return out;
  };
  if (auto v = value("usermotivation")) {
    LevelVO::USER_MOTIVATION_CODE = *v;
    auto parts = levelText::split(*v, '_');
    if (parts.size() == 2) {
      if (auto c = levelText::parseInt(parts[0])) LevelVO::USER_MOTI_LEVELFCOUNT = *c;
      LevelVO::USER_MOTI_pFall = parts[1];
    }
  }
  if (pugi::xml_attribute g = skip.attribute("playtimegifts"); !g.empty()) {
    GameFlags::totalGiftsString = g.value();
    engine::log::info(std::string("play-time gifts: ") + g.value());
  }
  if (auto v = value("subcribeon")) config->SubscribePopupInThisLevels = levelList(*v);
  if (auto v = value("ratepopup")) config->ratingPopupInThisLevels = levelList(*v);
  if (auto v = value("ratetext")) {
    std::string t = *v;
    std::replace(t.begin(), t.end(), '_', '\n');
    gameConfigs::rateText = t;
  }
  if (auto v = value("noads")) config->RemoveAdsPopupInThisLevels = levelList(*v);
  if (auto v = value("sharelevels")) config->SharePopupInThisLevels = levelList(*v);
}

// ---- the loader object ----

void TeskLevelParserXML::awake() {
  if (DOWNLOAD_XML_URL.empty())
    if (const char* url = std::getenv("MATCH3_LEVELS_URL")) DOWNLOAD_XML_URL = url;
  SETTINGUTILS::GetSaved_SoundStatus();
  SETTINGUTILS::GetSaved_MusicStatus();
  // The hints switch decides whether a level's help popups run: read with the other switches, not only when
  // the older map opens.
  SETTINGUTILS::GetSaved_HintStatus();
  ResetAllVals();
  GameConfigs2015::UpdateXMLEvent.add(this, &TeskLevelParserXML::ReadXML);
  engine::Application::quitting.add("TeskLevelParserXML", [] { engine::Screen::fullScreen = false; });
  loadXmlData();
  StoreManager::SetPrefs();
}

void TeskLevelParserXML::onEnable() {
  gameConfigs::DownloadXMLEvent.add(this, &TeskLevelParserXML::DownloadedXML);
  ResetAllVals();
}

void TeskLevelParserXML::onDisable() { gameConfigs::DownloadXMLEvent.remove(this, &TeskLevelParserXML::DownloadedXML); }

void TeskLevelParserXML::start() {
  mee = this;
  engine::dontDestroyOnLoad(gameObject());
}

void TeskLevelParserXML::onDestroy() {
  GameConfigs2015::UpdateXMLEvent.remove(this, &TeskLevelParserXML::ReadXML);
  engine::Application::quitting.remove("TeskLevelParserXML");
  if (download_) download_->cancel();
  download_.reset();
  if (mee.get() == this) mee = nullptr;
}

void TeskLevelParserXML::resetStatics() {
  mee = nullptr;
  currentLevel = 0;
  currentBoard = 1;
  totalBrds = 1;
  xmlDoc.reset();
  isanimalRescueGame = false;
  isVetical = 'x';
  pcolors.clear();
  Dummies_ShowHelp = true;
  GameIsReadyToplay = false;
  DOWNLOAD_XML_URL.clear();
  documentIsCached = false;
  builtInDoc.reset();
  currentLevelVo() = LevelVO{};
}
