// The language service: the table read from its resource, lookups by key in the selected language and in
// English, the start language and the change event.
#include "shell/services/languageSetup.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Log.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "social/FBMainMenu.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/services/LanguageTable.h"
#include "shell/services/ReadTextDoc.h"
#include "shell/languagePanel.h"
#include "shell/services/setLanguageImg.h"
#include "shell/services/setLanguageText.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

// Cells are separated by tabs; the first row names the languages and the first cell of each later
// row is the key. Three rows are there for their edge cases: a key with a capital letter, a row
// with no cell past English, and an empty line.
const char* kTable =
    "key\tEnglish\tChinese\tFrench\n"
    "moves\tMoves\t步数\tCoups\n"
    "omdesc\tGet 5 moves_and play on\t获得5步_继续\tCinq coups_de plus\n"
    "Capital\tnever found\t找不到\tjamais\n"
    "short\tonly english\n"
    "\n";

// The counter shows how often the service announced a change of texts. Its handler holds a pointer
// to the fixture, so it is valid only while the test runs. The language preference has to be
// stored before make is called, because feeding the table selects the start language.
struct LanguageTest : ::testing::Test {
  harness::Harness h;
  languageSetup* lang = nullptr;
  int changes = 0;

  void SetUp() override {
    languageSetup::resetStatics();
    languageSetup::languageSetupEvent.add("count", [this] { ++changes; });
  }
  void TearDown() override { languageSetup::resetStatics(); }
  // A service on an object of its own, fed with the table above.
  void make(const std::string& table = kTable) {
    lang = engine::GameObject::create("lang")->addComponent<languageSetup>();
    // Zeroed after the object is created and before the table is fed, so the count covers only
    // what the table itself raises.
    changes = 0;
    lang->ExecuteText(table);
  }
};

// getNsetText lowers the key, looks it up and then replaces underscores: OmDesc becomes omdesc,
// whose cell gives two lines. A miss returns the key as the caller spelled it. getTxtFromXml does
// none of this and gives an empty string on a miss, which lets a caller tell a missing text from a
// found one.
TEST_F(LanguageTest, LookupsLowerTheKeyAndTurnUnderscoresIntoLineBreaks) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "english");
  make();
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"moves", "Moves"},
      {"MOVES", "Moves"},
      {"OmDesc", "Get 5 moves\nand play on"},
      {"capital", "capital"},  // keys in the table are written in lower case; this one is not
      {"Capital", "Capital"},  // a missing key shows as itself
      {"nosuchkey", "nosuchkey"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(lang->getNsetText(c.key), c.text) << c.key;
  EXPECT_EQ(lang->getTxtFromXml("omdesc"), "Get 5 moves_and play on") << "the raw cell";
  EXPECT_EQ(lang->getTxtFromXml("Capital"), "never found") << "raw lookups match exactly";
  EXPECT_EQ(lang->getTxtFromXml("MOVES"), "");
}

TEST_F(LanguageTest, TheStartLanguageIsChineseUnlessThePlayerPickedOne) {
  make();
  EXPECT_EQ(lang->localLanguage, "chinese");
  EXPECT_EQ(PlayerPrefs::getString(languageSetup::kLanguagePref), "chinese") << "the default is stored";
  // Columns are counted from the key column at 0, so English is 1, Chinese 2 and French 3. The
  // list of languages checked below leaves the key column out and is therefore one shorter.
  EXPECT_EQ(lang->selectedLanguageIndex, 2);
  EXPECT_EQ(lang->getNsetText("omdesc"), "获得5步\n继续");
  EXPECT_EQ(lang->getEnglishTxtFromXml("moves"), "Moves") << "English is kept beside";
  EXPECT_EQ(lang->languagesList, (std::vector<std::string>{"english", "chinese", "french"}));
  // Leaves the service made next as the only active one.
  lang->gameObject()->setActive(false);
  // The capital letter is deliberate input: names are lowered before they are compared with the
  // header.
  PlayerPrefs::setString(languageSetup::kLanguagePref, "French");
  make();
  EXPECT_EQ(lang->localLanguage, "french");
  EXPECT_EQ(lang->getNsetText("moves"), "Coups");
}

