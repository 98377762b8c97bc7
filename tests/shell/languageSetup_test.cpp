// The language service: the table read from its resource, lookups by key in the selected language and in
// English, the start language and the change event.
#include "shell/languageSetup.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

// Feeds a small tab-separated table to the language service and checks lookups, language changes
// and the event that announces them. The header names the languages, and each row holds a key
// followed by one cell per language. Two rows are irregular on purpose: "Capital" has an
// upper-case key and "short" stops after English. make() loads this table into a fresh service,
// while the last tests use the shared service and its built-in resource.
const char* kTable =
    "key\tEnglish\tChinese\tFrench\n"
    "moves\tMoves\t步数\tCoups\n"
    "omdesc\tGet 5 moves_and play on\t获得5步_继续\tCinq coups_de plus\n"
    "Capital\tnever found\t找不到\tjamais\n"
    "short\tonly english\n"
    "\n";

struct LanguageTest : ::testing::Test {
  harness::Harness h;
  languageSetup* lang = nullptr;
  int changes = 0;

  void SetUp() override {
    languageSetup::resetStatics();
    // The counter is added after the reset, so the reset cannot remove it.
    languageSetup::languageSetupEvent.add("count", [this] { ++changes; });
  }
  void TearDown() override { languageSetup::resetStatics(); }
  // A service on an object of its own, fed with the table above.
  void make(const std::string& table = kTable) {
    lang = engine::GameObject::create("lang")->addComponent<languageSetup>();
    // The count restarts just before the table is applied, so anything raised while the service
    // was being created is left out. A stored language has to be set before make() is called.
    changes = 0;
    lang->ExecuteText(table);
  }
};

TEST_F(LanguageTest, LookupsLowerTheKeyAndTurnUnderscoresIntoLineBreaks) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "english");
  make();
  // getNsetText lowers the key before it searches, so "MOVES" finds "moves". "Capital" becomes
  // "capital", which matches no row. The raw lookup below behaves the other way round on both
  // keys.
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"moves", "Moves"},
      {"MOVES", "Moves"},
      {"OmDesc", "Get 5 moves\nand play on"},
      {"capital", ""},  // keys in the table are written in lower case; this one is not
      {"Capital", ""},
      {"nosuchkey", ""},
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
  // The index counts the key column as 0, so Chinese is 2. The languages list leaves that column
  // out and holds Chinese at position 1.
  EXPECT_EQ(lang->selectedLanguageIndex, 2);
  EXPECT_EQ(lang->getNsetText("omdesc"), "获得5步\n继续");
  EXPECT_EQ(lang->getEnglishTxtFromXml("moves"), "Moves") << "English is kept beside";
  EXPECT_EQ(lang->languagesList, (std::vector<std::string>{"english", "chinese", "french"}));
  // The first service is switched off before a second is made, so the checks that follow concern
  // just the new one.
  lang->gameObject()->setActive(false);
  // The capital letter is deliberate: the stored name must be lowered before it is compared with
  // the header.
  PlayerPrefs::setString(languageSetup::kLanguagePref, "French");
  make();
  EXPECT_EQ(lang->localLanguage, "french");
  EXPECT_EQ(lang->getNsetText("moves"), "Coups");
}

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
  // The two fields part ways here: index holds the failed search, while selectedLanguageIndex
  // still names the Chinese column that lookups use.
  EXPECT_EQ(lang->index, -1);
  EXPECT_EQ(lang->selectedLanguageIndex, 2);
  EXPECT_EQ(lang->getNsetText("moves"), "步数") << "the table stays";
}

TEST_F(LanguageTest, RowsWithoutACellForTheLanguageAreSkipped) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "chinese");
  make();
  // The row has two cells, so column 2 does not exist for it. It is left out of the Chinese texts
  // but still present in the English ones.
  EXPECT_EQ(lang->getNsetText("short"), "");
  EXPECT_EQ(lang->getEnglishTxtFromXml("short"), "only english");
}

TEST_F(LanguageTest, BeforeAnyTableIsBuiltEveryLookupIsEmpty) {
  // No column matches this name, so no table is built for the selected language and no event is
  // raised. The English texts are filled all the same.
  PlayerPrefs::setString(languageSetup::kLanguagePref, "klingon");
  make();
  EXPECT_EQ(lang->getNsetText("moves"), "");
  EXPECT_EQ(lang->getEnglishTxtFromXml("moves"), "Moves");
  EXPECT_EQ(changes, 0);
}

TEST_F(LanguageTest, CellsAreTakenAsTheyStand) {
  PlayerPrefs::setString(languageSetup::kLanguagePref, "english");
  // Lines are split at the line feed alone, so the last header cell is "chinese" plus a carriage
  // return and cannot match. English is not the last column and is found as usual.
  make("key\tenglish\tchinese\r\nmoves\t Moves \tx\r\n");
  EXPECT_EQ(lang->getNsetText("moves"), " Moves ") << "no trimming";
  EXPECT_EQ(lang->getTxtFromXml("moves"), " Moves ");
  lang->setLanguage("chinese");
  EXPECT_EQ(lang->index, -1) << "the header's last cell keeps its carriage return";
}

TEST_F(LanguageTest, TheServiceReadsTheBuiltInTableWithEveryKeyTheGameAsks) {
  // A missing resource is reported here on its own, instead of as a long list of empty texts.
  ASSERT_TRUE(engine::Resources::exists(languageSetup::kTableResource));
  languageSetup* service = languageSetup::ensure();
  h.frames(1);
  ASSERT_EQ(languageSetup::langObj.get(), service);
  EXPECT_EQ(languageSetup::ensure(), service) << "one service";
  // The mixed-case spellings are those used for asking. The lookup lowers them, so the table has
  // to hold "clctobj" for "clctObj".
  const char* keys[] = {"lvl",        "reachscr",   "clctObj",    "full",       "omoves",     "omdesc",
                        "otime",      "otdesc",     "gmboo1",     "gmboo2",     "gmboo3",     "gmboo4",
                        "gmboo5",     "gmboodesc1", "gmboodesc2", "gmboodesc3", "gmboodesc4", "gmboodesc5",
                        "boo1",       "boo2",       "boo3",       "boodesc2",   "boodesc3",   "unlckLvl",
                        "time",       "moves",      "score",      "in",         "sec",        "and",
                        "ratedesc",   "sbHead",     "sbHead2",    "submit"};
  for (const char* language : {"english", "chinese"}) {
    service->setLanguage(language);
    for (const char* key : keys) EXPECT_FALSE(service->getNsetText(key).empty()) << language << " " << key;
  }
  EXPECT_EQ(service->getEnglishTxtFromXml("moves"), "Moves");
}

TEST_F(LanguageTest, TheServiceOutlivesItsScene) {
  languageSetup* service = languageSetup::ensure();
  h.frames(1);
  // The second scene is empty, so nothing in it could create a new service; the same object has to
  // survive the change with its table still loaded.
  h.engine().registerScene("Other", [] {});
  h.engine().loadScene("Other");
  h.frames(2);
  EXPECT_EQ(languageSetup::langObj.get(), service);
  EXPECT_FALSE(service->getNsetText("moves").empty());
}

}  // namespace
