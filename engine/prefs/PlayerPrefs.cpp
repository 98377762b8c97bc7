#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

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

  ~Store() { sqlite3_close(db); }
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

int writeKey(Store& s, sqlite3_stmt* upsert, sqlite3_stmt* remove, const std::string& key) {
  const auto it = s.values.find(key);
  sqlite3_stmt* st = it == s.values.end() ? remove : upsert;
  bindText(st, 1, key);
  if (it != s.values.end()) bindValue(st, it->second);
  return stepDone(st);
}

int applyChanges(Store& s) {
  int rc = s.clearAll ? exec(s.db, "DELETE FROM prefs") : SQLITE_OK;
  if (rc != SQLITE_OK) return rc;
  Statement upsert = prepare(s.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", rc);
  if (rc != SQLITE_OK) return rc;
  Statement remove = prepare(s.db, "DELETE FROM prefs WHERE key = ?1", rc);
  for (auto key = s.dirty.begin(); rc == SQLITE_OK && key != s.dirty.end(); ++key) {
    rc = writeKey(s, upsert.get(), remove.get(), *key);
  }
  return rc;
}

int writeTransaction(Store& s) {
  int rc = exec(s.db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  rc = applyChanges(s);
  if (rc == SQLITE_OK) rc = exec(s.db, "COMMIT");
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(s.db)) exec(s.db, "ROLLBACK");
  return rc;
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

void saveLocked(Store& s) {
  if (!s.db || (!s.clearAll && s.dirty.empty())) return;
  int rc = writeTransaction(s);
  if (isCorruption(rc)) {
    recoverForSave(s);
    rc = s.db ? writeTransaction(s) : SQLITE_CANTOPEN;
  }
  if (rc == SQLITE_OK) {
    s.dirty.clear();
    s.clearAll = false;
    s.warnedSaveFailed = false;
  } else if (!std::exchange(s.warnedSaveFailed, true)) {
    warn(std::string("save failed (") + (s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc)) +
         "); changes kept for the next save");
  }
}

void resetMemory(Store& s) {
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.warnedMemoryOnly = false;
  s.warnedSaveFailed = false;
}

void closeLocked(Store& s) {
  saveLocked(s);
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
  std::lock_guard lock(s.mutex);
  closeLocked(s);
  s.file = dataFolder / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  if (ec) warn("cannot create " + pathText(dataFolder) + ": " + ec.message());
  attachOrRecover(s, s.values);
}

void PlayerPrefs::close() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  closeLocked(s);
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
  std::lock_guard lock(s.mutex);
  if (s.batchDepth > 0) return;  // the outermost batch writes it when it ends
  saveLocked(s);
}

PlayerPrefs::Batch::Batch() : exceptions_(std::uncaught_exceptions()) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  ++s.batchDepth;
}

PlayerPrefs::Batch::~Batch() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (--s.batchDepth > 0 || std::uncaught_exceptions() > exceptions_) return;
  saveLocked(s);
}

}  // namespace engine