// Two fields keep the column. The index is the result of the last search and becomes -1 for an
// unknown name; selectedLanguageIndex is the last column whose texts were applied and stays at 2.
// The event follows applied texts only, so listeners are not told about a language that changed
// nothing.
TEST_F(LanguageTest, AnUnknownLanguageKeepsTheTableAndRaisesNoEvent) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "english");
  make();
  EXPECT_EQ(changes, 1) << "the table was applied";
  lang->setLanguage("Chinese");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(lang->getNsetText("moves"), "步数");
  lang->setLanguage("Klingon");
  EXPECT_EQ(changes, 2) << "no event";
  EXPECT_EQ(lang->localLanguage, "klingon") << "the name is kept all the same";
  EXPECT_EQ(lang->index, -1);
  EXPECT_EQ(lang->selectedLanguageIndex, 2);
  EXPECT_EQ(lang->getNsetText("moves"), "步数") << "the table stays";
}

// The row for this key has cells 0 and 1 only, while Chinese is column 2. The key is left out of
// the selected texts, so getNsetText shows the key itself and does not fall back to the English
// cell. The English texts are filled separately and still have it.
TEST_F(LanguageTest, RowsWithoutACellForTheLanguageAreSkipped) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "chinese");
  make();
  EXPECT_EQ(lang->getTxtFromXml("short"), "");
  EXPECT_EQ(lang->getNsetText("short"), "short");
  EXPECT_EQ(lang->getEnglishTxtFromXml("short"), "only english");
}

// The stored language is in no column, and after the reset there are no earlier texts to keep. The
// selected texts stay empty and no event is raised, yet the English ones are filled from the same
// table.
TEST_F(LanguageTest, BeforeAnyTableIsBuiltEveryLookupIsEmpty) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "klingon");
  make();
  EXPECT_EQ(lang->getTxtFromXml("moves"), "");
  EXPECT_EQ(lang->getNsetText("moves"), "moves");
  EXPECT_EQ(lang->getEnglishTxtFromXml("moves"), "Moves");
  EXPECT_EQ(changes, 0);
}

// The texts are those of the table text last read: a changed table (here of the same length) gives its own
// texts, on the same service as on a new one after a reset, and an earlier table read again gives its texts
// again, in the selected language and in English.
TEST_F(LanguageTest, AChangedTableGivesItsOwnTextsAndAnEarlierOneItsTextsAgain) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "french");
  std::string changed = kTable;
  // Both replacements have five letters like the words they replace, so the changed text has the
  // same length as the original and a length comparison could not tell the two apart. The search
  // for Moves is case-sensitive, so it hits the English cell and leaves the key moves alone.
  changed.replace(changed.find("Coups"), 5, "Pions");
  changed.replace(changed.find("Moves"), 5, "Turns");
  // A null table stands for the original text. The order goes back and forth between the two
  // tables, with and without a reset, so texts left over from the step before would show.
  const struct {
    const std::string* table;
    bool reset;
    const char* french;
    const char* english;
  } steps[] = {{&changed, false, "Pions", "Turns"}, {&changed, true, "Pions", "Turns"},
               {nullptr, false, "Coups", "Moves"},  {&changed, false, "Pions", "Turns"},
               {nullptr, true, "Coups", "Moves"}};
  const std::string original = kTable;
  for (const auto& step : steps) {
    const std::string& table = step.table ? *step.table : original;
    SCOPED_TRACE(step.french + std::string(step.reset ? " after a reset" : ""));
    // The first step asks for no reset but has no service yet, so it also takes this branch.
    if (step.reset || !lang) {
      languageSetup::resetStatics();
      make(table);
    } else {
      lang->ExecuteText(table);
    }
    EXPECT_EQ(lang->getNsetText("moves"), step.french);
    EXPECT_EQ(lang->getEnglishTxtFromXml("moves"), step.english);
    // No table is fed here, so the other column has to come from the text last read.
    lang->setLanguage("english");
    EXPECT_EQ(lang->getNsetText("moves"), step.english) << "another column of the same table";
    // Back to French, the language in which the next step expects its table to be applied.
    lang->setLanguage("french");
  }
}

