#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The variant index is the type code stored in the database: 0 int, 1 float, 2 string.
using Value = std::variant<int, float, std::string>;
using Table = std::map<std::string, Value>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

constexpr const char* kFileName = "prefs.sqlite";
constexpr int kBusyTimeoutMs = 2000;
constexpr int kMaxAsideNames = 1000;

// The rows a transaction writes, taken out of the store's pending set: a key without a value was deleted.
struct Changes {
  bool clearAll = false;
  std::vector<std::pair<std::string, std::optional<Value>>> rows;
};

// Everything is guarded by `mutex`. The database handle is used by one thread at a time: the writer thread
// only while `writing` is set (it takes a handed-over transaction under the lock, then writes it without),
// every other use only under the lock after waiting for the hand-over queue to drain.
struct Store {
  std::mutex mutex;
  sqlite3* db = nullptr;
  std::filesystem::path file;
  Table values;
  std::set<std::string> dirty;  // keys changed or deleted since the last save
  bool clearAll = false;        // deleteAll since the last save
  bool warnedMemoryOnly = false;
  bool warnedSaveFailed = false;  // a failing disk is reported once, not at every frame's commit
  int batchDepth = 0;

  bool writeBehind = false;    // the end of the outermost batch hands its rows to the writer thread
  std::deque<Changes> handedOver;  // taken at batch ends, in order, not yet written
  bool writing = false;        // the writer thread is writing one (and owns db)
  bool recoverNext = false;    // the writer found the file damaged: the next save moves it aside
  bool stopping = false;
  std::condition_variable wake;  // to the writer thread: a hand-over or stopping
  std::condition_variable idle;  // from it: the queue drained
  // Heap-held so a forked child, which has no such thread, can forget it without joining.
  std::thread* writer = nullptr;
  // The batches handed over since the file last held everything: appended (no sync) before the hand-over,
  // so a kill while the writer syncs loses nothing; replayed at open, emptied once the file holds it all.
  int logFd = -1;
  bool warnedLog = false;

  void stopWriter();
  ~Store() {
    stopWriter();
    if (logFd >= 0) ::close(logFd);
    sqlite3_close(db);
  }
};

Store& store() {
  static Store s;
  return s;
}

void warn(const std::string& text) { log::warning("PlayerPrefs: " + text); }

std::string pathText(const std::filesystem::path& p) { return p.string(); }

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

Statement prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return Statement(raw, &sqlite3_finalize);
}

void bindText(sqlite3_stmt* st, int index, const std::string& text) {
  sqlite3_bind_text64(st, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* st, int index) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(st, index));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, index))) : std::string();
}

// Floats are stored by their bit pattern: SQLite turns NaN into NULL and may drop the sign of -0.0.
std::int64_t floatBits(float f) { return std::bit_cast<std::uint32_t>(f); }

bool readValue(sqlite3_stmt* st, Value& out) {
  const int type = sqlite3_column_int(st, 1);
  const int storage = sqlite3_column_type(st, 2);
  const std::int64_t number = sqlite3_column_int64(st, 2);
  if (type == 0 && storage == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
    out = static_cast<int>(number);
  } else if (type == 1 && storage == SQLITE_INTEGER && number >= 0 && number <= UINT32_MAX) {
    out = std::bit_cast<float>(static_cast<std::uint32_t>(number));
  } else if (type == 2 && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
    out = columnText(st, 2);
  } else {
    return false;
  }
  return true;
}

