/*
 * Writes small level documents as text, parses them into the loader's static document and checks
 * what loading a board returns: four code lists, or null when the level is refused. The attributes
 * and the per-board counts land in a static record that is read afterwards. Because document,
 * record and current board are static, the fixture resets them around each test, and start() also
 * resets the targets before each first board, since the counts add up from load to load. Some
 * cases depend on what an earlier load left behind, so their order matters. Refusals are
 * recognised by the last captured log line as well as by the null result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_screens/TargetPopup.h"
#include "support/Harness.h"

using TLP = TeskLevelParserXML;

namespace {

// A level element with the required attributes; `attrs` adds to or replaces them.
using Attrs = std::vector<std::pair<std::string, std::string>>;
// Starts from a level that reads and changes only what the test names: {"moves", "9x"} replaces
// the 30, while {"cpt", "3b_2d"} is appended because no default has that name. A refusal can then
// be put down to the one changed attribute.
std::string level(int n, const Attrs& attrs, const std::string& children = "") {
  Attrs all = {{"activeObj", "4"}, {"bid", "g"},        {"score", "1000"},      {"moves", "30"},
               {"timebase", "0"},  {"treasures", ""}, {"collecttarget", ""}};
  for (auto& [k, v] : attrs) {
    auto it = std::find_if(all.begin(), all.end(), [&](auto& p) { return p.first == k; });
    if (it != all.end())
      it->second = v;
    else
      all.push_back({k, v});
  }
  std::string e = "<lv" + std::to_string(n);
  // The marker <absent> leaves the attribute out altogether, which is not the same as an empty
  // value: a level without moves is refused, while moves="" leaves the reset value in place.
  for (auto& [k, v] : all)
    if (v != "<absent>") e += " " + k + "=\"" + v + "\"";
  return e + ">" + children + "</lv" + std::to_string(n) + ">";
}

// Strengths are all 1 and piece codes all 0, so only the panel codes vary.
std::string grid(const std::string& id, const std::vector<std::string>& panelRows, const std::string& firstRowExtra = "") {
  std::string g = "<" + id + ">";
  for (size_t i = 0; i < panelRows.size(); ++i) {
    // The fill is as long as its own row, so {"000", "00"} gives rows that differ from each other
    // but are consistent in themselves.
    std::string zeros(panelRows[i].size(), '0');
    std::string ones(panelRows[i].size(), '1');
    g += "<r panels=\"" + panelRows[i] + "\" pStrength=\"" + ones + "\" piecpowerary=\"" + zeros + "\"" +
         (i == 0 ? " " + firstRowExtra : std::string()) + "/>";
  }
  return g + "</" + id + ">";
}

// The totals need not match the levels in the body: a document counting 30 levels still loads its
// only one.
std::string document(const std::string& body, int count = 30, int dc = 5) {
  return "<choco><totallevels count=\"" + std::to_string(count) + "\" dccount=\"" + std::to_string(dc) + "\"/>" +
         body + "</choco>";
}

// The parser's state is static and would otherwise pass from one test to the next, so it is reset
// on both sides of each test.
struct LoaderTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override { TLP::resetStatics(); }
  void TearDown() override { TLP::resetStatics(); }
  // The parsed document becomes the property of the static pointer, replacing the one before. A
  // failed ASSERT in here leaves only this helper, so the test would go on with the previous
  // document.
  void use(const std::string& text) {
    auto doc = std::make_unique<pugi::xml_document>();
    ASSERT_TRUE(doc->load_string(text.c_str()));
    TLP::xmlDoc = std::move(doc);
  }
  // The level-start road: reset, then load the first board.
  SharedBoardCodes start(int n) {
    // Without this reset the panel counts of an earlier load would be added to those of the new
    // one.
    TargetPopup::Resettarget();
    return TLP::getMyBoardColumnsData(n);
  }
  LevelVO& vo() { return TLP::currentLevelVo(); }
};

}  // namespace

// Each case changes a few attributes and checks only the fields they affect. The cases run in
// order on the same static record, so the plain case after "cpt" also shows that its targets are
// gone again at the next start.
TEST_F(LoaderTest, LevelAttributesReadIntoTheRecord) {
  struct Case {
    Attrs attrs;
    std::function<void(LevelVO&)> check;
  };
  // In "cpt" and "pFall" a letter picks the slot, counted from a = 0. So "3b_2d" puts 3 in slot 1
  // and 2 in slot 3, and "2d#50" sets slot 3 to a target of 2 with a step of 50 percent of the 30
  // moves, which is 15. A charCheck maximum of 0 is raised to 1.
  std::vector<Case> cases = {
      {{}, [](LevelVO& v) { EXPECT_EQ(v.activeCandyNums, 4); EXPECT_EQ(v.score, 1000); EXPECT_EQ(v.starsScoreNumber, 2000); }},
      {{{"preMatch", "0"}}, [](LevelVO& v) { EXPECT_FALSE(v.eliminatePreStartMatch); }},
      {{{"preMatch", "2"}}, [](LevelVO& v) { EXPECT_TRUE(v.eliminatePreStartMatch); }},
      {{{"cpt", "3b_2d"}}, [](LevelVO& v) {
         ASSERT_TRUE(v.collectPowerupTargets);
         EXPECT_EQ(*v.collectPowerupTargets, (std::vector<int>{0, 3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
       }},
      {{}, [](LevelVO& v) { EXPECT_FALSE(v.collectPowerupTargets); }},
      {{{"pFall", "2d#50"}}, [](LevelVO& v) { EXPECT_EQ((*v.PowerupFallTarget)[3], 2); EXPECT_EQ((*v.PowerupFallPercentage)[3], 15); }},
      {{{"charCheck", "4_0"}}, [](LevelVO& v) { EXPECT_EQ(v.CharCount, 4); EXPECT_EQ(v.MaxCharsOnBoard, 1); }},
      {{{"charCheck", "4_3"}}, [](LevelVO& v) { EXPECT_EQ(v.MaxCharsOnBoard, 3); }},
      {{{"findCandy", "5_1_2"}}, [](LevelVO& v) {
         EXPECT_EQ(v.HiddenCandiesCount, 5); EXPECT_EQ(v.FourCandiesCount, 1); EXPECT_EQ(v.TwoCandiesCount, 2);
       }},
      {{{"findCandy", "5"}, {"word", "CAKE POP_x"}}, [](LevelVO& v) {
         // The word overrides the count given in findCandy: the 5 gives way to the 7 letters of
         // CAKEPOP. What follows the underscore is cut off, and the space counts as no letter.
         EXPECT_TRUE(v.IsWordGame); EXPECT_EQ(v.HiddenCandiesCount, 7);
         EXPECT_EQ(WinningConditions::givenWord, "CAKE POP"); EXPECT_EQ(WinningConditions::trimWord, "CAKEPOP");
       }},
      {{{"meregethings", "6"}}, [](LevelVO& v) { EXPECT_EQ(v.mergeCount, 6); }},
      {{{"timebase", "90"}, {"moves", ""}}, [](LevelVO& v) { EXPECT_EQ(v.timebase, 90); EXPECT_EQ(v.moves, 200) << "empty keeps the reset value"; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(level(1, c.attrs));
    use(document(level(1, c.attrs) + grid("g", {"000", "000"})));
    ASSERT_NE(start(1), nullptr);
    c.check(vo());
  }
}

// Fewer than three colours are raised to three. A plain score is the target, and the star number
// is twice that: 4000 gives 8000. An X after the number removes the target and makes the number
// itself the star number, so "4000X" gives 0 and 4000, and text after the X is ignored.
TEST_F(LoaderTest, ScoreFormsAndColourFloor) {
  struct Case {
    std::string active, score;
    int colours, target, stars;
  };
  for (const Case& c : std::vector<Case>{{"2", "4000", 3, 4000, 8000}, {"5", "4000X", 5, 0, 4000}, {"3", "", 3, 0, 0},
                                         {"6", "250Xabc", 6, 0, 250}}) {
    SCOPED_TRACE(c.score);
    use(document(level(1, {{"activeObj", c.active}, {"score", c.score}}) + grid("g", {"00"})));
    ASSERT_NE(start(1), nullptr);
    EXPECT_EQ(vo().activeCandyNums, c.colours);
    EXPECT_EQ(vo().score, c.target);
    EXPECT_EQ(vo().starsScoreNumber, c.stars);
  }
}

// Half of 27 moves is 13.5: the plain path cuts it to 13, the help rounds to the even 14. Half of
// 25 is 12.5, where both give 12, so only the 27 tells the two paths apart.
TEST_F(LoaderTest, FallStepCutsTowardZeroButTheHelpRoundsHalvesToEven) {
  struct Case {
    int moves;
    bool help, challenge;
    int step;
  };
  LevelVO::USER_MOTI_LEVELFCOUNT = 3;
  LevelVO::USER_MOTI_pFall = "2d#50";
  // The help needs at least as many recorded failures of this level as USER_MOTI_LEVELFCOUNT, here
  // 3 of 3.
  engine::PlayerPrefs::setInt("LFC1", 3);
  for (const Case& c : std::vector<Case>{{30, false, false, 15}, {25, false, false, 12}, {25, true, false, 12},
                                         {27, true, false, 14}, {27, false, false, 13}, {27, true, true, 13}}) {
    SCOPED_TRACE(std::to_string(c.moves) + (c.help ? " help" : "") + (c.challenge ? " challenge" : ""));
    LevelVO::USER_MOTIVATION_CODE = c.help ? "3_2d#50" : "";
    // Challenge mode switches the help off even when its code is set and the failures suffice.
    LevelsController::IsChallengeMode = c.challenge;
    use(document(level(1, {{"moves", std::to_string(c.moves)}, {"pFall", "2d#50"}}) + grid("g", {"0"})));
    ASSERT_NE(start(1), nullptr);
    EXPECT_EQ((*vo().PowerupFallPercentage)[3], c.step);
  }
  LevelsController::IsChallengeMode = false;
  LevelVO::USER_MOTIVATION_CODE = "3_2d#50";
  // With the code set and challenge mode off, the 2 failures against the needed 3 are the only
  // thing left that holds the help back.
  engine::PlayerPrefs::setInt("LFC1", 2);
  use(document(level(1, {{"moves", "27"}, {"pFall", "2d#50"}}) + grid("g", {"0"})));
  ASSERT_NE(start(1), nullptr);
  EXPECT_EQ((*vo().PowerupFallPercentage)[3], 13) << "not failed often enough for the help";
  LevelVO::USER_MOTIVATION_CODE.clear();
}

// The three starts build on each other. Level 1 sets the maximum to 5, level 2 gives only a count
// and so keeps that 5 across the reset, and level 3 has no charCheck at all, which brings the
// count to 0 and the maximum to 1.
TEST_F(LoaderTest, CharCheckWithoutMaximumKeepsTheEarlierOne) {
  use(document(level(1, {{"charCheck", "2_5"}}) + level(2, {{"charCheck", "4"}}) + level(3, {}) + grid("g", {"0"})));
  ASSERT_NE(start(1), nullptr);
  ASSERT_NE(start(2), nullptr);
  EXPECT_EQ(vo().CharCount, 4);
  EXPECT_EQ(vo().MaxCharsOnBoard, 5);
  ASSERT_NE(start(3), nullptr);
  EXPECT_EQ(vo().CharCount, 0);
  EXPECT_EQ(vo().MaxCharsOnBoard, 1);
}

// The lists hold panels, strengths, piece codes and piece colours, in that order. A cell's index
// is row * width + column with the top row first, so the b that opens the second row lands at 1 *
// 2 + 0 = 2. Codes go on after 9 with letters: a is 10, b is 11 and g is 16. The colours are read
// here because showhelp is set.
TEST_F(LoaderTest, FourCodeListsAreRowMajorFromTheTopRow) {
  use(document(level(1, {{"showhelp", "3"}}) +
               "<g><r panels=\"01\" pStrength=\"12\" piecpowerary=\"0a\" pieceColor=\"12\" gravity=\"3\"/>"
               "<r panels=\"b5\" pStrength=\"34\" piecpowerary=\"30\" pieceColor=\"05\" gravity=\"4\"/>"
               "<r panels=\"2g\" pStrength=\"56\" piecpowerary=\"00\" pieceColor=\"66\"/></g>"));
  auto codes = start(1);
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ((*codes)[0], (std::vector<int>{0, 1, 11, 5, 2, 16}));
  EXPECT_EQ((*codes)[1], (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ((*codes)[2], (std::vector<int>{0, 10, 3, 0, 0, 0}));
  EXPECT_EQ((*codes)[3], (std::vector<int>{1, 2, 0, 5, 6, 6}));
  EXPECT_EQ(vo().bwidth, 2);
  EXPECT_EQ(vo().bheight, 3);
  EXPECT_EQ(vo().myBoardGravity, "3") << "the first row's gravity only";
  EXPECT_TRUE(vo().isGlassToBreak);
  EXPECT_EQ(vo().ShaddedpanelCount[1], 1);
  EXPECT_EQ(vo().FrozenCount[1], 1);
  EXPECT_EQ(vo().ChocolateCount[1], 1);
  // The first index is the board, counted from 1, and the second the blocker's colour, counted
  // from 0: a is 0 and b is 1.
  EXPECT_EQ(vo().ColorBlockerCount[1][1], 1);
}

// Without showhelp the fourth list is filled with 9 for each of the four cells and needs no
// pieceColor. Gravity on the second row is ignored, so the missing value of the first row becomes
// "1".
TEST_F(LoaderTest, WithoutHelpEveryColourIsNineAndGravityDefaultsToDown) {
  use(document(level(1, {}) + "<g><r panels=\"00\" pStrength=\"11\" piecpowerary=\"00\"/>"
                              "<r panels=\"00\" pStrength=\"11\" piecpowerary=\"00\" gravity=\"2\"/></g>"));
  auto codes = start(1);
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ((*codes)[3], (std::vector<int>(4, 9)));
  EXPECT_EQ(vo().myBoardGravity, "1");
}

// A 9 opening the first row marks the whole level and is stored as an ordinary 0; the other codes
// of the row keep their meaning.
TEST_F(LoaderTest, AnimalRescueRowStartsWithNine) {
  use(document(level(1, {}) + grid("g", {"9a0g", "0000"})));
  auto codes = start(1);
  ASSERT_NE(codes, nullptr);
  EXPECT_TRUE(TLP::isanimalRescueGame);
  EXPECT_EQ(std::vector<int>((*codes)[0].begin(), (*codes)[0].begin() + 4), (std::vector<int>{0, 10, 0, 16}));
  EXPECT_EQ(vo().ColorBlockerCount[1][0], 1);
  EXPECT_EQ(vo().ChocolateCount[1], 1);
  // The flag was set by the load before, so this also shows that a new start clears it.
  use(document(level(1, {}) + grid("g", {"0a9g"})));
  ASSERT_NE(start(1), nullptr);
  EXPECT_FALSE(TLP::isanimalRescueGame) << "a 9 inside the row is an ordinary code";
}

// The bid attribute names board 1 and each board child adds the next one. The per-board lists are
// indexed from 1, which leaves entry 0 of myBoardID empty.
TEST_F(LoaderTest, TwoBoardsReadTheirOwnGoalsAndShareTheLevelAttributes) {
  use(document(level(1, {{"bid", "ga"}}, "<board id=\"gb\" treasures=\"3_1\" collecttarget=\"5_7\"/>") +
               grid("ga", {"000", "000"}) + grid("gb", {"0000", "0030", "0000"})));
  auto first = start(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TLP::totalBrds, 2);
  EXPECT_TRUE(WinningConditions::isMultiBoard);
  EXPECT_EQ(vo().myBoardID, (std::vector<std::string>{"", "ga", "gb"}));
  EXPECT_EQ(vo().bwidth, 3);
  // The loader picks the grid by currentBoard. The second board is loaded without the reset, which
  // belongs to the start of a level and would clear what the first board gathered.
  TLP::currentBoard = 2;
  auto second = TLP::getMyBoardColumnsData(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(vo().bwidth, 4);
  EXPECT_EQ(vo().moves, 30);
  EXPECT_EQ(vo().treasuresCount[2], 3);
  EXPECT_EQ(vo().treasuresonStage[2], 1);
  EXPECT_EQ(vo().collectTargets[2], (std::vector<int>{5, 7}));
  EXPECT_TRUE(vo().collectTargets[1].empty());
  EXPECT_EQ(vo().lockCount[2], 1);
  EXPECT_EQ(vo().lockCount[1], 0);
}

// The two 4 codes of the grid count as two rocks: 2 after a start, 4 after a second load without
// the reset, and 2 again after a new start.
TEST_F(LoaderTest, CountsAddUpSoTheResetMustComeFirst) {
  use(document(level(1, {}) + grid("g", {"44", "00"})));
  ASSERT_NE(start(1), nullptr);
  EXPECT_EQ(vo().rockCount[1], 2);
  ASSERT_NE(TLP::getMyBoardColumnsData(1), nullptr);
  EXPECT_EQ(vo().rockCount[1], 4) << "without the reset the counts add up";
  ASSERT_NE(start(1), nullptr);
  EXPECT_EQ(vo().rockCount[1], 2);
}

// Treasures without an underscore leave the count at 0 and the level still loads, unlike "a_b",
// which has the right shape but no numbers and refuses the level.
TEST_F(LoaderTest, ShortTreasureValueIsLoggedAndIgnored) {
  use(document(level(1, {{"treasures", "31"}}) + grid("g", {"0"})));
  engine::log::startCapture();
  ASSERT_NE(start(1), nullptr);
  auto lines = engine::log::stopCapture();
  EXPECT_EQ(vo().treasuresCount[1], 0);
  bool logged = false;
  for (auto& l : lines) logged |= l.find("Error in Treasure values should be like 3_1 or 4_2") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The reset in SetUp leaves no document, and loading must answer that with null.
TEST_F(LoaderTest, NoDocumentGivesNothing) { EXPECT_EQ(TLP::getMyBoardColumnsData(1), nullptr); }

// The text goes to the object named messageTxt, with the grid's name in it, although the load
// itself returns null. The two time steps check both sides of the limit: still shown at 3.9 s,
// gone at 4.1 s.
TEST_F(LoaderTest, UnequalRowsShowTheDigitsErrorAndRefuseTheLevel) {
  auto* msg = engine::GameObject::create("messageTxt");
  auto* text = msg->addComponent<engine::TextMesh>();
  auto* loader = engine::GameObject::create("loader")->addComponent<TLP>();
  h.frames(1);
  use(document(level(1, {}) + grid("g", {"000", "00"})));
  EXPECT_EQ(start(1), nullptr);
  EXPECT_EQ(text->text, "Digits Error in g");
  h.advance(3.9);
  EXPECT_EQ(text->text, "Digits Error in g");
  h.advance(0.2);
  EXPECT_EQ(text->text, "") << "cleared after 4 s";
  (void)loader;
}

// Each body has one defect and is otherwise a level that reads, so a null result belongs to the
// defect named in the case.
TEST_F(LoaderTest, MalformedLevelsAreRefusedWithoutTouchingMemoryOutOfRange) {
  const std::string none = "<absent>";
  const std::string one = grid("g", {"0"});
  // The bid counts as a board too, so nine board children make ten.
  std::string nineBoards;
  for (int i = 0; i < 9; ++i) nineBoards += "<board id=\"g\" treasures=\"\" collecttarget=\"\"/>";
  // Each of the 13 rows is correct in itself, which leaves the height as the only reason to
  // refuse.
  std::string tall;
  for (int i = 0; i < 13; ++i) tall += "<r panels=\"0\" pStrength=\"1\" piecpowerary=\"0\"/>";
  struct Case {
    std::string name, body;
  };
  // Some limits need a look at the numbers: 99999999999 does not fit an int, z lies beyond the
  // panel codes although it is a lower-case letter, and "g/.." is refused although a grid named g
  // exists.
  std::vector<Case> cases = {
      {"no level element", one},
      {"missing activeObj", level(1, {{"activeObj", none}}) + one},
      {"missing bid", level(1, {{"bid", none}}) + one},
      {"missing score", level(1, {{"score", none}}) + one},
      {"missing moves", level(1, {{"moves", none}}) + one},
      {"missing treasures", level(1, {{"treasures", none}}) + one},
      {"missing collecttarget", level(1, {{"collecttarget", none}}) + one},
      {"moves not a number", level(1, {{"moves", "9x"}}) + one},
      {"int overflow", level(1, {{"score", "99999999999"}}) + one},
      {"too many colours", level(1, {{"activeObj", "40"}}) + one},
      {"grid missing", level(1, {})},
      {"bid is a path", level(1, {{"bid", "g/.."}}) + one},
      {"empty grid", level(1, {}) + "<g/>"},
      {"row attribute missing", level(1, {}) + "<g><r panels=\"0\" pStrength=\"1\"/></g>"},
      {"panel code beyond the table", level(1, {}) + grid("g", {"0z"})},
      {"piece code beyond the table", level(1, {}) + "<g><r panels=\"0\" pStrength=\"1\" piecpowerary=\"y\"/></g>"},
      {"strength not a digit", level(1, {}) + "<g><r panels=\"0\" pStrength=\"a\" piecpowerary=\"0\"/></g>"},
      {"upper-case code", level(1, {}) + "<g><r panels=\"A\" pStrength=\"1\" piecpowerary=\"0\"/></g>"},
      {"colours missing with help", level(1, {{"showhelp", "2"}}) + one},
      {"colour beyond the skins", level(1, {{"showhelp", "2"}}) +
                                      "<g><r panels=\"0\" pStrength=\"1\" piecpowerary=\"0\" pieceColor=\"9\"/></g>"},
      {"colours shorter than the row", level(1, {{"showhelp", "2"}}) +
                                           "<g><r panels=\"00\" pStrength=\"11\" piecpowerary=\"00\" pieceColor=\"1\"/></g>"},
      {"ten boards", level(1, {}, nineBoards) + one},
      {"board child without id", level(1, {}, "<board treasures=\"\" collecttarget=\"\"/>") + one},
      {"second board's grid missing", level(1, {}, "<board id=\"h\" treasures=\"\" collecttarget=\"\"/>") + one},
      {"too tall", level(1, {}) + "<g>" + tall + "</g>"},
      {"too wide", level(1, {}) + grid("g", {"0000000000000"})},
      {"cpt letter beyond l", level(1, {{"cpt", "3m"}}) + one},
      {"pFall letter beyond o", level(1, {{"pFall", "2p#50"}}) + one},
      {"pFall without percent", level(1, {{"pFall", "2d"}}) + one},
      {"treasures not numbers", level(1, {{"treasures", "a_b"}}) + one},
      {"collecttarget not numbers", level(1, {{"collecttarget", "3_x"}}) + one},
      {"findCandy too many parts", level(1, {{"findCandy", "1_2_3_4"}}) + one},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use(document(c.body));
    engine::log::startCapture();
    EXPECT_EQ(start(1), nullptr);
    // The capture is stopped before the assertions, so a failing one cannot leave it running. The
    // final line has to announce the refusal, which tells a deliberate refusal from a null with
    // another cause.
    auto lines = engine::log::stopCapture();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("level 1 refused"), std::string::npos) << lines.back();
  }
  // The document is correct here; only the board number is out of range. The steps of start() are
  // written out because currentBoard must be set between the reset and the load.
  use(document(level(1, {}) + one));
  TargetPopup::Resettarget();
  TLP::currentBoard = 2;
  EXPECT_EQ(TLP::getMyBoardColumnsData(1), nullptr) << "a board the level does not have";
  EXPECT_FALSE(TLP::getMyLevelDataByIndex(-3));
}

// Totals are read from the totallevels element alone, so a document without a single level is
// enough.
TEST_F(LoaderTest, TotalsGoToTheMapAndTheConfiguration) {
  use(document("", 42, 7));
  TLP::getTotalLevels();
  EXPECT_EQ(LevelsController::TotalLevels, 42);
  EXPECT_EQ(LevelsController::TotalChallengeLevels, 7);
}