// Rows are split at the line feed alone, so a carriage return stays in the last cell of its row.
// The header's last name becomes chinese plus that character and matches no lookup. English is a
// middle column and is not affected.
TEST_F(LanguageTest, CellsAreTakenAsTheyStand) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "english");
  make("key\tenglish\tchinese\r\nmoves\t Moves \tx\r\n");
  EXPECT_EQ(lang->getNsetText("moves"), " Moves ") << "no trimming";
  EXPECT_EQ(lang->getTxtFromXml("moves"), " Moves ");
  lang->setLanguage("chinese");
  EXPECT_EQ(lang->index, -1) << "the header's last cell keeps its carriage return";
}

// A kept text's reading is its own: tables read from other texts in between do not stand in for it.
TEST(LanguageTableTest, AKeptTextKeepsItsOwnReadingWhileOthersAreRead) {
  // The string is shared, so a second call with the same pointer can be recognised and gets back
  // the very same reading.
  auto kept = std::make_shared<const std::string>("key\tenglish\r\nmoves\tMoves\r\n");
  auto first = languageTable::parsed(kept);
  ASSERT_TRUE(first);
  EXPECT_EQ(languageTable::parsed(kept), first) << "the same string is not read again";
  auto other = languageTable::parsed(std::string("key\tchinese\r\nmoves\tx\r\n"));
  EXPECT_NE(other, first);
  // Only the contents are compared this time: after another text has been read, the result may be
  // a new object, but it must not be the reading of the other table.
  auto again = languageTable::parsed(kept);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text(), *kept);
  EXPECT_EQ(again->languages(), first->languages());
}

TEST_F(LanguageTest, TheServiceReadsTheBuiltInTableWithEveryKeyTheGameAsks) {
  ASSERT_TRUE(engine::Resources::exists(languageSetup::kTableResource));
  languageSetup* service = languageSetup::ensure();
  // A frame is run first, since the static reference to the service is checked only after the
  // object has had its turn.
  h.frames(1);
  ASSERT_EQ(languageSetup::langObj.get(), service);
  EXPECT_EQ(languageSetup::ensure(), service) << "one service";
  const char* keys[] = {"lvl",        "reachscr",   "clctObj",    "full",       "omoves",     "omdesc",
                        "otime",      "otdesc",     "gmboo1",     "gmboo2",     "gmboo3",     "gmboo4",
                        "gmboo5",     "gmboodesc1", "gmboodesc2", "gmboodesc3", "gmboodesc4", "gmboodesc5",
                        "boo1",       "boo2",       "boo3",       "boodesc2",   "boodesc3",   "unlckLvl",
                        "time",       "moves",      "score",      "in",         "sec",        "and",
                        "ratedesc",   "sbHead",     "sbHead2",    "submit",
                        // the scenes' own texts
                        "continue", "store", "levelcomplete", "levelfailed", "map", "replay", "loading", "tip1",
                        "tip2", "tip3", "tip4", "tip5", "help0", "help1", "help2", "play", "exitq", "quit",
                        "feedback"};
  for (const char* language : {"english", "chinese"}) {
    service->setLanguage(language);
    // The raw lookup is used because it returns an empty string for a missing key, where
    // getNsetText would return the key. As it matches exactly, the keys are lowered first, for
    // example unlckLvl to unlcklvl.
    for (const char* key : keys)
      EXPECT_FALSE(service->getTxtFromXml(languageSetup::lowerCased(key)).empty()) << language << " " << key;
  }
  // The selected language is Chinese by now, so this also shows that the English texts stay beside
  // it.
  EXPECT_EQ(service->getEnglishTxtFromXml("moves"), "Moves");
}