int loadRows(sqlite3* db, Table& out) {
  int rc = SQLITE_OK;
  Statement st = prepare(db, "SELECT key, type, value FROM prefs", rc);
  if (rc != SQLITE_OK) return rc;
  int skipped = 0;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    Value value;
    if (readValue(st.get(), value)) {
      out[columnText(st.get(), 0)] = std::move(value);
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) warn("skipped " + std::to_string(skipped) + " unreadable row(s)");
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// quick_check walks every page, so damage outside the rows we read is still caught at open.
int checkIntegrity(sqlite3* db) {
  int rc = SQLITE_OK;
  Statement st = prepare(db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW) return rc;
  return columnText(st.get(), 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

int prepareSchema(sqlite3* db) {
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  int rc = exec(db, "PRAGMA synchronous=FULL");
  if (rc == SQLITE_OK) rc = checkIntegrity(db);
  if (rc == SQLITE_OK) {
    rc = exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
  }
  return rc;
}

// Opens the database file and loads its rows. On failure the handle is closed and the error returned.
int attach(Store& s, Table& loaded, std::string& message) {
  int rc = sqlite3_open_v2(pathText(s.file).c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = prepareSchema(s.db);
  if (rc == SQLITE_OK) rc = loadRows(s.db, loaded);
  if (rc != SQLITE_OK) {
    message = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
    sqlite3_close(s.db);
    s.db = nullptr;
    loaded.clear();
  }
  return rc;
}

bool pathTaken(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
  return std::filesystem::path(p.string() + suffix);
}

// Renames the file (a stray folder too) and its journal files to the first free "<file>.corrupt-<n>".
std::filesystem::path moveAside(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    const auto target = withSuffix(file, ".corrupt-" + std::to_string(n));
    if (pathTaken(target)) continue;
    std::filesystem::rename(file, target, ec);
    if (ec) return {};
    for (const char* extra : {"-journal", "-wal", "-shm"}) {
      std::filesystem::rename(withSuffix(file, extra), withSuffix(target, extra), ec);
    }
    return target;
  }
  return {};
}

// Another process holding the file is no reason to move the player's data aside.
bool worthMovingAside(int rc) {
  const int primary = rc & 0xff;
  return primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM;
}

// Attaches the store's file; an unreadable one is moved aside once and a fresh one made.
void attachOrRecover(Store& s, Table& loaded) {
  std::string message;
  int rc = attach(s, loaded, message);
  if (rc == SQLITE_OK) return;
  if (pathTaken(s.file) && worthMovingAside(rc)) {
    const auto aside = moveAside(s.file);
    warn(pathText(s.file) + " is unreadable (" + message + "); " +
         (aside.empty() ? "could not move it aside" : "moved it to " + pathText(aside)) + ", starting empty");
    rc = attach(s, loaded, message);
    if (rc == SQLITE_OK) return;
  }
  log::error("PlayerPrefs: cannot use " + pathText(s.file) + " (" + message + "); keeping values in memory only");
}

int stepDone(sqlite3_stmt* st) {
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int bindValue(sqlite3_stmt* st, const Value& value) {
  sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(st, 3, *i);
  if (const float* f = std::get_if<float>(&value)) return sqlite3_bind_int64(st, 3, floatBits(*f));
  bindText(st, 3, std::get<std::string>(value));
  return SQLITE_OK;
}

int writeRow(sqlite3_stmt* upsert, sqlite3_stmt* remove, const std::string& key, const std::optional<Value>& value) {
  sqlite3_stmt* st = value ? upsert : remove;
  bindText(st, 1, key);
  if (value) bindValue(st, *value);
  return stepDone(st);
}

int applyChanges(sqlite3* db, const Changes& changes) {
  int rc = changes.clearAll ? exec(db, "DELETE FROM prefs") : SQLITE_OK;
  if (rc != SQLITE_OK) return rc;
  Statement upsert = prepare(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", rc);
  if (rc != SQLITE_OK) return rc;
  Statement remove = prepare(db, "DELETE FROM prefs WHERE key = ?1", rc);
  for (auto row = changes.rows.begin(); rc == SQLITE_OK && row != changes.rows.end(); ++row) {
    rc = writeRow(upsert.get(), remove.get(), row->first, row->second);
  }
  return rc;
}

int writeTransaction(sqlite3* db, const Changes& changes) {
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  rc = applyChanges(db, changes);
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
  return rc;
}

bool hasChanges(const Store& s) { return s.clearAll || !s.dirty.empty(); }

// Moves the pending set into rows to write, with the values held now.
Changes takeChanges(Store& s) {
  Changes changes{std::exchange(s.clearAll, false), {}};
  changes.rows.reserve(s.dirty.size());
  for (const std::string& key : s.dirty) {
    const auto it = s.values.find(key);
    changes.rows.emplace_back(key, it == s.values.end() ? std::nullopt : std::optional<Value>(it->second));
  }
  s.dirty.clear();
  return changes;
}

// Rows that did not reach the disk are pending again; a key changed since is written with its newer value.
void putBack(Store& s, const Changes& changes) {
  s.clearAll = s.clearAll || changes.clearAll;
  for (const auto& row : changes.rows) s.dirty.insert(row.first);
}

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The file went bad while open: start a fresh file and write the whole in-memory table to it.
void recoverForSave(Store& s) {
  sqlite3_close(s.db);
  s.db = nullptr;
  Table ignored;
  attachOrRecover(s, ignored);
  s.clearAll = true;
  for (const auto& [key, value] : s.values) s.dirty.insert(key);
}

// ---- the log of batches handed over ----
// A record: its payload's length and FNV-1a hash (4 bytes each, little-endian), then the payload: the
// clear-all flag, the row count, and each row as a type byte (0 deleted, 1 int, 2 float, 3 string), the key
// and the value. A record cut short by a crash fails its length or hash and ends the replay.

std::filesystem::path logPath(const Store& s) { return withSuffix(s.file, "-handed"); }

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

bool get32(std::string_view& in, std::uint32_t& v) {
  if (in.size() < 4) return false;
  v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  in.remove_prefix(4);
  return true;
}

void putText(std::string& out, const std::string& text) {
  put32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

bool getText(std::string_view& in, std::string& text) {
  std::uint32_t n = 0;
  if (!get32(in, n) || in.size() < n) return false;
  text.assign(in.substr(0, n));
  in.remove_prefix(n);
  return true;
}

std::uint32_t fnv1a(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

std::string encodeRecord(const Changes& changes) {
  std::string payload;
  payload += static_cast<char>(changes.clearAll ? 1 : 0);
  put32(payload, static_cast<std::uint32_t>(changes.rows.size()));
  for (const auto& [key, value] : changes.rows) {
    payload += static_cast<char>(value ? value->index() + 1 : 0);
    putText(payload, key);
    if (!value) continue;
    if (const int* i = std::get_if<int>(&*value)) put32(payload, static_cast<std::uint32_t>(*i));
    else if (const float* f = std::get_if<float>(&*value)) put32(payload, std::bit_cast<std::uint32_t>(*f));
    else putText(payload, std::get<std::string>(*value));
  }
  std::string record;
  put32(record, static_cast<std::uint32_t>(payload.size()));
  put32(record, fnv1a(payload));
  return record + payload;
}

bool decodeRow(std::string_view& in, std::pair<std::string, std::optional<Value>>& row) {
  if (in.empty()) return false;
  const int type = static_cast<unsigned char>(in[0]);
  in.remove_prefix(1);
  if (type > 3 || !getText(in, row.first)) return false;
  std::uint32_t n = 0;
  std::string text;
  if (type == 0) row.second.reset();
  else if (type == 3 && getText(in, text)) row.second = std::move(text);
  else if (type != 3 && get32(in, n)) row.second = type == 1 ? Value(static_cast<int>(n)) : Value(std::bit_cast<float>(n));
  else return false;
  return true;
}

// The whole records of the log, in order; a torn or damaged tail is dropped.
std::vector<Changes> decodeLog(std::string_view in) {
  std::vector<Changes> out;
  std::uint32_t size = 0, hash = 0;
  while (get32(in, size) && get32(in, hash) && in.size() >= size && fnv1a(in.substr(0, size)) == hash) {
    std::string_view payload = in.substr(0, size);
    in.remove_prefix(size);
    Changes changes;
    std::uint32_t rows = 0;
    if (payload.empty()) break;
    changes.clearAll = payload[0] != 0;
    payload.remove_prefix(1);
    bool whole = get32(payload, rows);
    for (std::uint32_t r = 0; whole && r < rows; ++r) whole = decodeRow(payload, changes.rows.emplace_back());
    if (!whole || !payload.empty()) break;
    out.push_back(std::move(changes));
  }
  return out;
}

// Made when the store opens with write-behind on (or write-behind is turned on), not in a frame: creating a
// file waits for the file system's journal, which the writer's syncs keep busy.
void openLog(Store& s) {
  if (s.logFd < 0 && s.db) s.logFd = ::open(logPath(s).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

void appendToLog(Store& s, const Changes& changes) {
  openLog(s);
  const std::string record = encodeRecord(changes);
  bool whole = s.logFd >= 0;
  for (std::size_t done = 0; whole && done < record.size();) {
    const ssize_t n = ::write(s.logFd, record.data() + done, record.size() - done);
    whole = n > 0;
    if (whole) done += static_cast<std::size_t>(n);
  }
  if (!whole && !std::exchange(s.warnedLog, true))
    warn("cannot log a change for a kill (" + std::string(std::strerror(errno)) + "); it is written all the same");
}

// The file holds everything handed over: the log starts afresh.
void emptyLog(Store& s) {
  if (s.logFd >= 0 && ::ftruncate(s.logFd, 0) != 0 && !std::exchange(s.warnedLog, true))
    warn("cannot empty " + pathText(logPath(s)) + ": " + std::strerror(errno));
}

// What a killed run had handed over and not yet written is applied again, in order: each record holds the
// values themselves, so one the file already had changes nothing.
void replayLog(Store& s) {
  std::ifstream in(logPath(s), std::ios::binary);
  if (!in) return;
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  for (const Changes& changes : decodeLog(bytes)) {
    if (changes.clearAll) {
      s.values.clear();
      s.dirty.clear();
      s.clearAll = true;
    }
    for (const auto& [key, value] : changes.rows) {
      if (value) s.values[key] = *value;
      else s.values.erase(key);
      s.dirty.insert(key);
    }
  }
}

// Settles a transaction's outcome: rows that failed are pending again, and a failing disk is reported once.
void settleWrite(Store& s, const Changes& changes, int rc) {
  if (rc == SQLITE_OK) {
    s.warnedSaveFailed = false;
    return;
  }
  putBack(s, changes);
  if (!std::exchange(s.warnedSaveFailed, true)) {
    warn(std::string("save failed (") + (s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc)) +
         "); changes kept for the next save");
  }
}

// Writes the pending set now. Called under the lock with nothing handed over.
void saveLocked(Store& s) {
  if (!s.db) return;
  if (std::exchange(s.recoverNext, false)) recoverForSave(s);
  if (!s.db || !hasChanges(s)) return;
  Changes changes = takeChanges(s);
  int rc = writeTransaction(s.db, changes);
  if (isCorruption(rc)) {
    putBack(s, changes);
    recoverForSave(s);
    changes = takeChanges(s);
    rc = s.db ? writeTransaction(s.db, changes) : SQLITE_CANTOPEN;
  }
  settleWrite(s, changes, rc);
  if (rc == SQLITE_OK) emptyLog(s);
}

using Lock = std::unique_lock<std::mutex>;

void waitForWriter(Store& s, Lock& lock) {
  s.idle.wait(lock, [&] { return s.handedOver.empty() && !s.writing; });
}

void saveNow(Store& s, Lock& lock) {
  waitForWriter(s, lock);
  saveLocked(s);
}

// A batch's end with write-behind: its rows are taken now, whole, logged and queued; the writer thread
// writes them while the next frame runs.
void handOver(Store& s) {
  Changes changes = takeChanges(s);
  appendToLog(s, changes);
  s.handedOver.push_back(std::move(changes));
  s.wake.notify_one();
}

// The writer thread: each handed-over batch in its own transaction, in order, without the lock. One that
// fails is pending again (written with the next save); a damaged file is left to the next save on the game's
// thread, which moves it aside and writes the whole table.
void writeBehindLoop(Store& s) {
  Lock lock(s.mutex);
  for (;;) {
    s.wake.wait(lock, [&] { return !s.handedOver.empty() || s.stopping; });
    if (s.handedOver.empty()) return;
    Changes changes = std::move(s.handedOver.front());
    s.handedOver.pop_front();
    sqlite3* db = s.db;
    s.writing = true;
    lock.unlock();
    const int rc = db ? writeTransaction(db, changes) : SQLITE_CANTOPEN;
    lock.lock();
    s.writing = false;
    if (isCorruption(rc)) {
      putBack(s, changes);
      s.recoverNext = true;
    } else {
      settleWrite(s, changes, rc);
      if (rc == SQLITE_OK && s.handedOver.empty()) emptyLog(s);
    }
    if (s.handedOver.empty()) s.idle.notify_all();
  }
}

// Whatever was handed over is written before the thread ends.
void Store::stopWriter() {
  std::thread* thread = nullptr;
  {
    Lock lock(mutex);
    if (!writer) return;
    stopping = true;
    thread = std::exchange(writer, nullptr);
  }
  wake.notify_one();
  thread->join();
  delete thread;
  Lock lock(mutex);
  stopping = false;
}

// A forked child has the store's memory but not its writer thread: it forgets the thread (the parent's
// writer still writes what was handed over, and the log holds it) and writes in line from then on.
void forkPrepare() { store().mutex.lock(); }
void forkParent() { store().mutex.unlock(); }
std::thread* forgottenWriter = nullptr;  // still reachable: no leak to report at the child's exit
void forkChild() {
  Store& s = store();
  forgottenWriter = std::exchange(s.writer, nullptr);
  s.writeBehind = false;
  s.writing = false;
  s.handedOver.clear();
  s.mutex.unlock();
}

void resetMemory(Store& s) {
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.warnedMemoryOnly = false;
  s.warnedSaveFailed = false;
}

void closeLocked(Store& s, Lock& lock) {
  saveNow(s, lock);
  if (s.logFd >= 0) {
    ::close(s.logFd);
    s.logFd = -1;
    std::error_code ec;
    if (!hasChanges(s)) std::filesystem::remove(logPath(s), ec);
  }
  s.warnedLog = false;
  sqlite3_close(s.db);
  s.db = nullptr;
  resetMemory(s);
}

void noteWrite(Store& s) {
  if (s.db || s.warnedMemoryOnly) return;
  s.warnedMemoryOnly = true;
  warn("changed before open; the value is kept in memory only");
}

template <class T>
T getValue(const std::string& key, const T& defaultValue) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  const auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

// Floats by bit pattern, as they are stored: NaN equals itself, -0.0 differs from 0.0.
bool sameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

void setValue(const std::string& key, Value value) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  noteWrite(s);
  // A write of the value already held changes nothing on disk: a screen that stores its state every frame
  // costs no transaction.
  const auto it = s.values.find(key);
  if (it != s.values.end() && sameValue(it->second, value)) return;
  s.values[key] = std::move(value);
  s.dirty.insert(key);
}

}  // namespace

void PlayerPrefs::open(const std::filesystem::path& dataFolder) {
  Store& s = store();
  Lock lock(s.mutex);
  closeLocked(s, lock);
  s.file = dataFolder / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  if (ec) warn("cannot create " + pathText(dataFolder) + ": " + ec.message());
  attachOrRecover(s, s.values);
  if (!s.db) return;
  replayLog(s);
  saveLocked(s);
  if (!hasChanges(s)) std::filesystem::remove(logPath(s), ec);  // the file holds it all now
  if (s.writeBehind) openLog(s);
}

void PlayerPrefs::close() {
  Store& s = store();
  Lock lock(s.mutex);
  closeLocked(s, lock);
}

void PlayerPrefs::setWriteBehind(bool on) {
  Store& s = store();
  if (!on) {
    {
      Lock lock(s.mutex);
      s.writeBehind = false;  // a batch ending from now on writes in line, after the queue
    }
    s.stopWriter();
    return;
  }
  static const int registered = pthread_atfork(forkPrepare, forkParent, forkChild);
  (void)registered;
  Lock lock(s.mutex);
  s.writeBehind = true;
  openLog(s);
  if (!s.writer) s.writer = new std::thread(writeBehindLoop, std::ref(s));
}

bool PlayerPrefs::isOpen() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.db != nullptr;
}

int PlayerPrefs::getInt(const std::string& key, int defaultValue) { return getValue(key, defaultValue); }

float PlayerPrefs::getFloat(const std::string& key, float defaultValue) { return getValue(key, defaultValue); }

std::string PlayerPrefs::getString(const std::string& key, const std::string& defaultValue) {
  return getValue(key, defaultValue);
}

void PlayerPrefs::setInt(const std::string& key, int value) { setValue(key, value); }

void PlayerPrefs::setFloat(const std::string& key, float value) { setValue(key, value); }

void PlayerPrefs::setString(const std::string& key, const std::string& value) { setValue(key, value); }

bool PlayerPrefs::hasKey(const std::string& key) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.values.contains(key);
}

void PlayerPrefs::deleteKey(const std::string& key) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  noteWrite(s);
  if (s.values.erase(key) > 0) s.dirty.insert(key);
}

void PlayerPrefs::deleteAll() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  noteWrite(s);
  s.values.clear();
  s.dirty.clear();
  s.clearAll = true;
}

void PlayerPrefs::save() {
  Store& s = store();
  Lock lock(s.mutex);
  if (s.batchDepth > 0) return;  // the outermost batch writes it when it ends
  saveNow(s, lock);
}

PlayerPrefs::Batch::Batch() : exceptions_(std::uncaught_exceptions()) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  ++s.batchDepth;
}

PlayerPrefs::Batch::~Batch() {
  Store& s = store();
  Lock lock(s.mutex);
  if (--s.batchDepth > 0 || std::uncaught_exceptions() > exceptions_) return;
  if (!s.writeBehind || !s.db || s.recoverNext) {
    saveNow(s, lock);
  } else if (hasChanges(s)) {
    handOver(s);
  }
}

}  // namespace engine
