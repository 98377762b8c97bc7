/*
 * Tests the process-wide PlayerPrefs store against a real SQLite file in a temporary folder.
 * Setters change memory at once, and a save, a close or the end of a batch carries the changes
 * towards the file. Tests check the disk by reopening the store, by reading the file over a
 * separate SQLite connection, or by killing a forked child and opening what it left behind. Other
 * groups damage or lock the file first, or turn on write-behind, where a batch's end hands its
 * changes to a writer. Because the store is shared, teardown turns write-behind off and closes it
 * before the folder goes.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

// Returns an empty path when the folder cannot be made, which SetUp turns into a failed assertion
// before a test can use it.
fs::path makeTempFolder() {
  std::string pattern = "/tmp/prefs-test-XXXXXX";
  const char* made = mkdtemp(pattern.data());
  return made ? fs::path(made) : fs::path();
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates and rewrites the existing file in place instead of replacing it, so a connection that
// already has it open meets the new bytes.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A fixed formula, so the damage is the same on each run: the bytes start 11, 48, 85. SQLite files
// begin with the text "SQLite format 3", which these do not.
std::string garbage() {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) % 251);
  return bytes;
}

int countContaining(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

// A variant holds one alternative at a time, so exactly one of the three setters runs and the
// stored type follows the type in the variant.
void set(const std::string& key, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) PlayerPrefs::setInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) PlayerPrefs::setFloat(key, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) PlayerPrefs::setString(key, *s);
}

// Floats are compared by bit pattern so NaN and -0.0 count as round-tripped only when exact.
void expectStored(const std::string& key, const Value& value) {
  SCOPED_TRACE("key '" + key + "'");
  EXPECT_TRUE(PlayerPrefs::hasKey(key));
  if (const int* i = std::get_if<int>(&value)) {
    // The default must differ from the expected value, or a lost key would still pass. It is 1,
    // except when 1 is expected, and then it is 2.
    EXPECT_EQ(PlayerPrefs::getInt(key, *i == 1 ? 2 : 1), *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::getFloat(key, 1234.5f)), std::bit_cast<std::uint32_t>(*f));
  } else {
    EXPECT_EQ(PlayerPrefs::getString(key, "<default>"), std::get<std::string>(value));
  }
}

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = makeTempFolder();
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    // Write-behind is a setting of the shared store, so it is reset here to keep it from reaching
    // the next test.
    PlayerPrefs::setWriteBehind(false);
    PlayerPrefs::close();
    log::stopCapture();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Close saves pending changes, so this does not discard them. Tests about what save itself wrote
  // therefore call save first.
  void reopen() {
    PlayerPrefs::close();
    PlayerPrefs::open(folder);
  }
  fs::path file() const { return folder / "prefs.sqlite"; }

  fs::path folder;
};

// Holds the edges of each type, plus keys that are empty or contain quotes. The SQL-like text
// would break a statement built by pasting values into it, and the explicit length 12 keeps the
// NUL inside "before\0after". The table is static, so the returned reference stays valid.
const std::vector<std::pair<std::string, Value>>& roundTripTable() {
  static const std::vector<std::pair<std::string, Value>> table = {
      {"int.zero", 0},
      {"int.minus", -1},
      {"int.min", INT_MIN},
      {"int.max", INT_MAX},
      {"float.tenth", 0.1f},
      {"float.negZero", -0.0f},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.lowest", std::numeric_limits<float>::lowest()},
      {"float.denorm", std::numeric_limits<float>::denorm_min()},
      {"float.inf", std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"str.empty", std::string()},
      {"str.chinese", std::string("关卡 12：三颗星！")},
      {"str.sql", std::string("x'); DROP TABLE prefs; --")},
      {"str.nul", std::string("before\0after", 12)},
      {"str.long", std::string(200000, 'z')},
      {"", std::string("empty key")},
      {"键 with 'quote\"", 77},
  };
  return table;
}

TEST_F(PlayerPrefsTest, TypedValuesRoundTripThroughSaveAndReopen) {
  PlayerPrefs::open(folder);
  ASSERT_TRUE(PlayerPrefs::isOpen());
  for (const auto& [key, value] : roundTripTable()) set(key, value);
  // The same expectations run twice, here on values in memory and after the reopen on values
  // loaded from the file, so a failure shows which side lost them.
  for (const auto& [key, value] : roundTripTable()) expectStored(key, value);

  PlayerPrefs::save();
  reopen();
  for (const auto& [key, value] : roundTripTable()) expectStored(key, value);
}

TEST_F(PlayerPrefsTest, OverwriteReplacesValueAndTypeOnDisk) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("k", 5);
  PlayerPrefs::save();
  PlayerPrefs::setString("k", "five");
  PlayerPrefs::save();
  reopen();
  EXPECT_EQ(PlayerPrefs::getString("k"), "five");
  // The old int must be gone, not hidden beside the string: reading the key as an int now gives
  // the default.
  EXPECT_EQ(PlayerPrefs::getInt("k", -1), -1);
}

TEST_F(PlayerPrefsTest, TypeMismatchAndMissingKeysReturnTheDefault) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("i", 5);
  PlayerPrefs::setFloat("f", 2.5f);
  PlayerPrefs::setString("s", "7");
  // The first pass reads memory. The save and reopen at the end of the loop make the second pass
  // read loaded values, so the stored type must survive as well. Nothing is converted: the string
  // "7" is not an int.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
    EXPECT_EQ(PlayerPrefs::getFloat("i", -1.5f), -1.5f);
    EXPECT_EQ(PlayerPrefs::getString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::getInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::getString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::getInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::getFloat("s", -1.5f), -1.5f);
    EXPECT_EQ(PlayerPrefs::getInt("missing", 42), 42);
    EXPECT_EQ(PlayerPrefs::getFloat("missing", 4.5f), 4.5f);
    EXPECT_EQ(PlayerPrefs::getString("missing", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::hasKey("i") && PlayerPrefs::hasKey("f") && PlayerPrefs::hasKey("s"));
    EXPECT_FALSE(PlayerPrefs::hasKey("missing"));
    PlayerPrefs::save();
    reopen();
  }
}

TEST_F(PlayerPrefsTest, DeleteKeyIsImmediateAndDurableAtSave) {
  PlayerPrefs::open(folder);
  for (const char* key : {"a", "b", "c"}) PlayerPrefs::setInt(key, 1);
  PlayerPrefs::save();
  PlayerPrefs::deleteKey("b");
  // Deleting a key that does not exist must be harmless and must not disturb the pending delete of
  // "b".
  PlayerPrefs::deleteKey("never-set");
  EXPECT_FALSE(PlayerPrefs::hasKey("b"));
  EXPECT_EQ(PlayerPrefs::getInt("b", -1), -1);
  PlayerPrefs::save();
  reopen();
  EXPECT_TRUE(PlayerPrefs::hasKey("a"));
  EXPECT_FALSE(PlayerPrefs::hasKey("b"));
  EXPECT_TRUE(PlayerPrefs::hasKey("c"));
}

TEST_F(PlayerPrefsTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("old1", 1);
  PlayerPrefs::setString("old2", "x");
  PlayerPrefs::save();
  // Three kinds of key meet here: on disk, in memory only, and set after the wipe. The save has to
  // apply the wipe before the new row, or "new" would be lost with the others.
  PlayerPrefs::setInt("unsaved", 3);
  PlayerPrefs::deleteAll();
  EXPECT_FALSE(PlayerPrefs::hasKey("old1") || PlayerPrefs::hasKey("old2") || PlayerPrefs::hasKey("unsaved"));
  PlayerPrefs::setInt("new", 2);
  PlayerPrefs::save();
  reopen();
  EXPECT_FALSE(PlayerPrefs::hasKey("old1") || PlayerPrefs::hasKey("old2") || PlayerPrefs::hasKey("unsaved"));
  EXPECT_EQ(PlayerPrefs::getInt("new"), 2);
}

TEST_F(PlayerPrefsTest, CloseSavesPendingChanges) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("kept", 1);
  PlayerPrefs::setInt("dropped", 1);
  PlayerPrefs::save();
  // This delete and the string after it are left unsaved on purpose, so that only close can bring
  // them to disk.
  PlayerPrefs::deleteKey("dropped");
  PlayerPrefs::setString("late", "yes");
  PlayerPrefs::close();
  EXPECT_FALSE(PlayerPrefs::isOpen());
  EXPECT_FALSE(PlayerPrefs::hasKey("kept"));  // closed: memory-only and empty

  PlayerPrefs::open(folder);
  EXPECT_EQ(PlayerPrefs::getInt("kept"), 1);
  EXPECT_FALSE(PlayerPrefs::hasKey("dropped"));
  EXPECT_EQ(PlayerPrefs::getString("late"), "yes");
}

TEST_F(PlayerPrefsTest, BeforeOpenValuesLiveInMemoryOnlyWithOneWarning) {
  log::startCapture();
  EXPECT_FALSE(PlayerPrefs::isOpen());
  EXPECT_EQ(PlayerPrefs::getInt("k", 3), 3);
  PlayerPrefs::setInt("k", 9);
  PlayerPrefs::setString("t", "x");
  PlayerPrefs::deleteKey("t");
  PlayerPrefs::save();
  EXPECT_EQ(PlayerPrefs::getInt("k", 3), 9);
  EXPECT_FALSE(PlayerPrefs::hasKey("t"));
  // Several calls touch the closed store, yet one warning is expected for the lot, so a game
  // running without a store does not flood its log.
  EXPECT_EQ(countContaining(log::stopCapture(), "[warning] PlayerPrefs"), 1);

  // Opening loads the folder's own store; the memory-only value never reaches it.
  PlayerPrefs::open(folder);
  EXPECT_FALSE(PlayerPrefs::hasKey("k"));
  reopen();
  EXPECT_FALSE(PlayerPrefs::hasKey("k"));
}

TEST_F(PlayerPrefsTest, OpenSwitchesStoresAndCreatesMissingFolders) {
  const fs::path first = folder / "one";
  const fs::path second = folder / "two" / "nested";
  PlayerPrefs::open(first);
  PlayerPrefs::setInt("x", 1);
  PlayerPrefs::open(second);  // saves and closes "one"
  ASSERT_TRUE(PlayerPrefs::isOpen());
  EXPECT_FALSE(PlayerPrefs::hasKey("x"));
  PlayerPrefs::setInt("y", 2);
  PlayerPrefs::open(first);
  // "x" was not saved explicitly, so reading 1 here shows that opening the second store saved the
  // first. The same holds for "y" below.
  EXPECT_EQ(PlayerPrefs::getInt("x"), 1);
  EXPECT_FALSE(PlayerPrefs::hasKey("y"));
  PlayerPrefs::open(second);
  EXPECT_EQ(PlayerPrefs::getInt("y"), 2);
  EXPECT_TRUE(fs::is_regular_file(second / "prefs.sqlite"));
}

// Runs in the forked child: saves twice, signals the parent and waits to be killed.
[[noreturn]] void saveThenWaitForKill(const fs::path& folder, int signalFd) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("coins", 100);
  PlayerPrefs::setString("name", "旧名字");
  PlayerPrefs::setInt("gone", 1);
  PlayerPrefs::save();
  // The second save changes values the first one wrote, so the parent can tell the latest commit
  // from the earlier one: 2500, not 100.
  PlayerPrefs::setInt("coins", 2500);
  PlayerPrefs::setString("name", "玩家");
  PlayerPrefs::setFloat("volume", 0.3f);
  PlayerPrefs::deleteKey("gone");
  PlayerPrefs::save();
  PlayerPrefs::setInt("afterLastSave", 1);  // may or may not survive the kill
  // The byte is sent after save has returned, so once the parent reads it, the save is known to be
  // finished.
  if (write(signalFd, "s", 1) != 1) _exit(1);
  // Never returning matters: a normal exit path could close the store and save, which would hide a
  // save that was not durable.
  for (;;) pause();
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveSigkill) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    saveThenWaitForKill(folder, fds[1]);
  }
  ::close(fds[1]);
  char byte = 0;
  // With the parent's write end closed, the child's is the last one. If the child dies early the
  // read returns 0 at end of file instead of blocking forever.
  const ssize_t got = read(fds[0], &byte, 1);
  ::close(fds[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Checked after the child is killed and reaped, so a failure here leaves no process behind.
  ASSERT_EQ(got, 1) << "the child died before it saved";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  PlayerPrefs::open(folder);
  EXPECT_EQ(PlayerPrefs::getInt("coins"), 2500);
  EXPECT_EQ(PlayerPrefs::getString("name"), "玩家");
  EXPECT_EQ(PlayerPrefs::getFloat("volume"), 0.3f);
  EXPECT_FALSE(PlayerPrefs::hasKey("gone"));
}

// Runs `body` in a forked child that is killed with SIGKILL as soon as `body` returns; false when the
// child died otherwise.
bool killedAfter(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A change in two writes with a save between them, as a coin write and its record used to be: inside a
// batch the save waits, so a kill before the batch ends keeps neither and one after keeps both.
TEST_F(PlayerPrefsTest, InsideABatchASaveWaitsForTheBatchAndTheChangeLandsWhole) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("coins", 10);
  PlayerPrefs::save();
  // The save stands between the two writes on purpose. Outside a batch it would commit 110 coins
  // without the marker.
  const auto grant = [] {
    PlayerPrefs::setInt("coins", 110);
    PlayerPrefs::save();
    PlayerPrefs::setString("marker", "paid");
  };
  ASSERT_TRUE(killedAfter([&] {
    // Neither the end of the inner batch nor the explicit save after it may commit while the outer
    // one is open.
    PlayerPrefs::Batch outer;
    {
      PlayerPrefs::Batch inner;
      grant();
    }
    PlayerPrefs::save();
    raise(SIGKILL);  // before the outer batch ends
  }));
  reopen();
  EXPECT_EQ(PlayerPrefs::getInt("coins"), 10);
  EXPECT_FALSE(PlayerPrefs::hasKey("marker"));
  PlayerPrefs::close();
  // This time the batch ends as the lambda returns, just before the kill, so both writes must be
  // on disk.
  ASSERT_TRUE(killedAfter([&] {
    PlayerPrefs::open(folder);
    PlayerPrefs::Batch batch;
    grant();
  }));
  PlayerPrefs::open(folder);
  EXPECT_EQ(PlayerPrefs::getInt("coins"), 110);
  EXPECT_EQ(PlayerPrefs::getString("marker"), "paid");
}

// A component that changes the store in its update and can kill the process in its lateUpdate, the frame
// not yet ended.
struct Spender : Component {
  bool dieInTheFrame = false;
  void update() override {
    PlayerPrefs::setInt("coins", PlayerPrefs::getInt("coins") - 50);
    // Sits between the two changes, so without a batch around the frame a kill in lateUpdate would
    // leave 50 coins and no packs.
    PlayerPrefs::save();
    PlayerPrefs::setInt("packs", PlayerPrefs::getInt("packs") + 3);
  }
  void lateUpdate() override {
    if (dieInTheFrame) raise(SIGKILL);
  }
};

TEST_F(PlayerPrefsTest, AFrameCommitsWhatItChangedWhenItEndsAndNothingBefore) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("coins", 100);
  PlayerPrefs::save();
  // Closed before forking, so the child opens its own connection to the file.
  PlayerPrefs::close();
  for (bool inTheFrame : {true, false}) {
    SCOPED_TRACE(inTheFrame ? "killed in the frame" : "killed after the frame");
    ASSERT_TRUE(killedAfter([&] {
      PlayerPrefs::open(folder);
      Engine engine;
      GameObject::create("spender")->addComponent<Spender>()->dieInTheFrame = inTheFrame;
      engine.step(0.02f);
    }));
    PlayerPrefs::open(folder);
    // Killed in the frame, the file keeps 100 coins and no packs. Killed after it, the update has
    // landed whole: 100 - 50 = 50 coins and 0 + 3 = 3 packs.
    EXPECT_EQ(PlayerPrefs::getInt("coins"), inTheFrame ? 100 : 50);
    EXPECT_EQ(PlayerPrefs::getInt("packs"), inTheFrame ? 0 : 3);
    PlayerPrefs::close();
  }
}

// A handler that threw halfway leaves its half in memory, not on disk; the next save writes what is there.
TEST_F(PlayerPrefsTest, ABatchLeftByAnExceptionWritesNothingAndTheNextSaveWritesItAll) {
  PlayerPrefs::open(folder);
  // The exception is caught inside the child, so unwinding ends the batch before the kill. The
  // file then shows whether that end wrote anything.
  ASSERT_TRUE(killedAfter([] {
    try {
      PlayerPrefs::Batch batch;
      PlayerPrefs::setInt("half", 1);
      throw std::runtime_error("handler failed");
    } catch (const std::runtime_error&) {
    }
  }));
  reopen();
  EXPECT_FALSE(PlayerPrefs::hasKey("half"));
  // Repeated in the parent, which lives on, to follow the half-made change in memory through to
  // the next ordinary save.
  try {
    PlayerPrefs::Batch batch;
    PlayerPrefs::setInt("half", 1);
    throw std::runtime_error("handler failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(PlayerPrefs::getInt("half"), 1) << "kept in memory";
  PlayerPrefs::setInt("whole", 2);
  PlayerPrefs::save();
  reopen();
  EXPECT_EQ(PlayerPrefs::getInt("half"), 1);
  EXPECT_EQ(PlayerPrefs::getInt("whole"), 2);
}

// Writing the value already held is no change: a deleteAll or a delete before it still reaches the disk.
TEST_F(PlayerPrefsTest, RewritingTheHeldValueKeepsEarlierDeletesPending) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("a", 1);
  PlayerPrefs::setFloat("f", -0.0f);
  PlayerPrefs::save();
  PlayerPrefs::setInt("a", 1);
  // 0.0f == -0.0f is true, so a store comparing floats by value would skip this write. The check
  // after the reopen wants zero bits, without the sign bit.
  PlayerPrefs::setFloat("f", 0.0f);  // another bit pattern: a change
  PlayerPrefs::save();
  reopen();
  EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::getFloat("f", 1)), 0u);
  PlayerPrefs::deleteKey("a");
  PlayerPrefs::setInt("a", 1);
  PlayerPrefs::deleteAll();
  // "f" held 0.0 before deleteAll, but the wipe removed it, so setting the same number is a change
  // again. Measured against the old value, it would be skipped and the key lost.
  PlayerPrefs::setFloat("f", 0.0f);
  PlayerPrefs::save();
  reopen();
  EXPECT_FALSE(PlayerPrefs::hasKey("a"));
  EXPECT_TRUE(PlayerPrefs::hasKey("f"));
}

// ---- damaged stores ----

void makeForeignDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs (something_else TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// 400 values of 100 characters make a file of over 40,000 bytes. Cutting it in half keeps the
// header, so it still starts like a database while later content is gone. The store is closed
// first so that its data is in the file before the cut.
void makeTruncatedStore(const fs::path& file) {
  PlayerPrefs::open(file.parent_path());
  for (int i = 0; i < 400; ++i) PlayerPrefs::setString("key" + std::to_string(i), std::string(100, 'v'));
  PlayerPrefs::close();
  fs::resize_file(file, fs::file_size(file) / 2);
}

// Gives -1 when there is no row or the statement cannot be prepared, a value that the page check
// in the index helper rejects.
int queryInt(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  const int value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  return value;
}

// Only the key index is broken: reading the rows alone would not notice.
void makeStoreWithDamagedIndex(const fs::path& file) {
  PlayerPrefs::open(file.parent_path());
  for (int i = 0; i < 5; ++i) PlayerPrefs::setInt("key" + std::to_string(i), i);
  PlayerPrefs::close();
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const int pageSize = queryInt(db, "PRAGMA page_size");
  const int indexPage = queryInt(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
  sqlite3_close(db);
  // Page 1 holds the database header and schema, so an index root must lie beyond it. This also
  // catches the -1 of a failed query.
  ASSERT_GT(indexPage, 1);
  // Opened for reading and writing because an output stream alone would truncate the file and
  // destroy far more than the index.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  // SQLite numbers pages from 1, so page n starts at (n - 1) * pageSize: with 4096-byte pages,
  // page 3 starts at byte 8192. The garbage is cut to one page so that it does not spill into the
  // next.
  out.seekp(static_cast<std::streamoff>(indexPage - 1) * pageSize);
  out << garbage().substr(0, static_cast<std::size_t>(pageSize));
}

// A named way to spoil the store. `apply` gets the path where the store file belongs and must
// leave something unusable there.
struct Damage {
  const char* name;
  std::function<void(const fs::path& file)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStoreTest : public PlayerPrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreWorks) {
  GetParam().apply(file());
  const bool wasRegularFile = fs::is_regular_file(file());
  // Read before the open, to prove later that the file was moved aside unchanged. A folder in the
  // file's place has no bytes to compare.
  const std::string damagedBytes = wasRegularFile ? readFile(file()) : "";

  log::startCapture();
  PlayerPrefs::open(folder);
  const auto lines = log::stopCapture();
  EXPECT_EQ(countContaining(lines, "[warning] PlayerPrefs"), 1);
  EXPECT_EQ(countContaining(lines, "prefs.sqlite.corrupt-1"), 1);
  ASSERT_TRUE(PlayerPrefs::isOpen());
  // The truncated and damaged-index stores did contain "key0", so its absence shows that the new
  // store starts empty instead of salvaging rows.
  EXPECT_FALSE(PlayerPrefs::hasKey("key0"));
  const fs::path aside = folder / "prefs.sqlite.corrupt-1";
  ASSERT_TRUE(fs::exists(aside));
  if (wasRegularFile) {
    EXPECT_EQ(readFile(aside), damagedBytes);
  }

  PlayerPrefs::setInt("fresh", 11);
  PlayerPrefs::save();
  // The second open must log no warning at all, which shows that the replacement is itself a sound
  // store.
  log::startCapture();
  reopen();
  EXPECT_EQ(countContaining(log::stopCapture(), "[warning]"), 0);
  EXPECT_EQ(PlayerPrefs::getInt("fresh"), 11);
}

// The names become part of the test names, so they must stay letters, digits or underscores and be
// unique. The folder case contains another folder, so a plain remove of an empty directory would
// not clear it.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreTest,
    ::testing::Values(Damage{"GarbageBytes", [](const fs::path& f) { writeFile(f, garbage()); }},
                      Damage{"FolderInPlace", [](const fs::path& f) { fs::create_directories(f / "inner"); }},
                      Damage{"TruncatedStore", makeTruncatedStore},
                      Damage{"DamagedIndex", makeStoreWithDamagedIndex},
                      Damage{"ForeignSchema", makeForeignDatabase}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Round 1 leaves corrupt-1 in place, so round 2 must pick corrupt-2 and not overwrite the earlier
// copy.
TEST_F(PlayerPrefsTest, RepeatedDamageUsesTheNextFreeAsideName) {
  for (int round = 1; round <= 2; ++round) {
    writeFile(file(), garbage());
    PlayerPrefs::open(folder);
    ASSERT_TRUE(PlayerPrefs::isOpen());
    PlayerPrefs::close();
    EXPECT_TRUE(fs::is_regular_file(folder / ("prefs.sqlite.corrupt-" + std::to_string(round))));
  }
}

TEST_F(PlayerPrefsTest, DamageWhileOpenIsRecoveredAtSaveWithoutLosingValues) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("before", 1);
  PlayerPrefs::save();
  // This wipes out "before", which was already saved and is no longer pending. Recovery must
  // therefore write everything held in memory to the new file, not just the changes since the last
  // save.
  writeFile(file(), garbage());
  PlayerPrefs::setInt("after", 2);
  log::startCapture();
  PlayerPrefs::save();
  EXPECT_EQ(countContaining(log::stopCapture(), "prefs.sqlite.corrupt-1"), 1);
  reopen();
  EXPECT_EQ(PlayerPrefs::getInt("before"), 1);
  EXPECT_EQ(PlayerPrefs::getInt("after"), 2);
}

// Another connection holding the file, as another process would; `begin` names its transaction's lock.
class OtherConnection {
 public:
  OtherConnection(const fs::path& file, const char* begin) {
    holds_ = sqlite3_open(file.c_str(), &db_) == SQLITE_OK && sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~OtherConnection() { release(); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  // Tells whether the lock was obtained, not whether it is still held: release does not reset it.
  bool holds() const { return holds_; }
  // May be called early and again by the destructor, since the cleared pointer makes the second
  // call do nothing.
  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool holds_ = false;
};

TEST_F(PlayerPrefsTest, StoreLockedByAnotherConnectionIsNotMovedAside) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("coins", 7);
  PlayerPrefs::close();

  // BEGIN EXCLUSIVE takes its lock at once, before any statement runs. The store must treat a busy
  // file as unavailable, not as damaged.
  OtherConnection other(file(), "BEGIN EXCLUSIVE");
  ASSERT_TRUE(other.holds());
  PlayerPrefs::open(folder);
  EXPECT_FALSE(PlayerPrefs::isOpen());
  PlayerPrefs::setInt("coins", 0);  // memory only: must not reach the locked file later
  PlayerPrefs::close();
  other.release();

  EXPECT_FALSE(fs::exists(folder / "prefs.sqlite.corrupt-1"));
  PlayerPrefs::open(folder);
  EXPECT_EQ(PlayerPrefs::getInt("coins"), 7);
}

// Reads one stored int straight from the file, as another process would see it.
std::optional<int> storedInt(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> found;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) found = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return found;
}

// Another connection holds the file while a frame ends: written behind, the frame does not wait out the
// lock (in line it would wait the whole busy timeout and fail), and its changes land whole once it is free.
TEST_F(PlayerPrefsTest, WrittenBehindAFrameDoesNotWaitForABusyFileAndItsChangesLandWhole) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setWriteBehind(true);
  PlayerPrefs::setInt("coins", 10);
  // Puts 10 in the file before the lock is taken, so the 110 found at the end must come from the
  // frame.
  PlayerPrefs::save();
  OtherConnection other(file(), "BEGIN EXCLUSIVE");
  ASSERT_TRUE(other.holds());
  log::startCapture();
  {
    PlayerPrefs::Batch frame;
    PlayerPrefs::setInt("coins", 110);
    PlayerPrefs::save();
    PlayerPrefs::setInt("packs", 3);
  }
  EXPECT_EQ(PlayerPrefs::getInt("coins"), 110);  // the store reads at once while the write waits
  other.release();
  // Must come after the release. Turning write-behind off waits for the pending write, which could
  // not finish while the lock was held.
  PlayerPrefs::setWriteBehind(false);  // what was handed over is written first
  EXPECT_EQ(countContaining(log::stopCapture(), "save failed"), 0);
  EXPECT_EQ(storedInt(file(), "coins"), 110);
  EXPECT_EQ(storedInt(file(), "packs"), 3);
}

// A save outside a batch is durable when it returns, with a frame's write still behind it or not; a key
// changed in both is stored with the later value.
TEST_F(PlayerPrefsTest, WrittenBehindASaveOrCloseStillReturnsWithEverythingOnDisk) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setWriteBehind(true);
  // Repeated because the order of the frame's write and the save depends on thread timing, and one
  // round could pass by luck.
  for (int round = 1; round <= 20; ++round) {
    {
      PlayerPrefs::Batch frame;
      PlayerPrefs::setInt("frame", round);
      PlayerPrefs::setInt("both", round);
      // On odd rounds the frame deletes a key that the save then sets. A frame write landing late
      // would remove it again, just as it would turn "both" from -3 back to 3 in round 3.
      if (round % 2) PlayerPrefs::deleteKey("saved");
    }
    PlayerPrefs::setInt("both", -round);
    PlayerPrefs::setInt("saved", round);
    PlayerPrefs::save();
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(storedInt(file(), "frame"), round);
    EXPECT_EQ(storedInt(file(), "both"), -round);
    EXPECT_EQ(storedInt(file(), "saved"), round);
  }
  {
    PlayerPrefs::Batch frame;
    PlayerPrefs::deleteAll();
    PlayerPrefs::setInt("last", 1);
  }
  PlayerPrefs::close();
  EXPECT_EQ(storedInt(file(), "last"), 1);
  // The last round stored 20 here, so nullopt shows that close also carried out the deleteAll
  // handed over by the final frame.
  EXPECT_EQ(storedInt(file(), "frame"), std::nullopt);
}

// A kill while the writer waits for the file loses nothing handed over: the next open replays the log, and a
// torn record at its end (the kill came mid-append) is dropped.
TEST_F(PlayerPrefsTest, WrittenBehindAKillBeforeTheWriteLandsLosesNothingHandedOver) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setInt("coins", 10);
  PlayerPrefs::close();
  OtherConnection other(file(), "BEGIN IMMEDIATE");  // readers may read (the child opens), no one may write
  ASSERT_TRUE(other.holds());
  ASSERT_TRUE(killedAfter([&] {
    PlayerPrefs::open(folder);
    PlayerPrefs::setWriteBehind(true);
    {
      PlayerPrefs::Batch frame;
      PlayerPrefs::setInt("coins", 110);
      PlayerPrefs::setString("marker", "paid");
      PlayerPrefs::deleteKey("coins.old");
    }
    {
      // A second batch changes the same key, so replay has to keep the order: 110 first, then 60.
      PlayerPrefs::Batch frame;
      PlayerPrefs::setInt("coins", 60);
    }
  }));
  other.release();
  EXPECT_EQ(storedInt(file(), "coins"), 10);  // the file never took them
  {
    std::ofstream torn(folder / "prefs.sqlite-handed", std::ios::binary | std::ios::app);
    // Six bytes stand in for an unfinished record. The length is explicit because the text
    // contains zero bytes, and append mode puts them after the records the child left.
    torn << std::string("\x40\0\0\0\x01\x02", 6);
  }
  PlayerPrefs::open(folder);
  EXPECT_EQ(PlayerPrefs::getInt("coins"), 60);
  EXPECT_EQ(PlayerPrefs::getString("marker"), "paid");
  EXPECT_EQ(storedInt(file(), "coins"), 60);  // and the open made them durable
  // Once replayed, the log must be gone, or a later open could apply the old changes over newer
  // values.
  EXPECT_FALSE(fs::exists(folder / "prefs.sqlite-handed"));
}

// The writer writes what a batch's end handed over, never the rows of the frame running meanwhile.
TEST_F(PlayerPrefsTest, WrittenBehindTheWriterNeverWritesHalfOfTheNextFrame) {
  PlayerPrefs::open(folder);
  PlayerPrefs::setWriteBehind(true);
  // The lock keeps the first frame's write waiting until the next frame is already under way.
  OtherConnection other(file(), "BEGIN EXCLUSIVE");
  ASSERT_TRUE(other.holds());
  {
    PlayerPrefs::Batch frame;
    PlayerPrefs::setInt("first", 1);
  }
  {
    PlayerPrefs::Batch next;
    PlayerPrefs::setInt("coins", 110);  // half of a grant: its record follows later in the frame
    other.release();
    // The first frame's write lands while this one runs (a bound, not a speed check).
    for (int i = 0; i < 500 && storedInt(file(), "first") != 1; ++i) usleep(10000);
    // The wait before this is bounded at 500 tries of 10 ms, about 5 seconds. A read refused by a
    // lock counts as not yet written.
    EXPECT_EQ(storedInt(file(), "first"), 1);
    // Memory already holds 110 coins, but the batch is still open, so the file must show no sign
    // of them.
    EXPECT_EQ(storedInt(file(), "coins"), std::nullopt);
    PlayerPrefs::setString("marker", "paid");
  }
  PlayerPrefs::save();
  EXPECT_EQ(storedInt(file(), "coins"), 110);
}

}  // namespace
}  // namespace engine