TEST_F(LanguageTest, TheServiceOutlivesItsScene) {
  languageSetup* service = languageSetup::ensure();
  h.frames(1);
  // The new scene builds nothing, so the service found after the load can only be the one carried
  // over.
  h.engine().registerScene("Other", [] {});
  h.engine().loadScene("Other");
  h.frames(2);
  EXPECT_EQ(languageSetup::langObj.get(), service);
  EXPECT_FALSE(service->getNsetText("moves").empty());
}

TEST_F(LanguageTest, AMissingKeyIsLoggedOnce) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "english");
  make();
  // The capture starts after the table was read, so only lines caused by the lookups are searched.
  engine::log::startCapture();
  EXPECT_EQ(lang->getNsetText("NoSuchKey"), "NoSuchKey");
  // Both spellings lower to the same key, so the second miss adds no line. The search below looks
  // for the lowered form.
  EXPECT_EQ(lang->getNsetText("nosuchkey"), "nosuchkey");
  auto lines = engine::log::stopCapture();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("nosuchkey") != std::string::npos; }), 1);
}

// The size is the full size times the English length over the selected length, less 2, in whole
// numbers. Columns past 5 lose one more, and the result is never below 1. A text no longer than
// the English loses only the column's point (40 becomes 39 in column 6). No value means that the
// label keeps its size, as it does when the full size is zero or negative.
TEST(LabelFitting, ALongerTextGetsASmallerFont) {
  const struct {
    int full;
    size_t selected, english;
    int column;
    std::optional<int> size;
  } cases[] = {
      {40, 10, 4, 2, 14}, {40, 10, 4, 6, 13},  // 40 x 4 / 10 - 2, one less past column 5
      {40, 4, 4, 6, 39},  {40, 3, 10, 2, std::nullopt},
      {40, 5, 0, 2, 1},   // no English text: the smallest size, never negative
      {0, 10, 4, 2, std::nullopt}, {-3, 10, 4, 6, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.full << " " << c.selected << "/" << c.english << " col " << c.column);
    EXPECT_EQ(setLanguageText::fittedSize(c.full, c.selected, c.english, c.column), c.size);
  }
  EXPECT_EQ(setLanguageText::characters("步数"), 2u) << "characters, not bytes";
  EXPECT_EQ(setLanguageText::characters("Moves"), 5u);
}

