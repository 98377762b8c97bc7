// Autoplay: a stuck board and a board broken mid-game are reported with their move and a replay file; a
// replay plays its game back move for move and notices when the game goes another way.
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/SwapBot.h"
#include "engine/core/NotBuilt.h"
#include "kinds/KindsTable.h"
#include "support/Harness.h"

namespace {

struct TempFolder {
  std::filesystem::path path = harness::makeTempFolder("match3-autoplay-test");
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

TEST(Autoplay, ABoardThatNeverSettlesIsReportedBeforeTheFirstMove) {
  auto keepBusy = [](app::GameSession& s) {
    if (GameManager* gm = s.gm()) gm->iBoard(0, 0)->isActive = true;
  };
  app::GameResult r = app::Autoplay::playGame(1, 7, app::BotKind::Random, 3, 5, nullptr, keepBusy);
  ASSERT_TRUE(r.fault);
  EXPECT_NE(r.fault->find("did not settle: nothing on it changed for 5 simulated seconds"), std::string::npos)
      << *r.fault;
  EXPECT_EQ(r.faultMove, 0);
  EXPECT_EQ(r.swaps, 0);
}

TEST(Autoplay, ABoardThatKeepsChangingIsStillSettlingAndStallsOnlyOnceItStops) {
  // Held unsettled throughout; for its first 20 s the score moves on every frame, as in a long cascade.
  auto cascade = [](app::GameSession& s) {
    if (GameManager* gm = s.gm()) gm->iBoard(0, 0)->isActive = true;
    if (s.seconds() < 20) GameManager::score += 1;
  };
  app::GameResult r = app::Autoplay::playGame(1, 7, app::BotKind::Random, 3, 5, nullptr, cascade);
  ASSERT_TRUE(r.fault);
  EXPECT_NE(r.fault->find("nothing on it changed for 5 simulated seconds"), std::string::npos) << *r.fault;
  EXPECT_GE(static_cast<double>(r.frames) * app::GameSession::kStep, 25);
}

TEST(Autoplay, KeepingGoingEveryBrokenGameIsReportedWithItsReplayAndCounted) {
  TempFolder dir;
  app::AutoplaySettings s;
  s.levels = {1, 2};
  s.games = 2;
  s.moves = 3;
  s.seed = 5;
  s.keepGoing = true;
  s.replayFolder = dir.path;
  // Level 2 loses a piece for good once its first move has settled; level 1 plays clean.
  s.hook = [](app::GameSession& session) {
    if (TeskLevelParserXML::currentLevel == 2 && GameManager::moves >= 1 && session.settled())
      session.gm()->iBoard(1, 1)->piece()->destroy(false);
  };
  std::ostringstream out, err;
  EXPECT_EQ(app::Autoplay::run(s, out, err), 1);
  EXPECT_NE(out.str().find("total: 4 games"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("violations: 2, replay files written: 2"), std::string::npos) << out.str();
  for (int g = 0; g < 2; ++g) {
    const uint64_t seed = app::Autoplay::gameSeed(5, 2, g);
    EXPECT_NE(err.str().find("level 2 seed " + std::to_string(seed) + " move 1: "), std::string::npos) << err.str();
    EXPECT_TRUE(std::filesystem::exists(dir.path / ("match3-replay-2-" + std::to_string(seed) + ".txt")));
  }
  EXPECT_EQ(err.str().find("level 1 seed"), std::string::npos) << err.str();
}

TEST(Autoplay, AFaultMidGameNamesLevelSeedAndMoveWritesAReplayAndFails) {
  TempFolder dir;
  app::AutoplaySettings s;
  s.levels = {2};
  s.moves = 6;
  s.seed = 3;
  s.replayFolder = dir.path;
  // After the first move has settled, a cell loses its piece for good.
  s.hook = [](app::GameSession& session) {
    if (GameManager::moves >= 1 && session.settled()) session.gm()->iBoard(1, 1)->piece()->destroy(false);
  };
  std::ostringstream out, err;
  EXPECT_EQ(app::Autoplay::run(s, out, err), 1) << out.str();
  const uint64_t seed = app::Autoplay::gameSeed(3, 2, 0);
  EXPECT_NE(err.str().find("level 2 seed " + std::to_string(seed) + " move 1: "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("cell 1,1"), std::string::npos) << err.str();
  const auto file = dir.path / ("match3-replay-2-" + std::to_string(seed) + ".txt");
  std::string error;
  auto replay = app::Replay::load(file, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->level, 2);
  EXPECT_EQ(replay->seed, seed);
  EXPECT_EQ(replay->played.size(), 1u);
  EXPECT_NE(replay->note.find("move 1"), std::string::npos);
}

TEST(Autoplay, TheSummaryNamesThePlaceholdersItsGamesReachedAndNoEarlierOnes) {
  engine::notBuiltYet("Test.beforeTheRun");
  app::AutoplaySettings s;
  s.levels = {1};
  s.moves = 1;
  s.hook = [](app::GameSession&) { engine::notBuiltYet("Test.duringTheGame"); };
  std::ostringstream out, err;
  ASSERT_EQ(app::Autoplay::run(s, out, err), 0) << err.str() << out.str();
  const std::string text = out.str();
  const size_t line = text.find("not built yet, reached:");
  ASSERT_NE(line, std::string::npos) << text;
  const std::string reached = text.substr(line, text.find('\n', line) - line);
  EXPECT_NE(reached.find(" Test.duringTheGame"), std::string::npos) << reached;
  EXPECT_EQ(reached.find("Test.beforeTheRun"), std::string::npos) << reached;
  engine::clearNotBuiltReached();
}

TEST(Replay, AReplayFileReproducesItsGameMoveForMove) {
  TempFolder dir;
  const app::GameResult first = app::Autoplay::playGame(4, 11, app::BotKind::Greedy, 6, 30);
  ASSERT_FALSE(first.fault) << *first.fault;
  ASSERT_GE(first.replay.played.size(), 3u);
  const auto file = dir.path / "game.txt";
  ASSERT_TRUE(first.replay.save(file));
  std::string error;
  auto loaded = app::Replay::load(file, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->played, first.replay.played);
  const app::GameResult again = app::Autoplay::playGame(loaded->level, loaded->seed, loaded->bot, loaded->moves, 30,
                                                        &*loaded);
  ASSERT_FALSE(again.fault) << *again.fault;
  EXPECT_EQ(again.replay.played, first.replay.played) << "same swaps at the same frames with the same scores";
  EXPECT_EQ(again.score, first.score);
  EXPECT_EQ(again.result, first.result);
  std::ostringstream out, err;
  EXPECT_EQ(app::Autoplay::replay(file, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("as recorded"), std::string::npos);
}

TEST(Replay, AReplayThatNoLongerMatchesItsGameFails) {
  const app::GameResult first = app::Autoplay::playGame(4, 11, app::BotKind::Random, 4, 30);
  ASSERT_FALSE(first.fault) << *first.fault;
  ASSERT_GE(first.replay.played.size(), 2u);
  struct Tamper {
    const char* name;
    std::function<void(app::Replay&)> change;
  };
  const Tamper cases[] = {
      {"a later frame", [](app::Replay& r) { r.played[1].frame += 1; }},
      {"another score", [](app::Replay& r) { r.played[0].score += 10; }},
  };
  for (const Tamper& t : cases) {
    SCOPED_TRACE(t.name);
    app::Replay r = first.replay;
    t.change(r);
    const app::GameResult again = app::Autoplay::playGame(r.level, r.seed, r.bot, r.moves, 30, &r);
    ASSERT_TRUE(again.fault);
    EXPECT_NE(again.fault->find("the replay went another way"), std::string::npos) << *again.fault;
  }
}

TEST(Replay, PlayedAsReadyAReplayMayMoveItsFramesButNotItsScores) {
  const app::GameResult first = app::Autoplay::playGame(4, 11, app::BotKind::Random, 4, 30);
  ASSERT_FALSE(first.fault) << *first.fault;
  ASSERT_GE(first.replay.played.size(), 2u);
  app::Replay later = first.replay;
  later.played[1].frame += 7;
  const app::GameResult shifted =
      app::Autoplay::playGame(later.level, later.seed, later.bot, later.moves, 30, &later, {}, app::ReplayPace::AsReady);
  EXPECT_FALSE(shifted.fault) << *shifted.fault;
  later.played[0].score += 10;
  const app::GameResult other =
      app::Autoplay::playGame(later.level, later.seed, later.bot, later.moves, 30, &later, {}, app::ReplayPace::AsReady);
  ASSERT_TRUE(other.fault);
  EXPECT_NE(other.fault->find("the replay went another way: score"), std::string::npos) << *other.fault;
}

TEST(Replay, TheTextRoundTripsAndBadTextIsRefused) {
  app::Replay r;
  r.level = 1003;
  r.seed = 99;
  r.bot = app::BotKind::Greedy;
  r.moves = 5;
  r.note = "level 1003 move 1: something";
  r.played = {{{{1, 2}, {1, 3}}, 40, 60}, {{{0, 0}, {1, 0}}, 90, 120}};
  std::string error;
  auto back = app::Replay::parse(r.text(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->level, 1003);
  EXPECT_EQ(back->seed, 99u);
  EXPECT_EQ(back->bot, app::BotKind::Greedy);
  EXPECT_EQ(back->moves, 5);
  EXPECT_EQ(back->note, r.note);
  EXPECT_EQ(back->played, r.played);
  for (const char* bad : {"", "hello\n", "match3-replay 1\nswap 1 2\n", "match3-replay 1\nbot clever\n"}) {
    EXPECT_FALSE(app::Replay::parse(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(AutoplayOptions, TheAutoplayOptionsAreReadAndBadValuesRefused) {
  std::string error;
  auto o = app::parseOptions({"--autoplay", "--bot", "greedy", "--levels", "3-5", "--games", "2", "--moves", "7",
                              "--seed", "9", "--keep-going"},
                             error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->autoplay && o->headless);
  EXPECT_TRUE(o->keepGoing);
  EXPECT_EQ(o->bot, "greedy");
  EXPECT_EQ(o->levels, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(o->games, 2);
  EXPECT_EQ(o->moves, 7);
  auto r = app::parseOptions({"--replay", "x.txt"}, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->replay, "x.txt");
  const std::vector<std::vector<std::string>> bad = {
      {"--bot", "clever"}, {"--levels", "5-3"}, {"--levels", "0"}, {"--levels", "a-b"},
      {"--games", "0"},    {"--moves", "-2"},   {"--replay"}};
  for (const auto& args : bad) EXPECT_FALSE(app::parseOptions(args, error)) << args[0];
}

namespace {

// A piece changed from outside the frame: the old visual goes at the end of the next frame, so the board is
// checked again at its next settle.
void unsettle(Board& c) {
  c.isActive = true;
  BrixRelay::isStabled = false;
  c.gm->notifyBoardHasChanged();
}

}  // namespace

// The summary counts the specials a game made and set off, by kind, and the combinations the bot swapped.
TEST(Autoplay, SpecialsFormedAndSetOffAreCountedByKind) {
  int step = 0;
  auto makeAndFire = [&](app::GameSession& s) {
    GameManager* gm = s.gm();
    if (!gm || !s.settled() || step > 1) return;
    Board* c = gm->iBoard(0, 0);
    if (step++ == 0) {
      c->convertToSpecial(gm->pieceType(kinds::kHorizontalPiece));
      unsettle(*c);
    } else {
      c->destroyBox();
    }
  };
  app::GameResult r = app::Autoplay::playGame(1, 3, app::BotKind::Greedy, 0, 30, nullptr, makeAndFire);
  ASSERT_FALSE(r.fault) << *r.fault;
  EXPECT_EQ(step, 2);
  // The row piece made and fired here; the refill's cascades may form and fire other kinds on their own.
  EXPECT_EQ(r.specials.formed[0], 1);
  EXPECT_EQ(r.specials.setOff[0], 1);
  for (size_t k = 1; k < r.specials.formed.size(); ++k) EXPECT_LE(r.specials.setOff[k], r.specials.formed[k]) << k;
  EXPECT_EQ(app::SpecialsTally::sum(r.specials.combinations), 0);
}

TEST(Autoplay, TheGreedyBotSwapsAPairOfSpecialsBeforeAnyLine) {
  // Two line pieces side by side on level 1's settled board: the bot's first swap is that pair.
  bool placed = false;
  auto pair = [&](app::GameSession& s) {
    GameManager* gm = s.gm();
    if (!gm || placed || !s.settled()) return;
    gm->iBoard(2, 2)->piece()->resetMe(gm->pieceType(kinds::kHorizontalPiece), 0);
    gm->iBoard(3, 2)->piece()->resetMe(gm->pieceType(kinds::kVerticalPiece), 1);
    unsettle(*gm->iBoard(2, 2));
    placed = true;
  };
  app::GameResult r = app::Autoplay::playGame(1, 3, app::BotKind::Greedy, 1, 30, nullptr, pair);
  ASSERT_FALSE(r.fault) << *r.fault;
  ASSERT_EQ(r.replay.played.size(), 1u);
  EXPECT_EQ(r.replay.played[0].swap, (app::Swap{{2, 2}, {3, 2}}));
  EXPECT_EQ(r.specials.combinations[app::SwapBot::LineLine], 1);
  std::ostringstream out, err;
  app::AutoplaySettings s;
  s.bot = app::BotKind::Greedy;
  s.moves = 5;
  EXPECT_EQ(app::Autoplay::run(s, out, err), 0);
  for (const char* line : {"specials formed: ", "specials set off: ", "combinations: "})
    EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
}

// With boosters the bot spends held boosters through the strip's button and a tap on a piece; the uses are
// counted by kind, they show in the summary, and the game plays back from its replay as recorded.
TEST(Autoplay, TheBotUsesBoostersThroughTheStripAndTheGamePlaysBackAsRecorded) {
  app::GameResult r = app::Autoplay::playGame(1, 11, app::BotKind::Random, 6, 30, nullptr, {},
                                              app::ReplayPace::Recorded, true);
  ASSERT_FALSE(r.fault) << *r.fault;
  int used = 0;
  for (int n : r.boostersUsed) used += n;
  EXPECT_GT(used, 0);
  EXPECT_EQ(r.boostersUsed[2] + r.boostersUsed[3] + r.boostersUsed[7], 0) << "never the boosters the strip never offers";
  EXPECT_TRUE(r.replay.boosters);
  std::string error;
  auto parsed = app::Replay::parse(r.replay.text(), error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_TRUE(parsed->boosters);
  app::GameResult again = app::Autoplay::playGame(parsed->level, parsed->seed, parsed->bot, parsed->moves, 30, &*parsed,
                                                  {}, app::ReplayPace::Recorded, parsed->boosters);
  EXPECT_FALSE(again.fault) << *again.fault;
  EXPECT_EQ(again.boostersUsed, r.boostersUsed);
  EXPECT_EQ(again.score, r.score);

  app::AutoplaySettings s;
  s.levels = {1};
  s.moves = 4;
  s.seed = 4;
  s.boosters = true;
  std::ostringstream out, err;
  EXPECT_EQ(app::Autoplay::run(s, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("boosters used: "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("(lollipop "), std::string::npos) << out.str();
}

// The free switch is spent by a drag through the input, as a player spends it: both bots complete a free
// swap (the seed is one whose game draws the free switch early), and the summary counts it.
TEST(Autoplay, BothBotsCompleteAFreeSwapAndTheSummaryCountsIt) {
  for (app::BotKind bot : {app::BotKind::Random, app::BotKind::Greedy}) {
    SCOPED_TRACE(app::SwapBot::name(bot));
    app::AutoplaySettings s;
    s.bot = bot;
    s.levels = {1};
    s.moves = 12;
    s.seed = 4;
    s.boosters = true;
    std::ostringstream out, err;
    EXPECT_EQ(app::Autoplay::run(s, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("free switch "), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("free switch 0)"), std::string::npos) << out.str();
  }
}

TEST(Autoplay, ATimedGameGivesTheClockItHadCountedWhenTheLevelBeganToEnd) {
  // Level 5 is limited by time: the figure its time limit is tuned from is the clock when the win began to
  // play out, not after the end-of-level bonus.
  std::optional<int> atEnd;
  float given = 0;
  auto watch = [&](app::GameSession& s) {
    const WinningConditions* goals = s.goals();
    if (!atEnd && goals && s.ending()) {
      atEnd = static_cast<int>(goals->timeKeeper);
      given = goals->TimeGiven;
    }
  };
  app::GameResult timed = app::Autoplay::playGame(5, 3, app::BotKind::Greedy, 200, 30, nullptr, watch);
  ASSERT_FALSE(timed.fault) << *timed.fault;
  ASSERT_EQ(timed.result, WinningConditions::Result::Completed);
  ASSERT_TRUE(atEnd && timed.clockUsed);
  EXPECT_EQ(*timed.clockUsed, *atEnd);
  EXPECT_GT(*timed.clockUsed, 0);
  EXPECT_LE(*timed.clockUsed, given);
  // A moves level has no clock to give, and its summary row shows none.
  app::AutoplaySettings s;
  s.bot = app::BotKind::Greedy;
  s.levels = {1};
  s.moves = 200;
  std::ostringstream out, err;
  ASSERT_EQ(app::Autoplay::run(s, out, err), 0) << err.str() << out.str();
  std::istringstream text(out.str());
  std::string head, row;
  while (std::getline(text, head) && head.rfind("level ", 0) != 0) {
  }
  std::getline(text, row);
  EXPECT_EQ(head.substr(head.size() - 9), "clock max") << head;
  EXPECT_EQ(row.substr(row.find_last_not_of(' ')), "-") << row;
}