TEST_F(LanguageTest, LabelsAndPicturesFollowTheLanguage) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "english");
  // The Chinese cell for omdesc is twenty characters long against ten in English, enough to make
  // the font shrink.
  make("key\tenglish\tchinese\nmoves\tMoves\t步数\nomdesc\tGet 5_more\t再来五步，继续游戏吧再来五步，继续游戏吧\n");
  auto* a = engine::GameObject::create("moves");
  auto* text = a->addComponent<engine::Text>();
  // No key is set on this label, so it takes its object's name, moves, as the key.
  auto* label = a->addComponent<setLanguageText>();
  label->isButton = true;
  auto* b = engine::GameObject::create("b");
  auto* mesh = b->addComponent<engine::TextMesh>();
  auto* fitted = b->addComponent<setLanguageText>();
  fitted->txtAttribute = "OmDesc";
  // This is the size that the fitting starts from, not the size the mesh has. In English nothing
  // needs fitting, so the mesh keeps its own 0 until Chinese is selected.
  fitted->txtFontSize = 40;
  auto* pic = engine::GameObject::create("playBtn");
  pic->addComponent<engine::SpriteRenderer>();
  pic->addComponent<setLanguageImg>();
  h.frames(1);
  EXPECT_EQ(text->text, "Moves");
  EXPECT_EQ(text->fontStyle, engine::FontStyle::Bold) << "a button in column 1";
  EXPECT_EQ(mesh->text, "Get 5\nmore");
  EXPECT_EQ(mesh->fontSize, 0) << "no shorter than English: the size stays";
  // A picture is looked up under the language's name followed by the object's name.
  EXPECT_EQ(pic->getComponent<engine::SpriteRenderer>()->sprite, "english/playBtn");
  // No frame is run before the checks, so the labels must change within the call, through the
  // change event.
  lang->setLanguage("chinese");
  EXPECT_EQ(text->text, "步数");
  EXPECT_EQ(text->fontStyle, engine::FontStyle::Normal);
  EXPECT_EQ(mesh->text, "再来五步，继续游戏吧再来五步，继续游戏吧");
  EXPECT_EQ(mesh->fontSize, 18) << "40 x 10 / 20 - 2: twenty characters where English has ten";
  // Disabling cuts the label off from the change event; enabling it makes it read the current
  // language, so a switch made in between is not lost.
  b->setActive(false);
  lang->setLanguage("english");
  EXPECT_EQ(mesh->text, "再来五步，继续游戏吧再来五步，继续游戏吧") << "a disabled label does not follow";
  b->setActive(true);
  EXPECT_EQ(mesh->text, "Get 5\nmore") << "it refreshes when enabled";
}

// The drop-down lists every language, picks one, and the pick is the start language of the next run.
TEST_F(LanguageTest, TheDropDownPicksALanguageThatSurvivesARestart) {
  make();
  h.engine().beginBuild();  // as a scene is built: the fields are set before anything wakes
  // The order of the children matters: child 0 carries the label and child 1 is the tick mark that
  // the checks below reach by its number.
  auto entry = [](const std::string& name) {
    auto* e = engine::GameObject::create(name);
    e->addComponent<engine::Button>();
    auto* label = engine::GameObject::create("label");
    label->addComponent<engine::Text>();
    label->transform()->setParent(e->transform(), false);
    engine::GameObject::create("mark")->transform()->setParent(e->transform(), false);
    return e;
  };
  engine::GameObject* main = entry("current");
  engine::GameObject* tmpl = entry("template");
  // The template is inactive so that it does not show as an entry of its own.
  tmpl->setActive(false);
  auto* panelObj = engine::GameObject::create("panel");
  auto* panel = panelObj->addComponent<languagePanel>();
  panel->mainLanguage = main;
  panel->languageObj = tmpl;
  panel->langParentObj = panelObj;
  // Each entry opens one step further down, starting one step below the current language: the
  // third one lies at 3 x -50 = -150.
  panel->diffY = -50;
  h.engine().endBuild();
  h.frames(1);
  ASSERT_EQ(panel->languageList.size(), 3u);
  EXPECT_EQ(languagePanel::labelOf(main), "chinese");
  EXPECT_EQ(panel->languageList[2]->name, "french");
  // The stored default is Chinese, which is entry 1 because the list starts with English at 0.
  EXPECT_TRUE(panel->languageList[1]->transform()->getChild(1)->gameObject()->activeSelf()) << "ticked";
  main->getComponent<engine::Button>()->press();
  // The list slides open and shut over time; the positions and the open flag are checked after 0.6
  // s.
  h.advance(0.6);
  EXPECT_TRUE(panel->langListOpen);
  EXPECT_NEAR(panel->languageList[2]->transform()->localPosition().y, -150, 1e-3);
  panel->languageList[0]->getComponent<engine::Button>()->press();
  h.advance(0.6);
  EXPECT_FALSE(panel->langListOpen);
  EXPECT_EQ(languagePanel::labelOf(main), "english");
  EXPECT_EQ(lang->getNsetText("moves"), "Moves");
  EXPECT_FALSE(panel->languageList[1]->transform()->getChild(1)->gameObject()->activeSelf());
  // The next start, from the store on disk.
  PlayerPrefs::close();
  // Closing and opening the store again forces the pick to come from disk and not from memory.
  PlayerPrefs::open(h.dataFolder());
  lang->gameObject()->setActive(false);
  make();
  EXPECT_EQ(lang->localLanguage, "english");
}

// A new language version: the document is fetched only from the set address and while online; the
// version counts as current only once the document is in, so a failed fetch is tried at the next start.
TEST_F(LanguageTest, ANewLanguageVersionIsStoredOnlyWhenItsDocumentArrived) {
  httplib::Server server;
  server.Get("/good", [](const httplib::Request&, httplib::Response& r) { r.set_content("<languages/>", "text/xml"); });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
  // The system picks a free port, so the test cannot collide with another server. The wait below
  // keeps the first request from going out before the server's thread listens.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The address is a static that other tests share, so it is put back at the end.
  const std::string saved = languageSetup::DOWNLOAD_XML_URL;
  // Online, whatever a scene built by an earlier test left (the social layer starts offline).
  FBMainMenu::IsInternetON = true;
  languageSetup* service = languageSetup::ensure();
  h.frames(1);
  gameConfigs::langXmlVersion = "5";
  // The failing address comes first. After a good fetch the stored version and document would
  // still be there and would hide what a failed one leaves behind.
  for (const char* path : {"/missing", "/good"}) {
    SCOPED_TRACE(path);
    languageSetup::DOWNLOAD_XML_URL = "http://127.0.0.1:" + std::to_string(port) + path;
    GameConfigs2015::UpdateLangXMLEvent.raise();
    // The request starts within the event itself, before any frame has run.
    EXPECT_TRUE(service->downloading());
    // Waits up to 2000 x 5 ms, about 10 s. The sleep gives the server's thread real time, and the
    // frame lets the engine take in the answer.
    for (int i = 0; i < 2000 && service->downloading(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      h.frames(1);
    }
    ASSERT_FALSE(service->downloading());
    const bool good = std::string(path) == "/good";
    EXPECT_EQ(engine::PlayerPrefs::getString("langXmlVersion"), good ? "5" : "");
    EXPECT_EQ(std::filesystem::exists(StoreManager::APP_PERSISTENT_PATH_LANG()), good);
    EXPECT_FALSE(service->getTxtFromXml("moves").empty()) << "the built-in table is read again";
  }
  FBMainMenu::IsInternetON = false;
  // The address is still the good one, so only the missing connection can keep the download from
  // starting.
  GameConfigs2015::UpdateLangXMLEvent.raise();
  EXPECT_FALSE(service->downloading()) << "offline: the built-in table only";
  FBMainMenu::IsInternetON = true;
  languageSetup::DOWNLOAD_XML_URL = saved;
  gameConfigs::resetStatics();
  // The thread's listen call returns only once the server is stopped, so the stop has to come
  // before the join.
  server.stop();
  thread.join();
}

// This loader writes into the language service's own static texts, but only those of the selected
// language: the English ones stay empty and listeners hear nothing.
TEST_F(LanguageTest, TheOlderLoaderFillsTheSelectedTableOnly) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "French");
  auto* doc = engine::GameObject::create("doc")->addComponent<ReadTextDoc>();
  doc->ExecuteText(kTable);
  EXPECT_EQ(languageSetup::AllAttributes.at("moves"), "Coups");
  EXPECT_TRUE(languageSetup::AllAttributesEnglish.empty());
  EXPECT_EQ(changes, 0) << "no event";
  PlayerPrefs::deleteKey(languageSetup::kLanguagePref);
  // With no stored pick this loader takes the device's language, where the language service would
  // take Chinese.
  EXPECT_EQ(doc->SelectedLanguage(), ReadTextDoc::deviceLanguage());
  EXPECT_TRUE(PlayerPrefs::hasKey(languageSetup::kLanguagePref)) << "the device's language is stored";
}

}  // namespace
