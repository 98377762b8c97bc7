/*
 * Answers each backend call from a SQLite file: the database work is done inside the call, and the
 * result is queued through BackendAnswerSystem. Both login calls share one lookup that finds or
 * creates an account and remembers it with its title. Linking, reading and writing data, and
 * listing friends act for that remembered account, so they answer NotLoggedIn until a login has
 * succeeded. The database is opened by the first call that needs it, and that one attempt decides
 * whether later calls can use it.
 */
#include "engine/platform/LocalBackendClient.h"

#include <sqlite3.h>

#include <memory>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine::platform {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// A statement that fails to compile comes back as an empty pointer, so callers must test it before
// binding. Otherwise the pointer owns the statement and finalizes it on every return path.
Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) raw = nullptr;
  return Statement(raw, &sqlite3_finalize);
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive this call.
// Passing the size keeps text with embedded zero bytes whole. Parameter indexes start at 1.
void bind(sqlite3_stmt* st, int index, const std::string& text) {
  sqlite3_bind_text64(st, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// SQL NULL and empty text both come back as "". The text is fetched before its byte count because
// fetching may convert the value and change its size.
std::string column(sqlite3_stmt* st, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, index));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, index))) : std::string();
}

// Runs a statement with text parameters; true when it completed.
bool run(sqlite3* db, const char* sql, std::initializer_list<std::string> params) {
  Statement st = prepare(db, sql);
  if (!st) return false;
  int i = 1;
  for (const auto& p : params) bind(st.get(), i++, p);
  // One step is enough because the statements given to this helper are inserts, which do all their
  // work in the first step.
  const int rc = sqlite3_step(st.get());
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// The first column of the first row, or "".
std::string single(sqlite3* db, const char* sql, std::initializer_list<std::string> params) {
  Statement st = prepare(db, sql);
  if (!st) return {};
  int i = 1;
  for (const auto& p : params) bind(st.get(), i++, p);
  // A missing row and a statement that could not be prepared both give "", which callers read as
  // "not found".
  return sqlite3_step(st.get()) == SQLITE_ROW ? column(st.get(), 0) : std::string();
}

// Each digit carries 4 bits, so the 16 digits used for account ids and ticket suffixes give 64
// bits. Account ids are not checked for collisions first: the primary key would refuse a
// duplicate, and the login would then answer a server error.
std::string randomHex(int digits) {
  static std::random_device device;
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < digits; ++i) out += hex[device() % 16];
  return out;
}

// The callback, error and result are moved into the queued closure because the caller's locals are
// gone by the time it runs. An empty callback is accepted and simply does nothing then.
template <class T>
void answer(BackendClient::Done<T> done, std::string error, T result) {
  BackendAnswerSystem::later([done = std::move(done), error = std::move(error), result = std::move(result)] {
    if (done) done(error, result);
  });
}

// This runs at every open, so each table is created only if absent. The identities key lets one
// (kind, title, identity) belong to a single account, while an account may have several
// identities. The data key gives each account one row per key, which is what lets a later write
// replace the earlier value.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS identities(kind TEXT, title TEXT, identity TEXT, account TEXT,"
    " PRIMARY KEY(kind, title, identity));"
    "CREATE TABLE IF NOT EXISTS data(account TEXT, key TEXT, value TEXT, public INTEGER,"
    " PRIMARY KEY(account, key));";

}  // namespace

LocalBackendClient::LocalBackendClient(std::filesystem::path file) : file_(std::move(file)) {}

// Closing a null handle does nothing in SQLite, so a client that never opened its database is
// destroyed the same way.
LocalBackendClient::~LocalBackendClient() { sqlite3_close(db_); }

bool LocalBackendClient::open() {
  // After a failed attempt db_ is null and tried_ is set, so later calls get false at once, with
  // no retry and no second warning.
  if (db_ || tried_) return db_ != nullptr;
  tried_ = true;
  if (file_.empty()) file_ = Application::persistentDataPath() / "backend.sqlite";
  if (sqlite3_open(file_.string().c_str(), &db_) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    log::warning("backend stand-in: cannot use " + file_.string() + "; backend calls fail this run");
    // SQLite usually hands back a handle even when opening fails, so it has to be closed here as
    // well. Clearing db_ keeps the destructor from closing it twice.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // A statement that meets another connection's lock waits up to 2000 ms before it fails; that
  // wait happens on the calling thread.
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

// Returns an empty string on success, otherwise the error code. The remembered account and title
// change only at the end, so a failed login leaves the previous player logged in.
std::string LocalBackendClient::login(const char* kind, const std::string& titleId, const std::string& identity,
                                      bool create, BackendLogin& out) {
  if (identity.empty() || identity.size() > BackendLimits::maxTicketLength) return backend_error::InvalidRequest;
  if (!open()) return backend_error::Server;
  std::string account =
      single(db_, "SELECT account FROM identities WHERE kind=?1 AND title=?2 AND identity=?3", {kind, titleId, identity});
  out.newlyCreated = false;
  if (account.empty()) {
    if (!create) return backend_error::AccountNotFound;
    account = randomHex(16);
    if (!run(db_, "INSERT INTO accounts(id) VALUES(?1)", {account}) ||
        !run(db_, "INSERT INTO identities(kind, title, identity, account) VALUES(?1, ?2, ?3, ?4)",
             {kind, titleId, identity, account}))
      return backend_error::Server;
    out.newlyCreated = true;
  }
  account_ = account;
  title_ = titleId;
  out.playFabId = account;
  // The ticket is made afresh at each login and is not stored: 16 digits of account id, a dash,
  // then 16 random digits, 33 characters for an account created here.
  out.sessionTicket = account + "-" + randomHex(16);
  return {};
}

void LocalBackendClient::loginWithCustomId(const std::string& titleId, const std::string& customId, bool create,
                                           Done<BackendLogin> done) {
  BackendLogin result;
  std::string error = login("custom", titleId, customId, create, result);
  answer(std::move(done), std::move(error), std::move(result));
}

void LocalBackendClient::loginWithSocial(const std::string& titleId, const std::string& accessToken, bool create,
                                         Done<BackendLogin> done) {
  BackendLogin result;
  std::string error = login("social", titleId, accessToken, create, result);
  answer(std::move(done), std::move(error), std::move(result));
}

void LocalBackendClient::linkSocial(const std::string& accessToken, Done<Nothing> done) {
  std::string error;
  if (account_.empty()) {
    error = backend_error::NotLoggedIn;
  } else if (accessToken.empty() || accessToken.size() > BackendLimits::maxTicketLength) {
    error = backend_error::InvalidRequest;
  } else if (!open()) {
    error = backend_error::Server;
  } else {
    const std::string owner = single(db_, "SELECT account FROM identities WHERE kind='social' AND title=?1 AND identity=?2",
                                     {title_, accessToken});
    // Three cases: a token owned by another account is refused, one already owned by this account
    // succeeds without a write, and an unowned one is inserted under the title of the last login.
    if (!owner.empty() && owner != account_)
      error = backend_error::LinkedAccountAlreadyClaimed;
    else if (owner.empty() &&
             !run(db_, "INSERT INTO identities(kind, title, identity, account) VALUES('social', ?1, ?2, ?3)",
                  {title_, accessToken, account_}))
      error = backend_error::Server;
  }
  answer(std::move(done), std::move(error), Nothing{});
}

void LocalBackendClient::getUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                                     Done<PlayerData> done) {
  PlayerData result;
  std::string error;
  // An empty id means the logged-in player. Any other id still requires a login, which is why the
  // next check looks at account_ and not at this value.
  const std::string account = playFabId.empty() ? account_ : playFabId;
  if (account_.empty()) {
    error = backend_error::NotLoggedIn;
  } else if (!open()) {
    error = backend_error::Server;
  } else if (single(db_, "SELECT id FROM accounts WHERE id=?1", {account}).empty()) {
    error = backend_error::AccountNotFound;
  } else {
    const bool own = account == account_;
    Statement st = prepare(db_, "SELECT key, value, public FROM data WHERE account=?1");
    if (!st) {
      error = backend_error::Server;
    } else {
      bind(st.get(), 1, account);
      while (sqlite3_step(st.get()) == SQLITE_ROW) {
        // Another player's private rows are skipped without an error. With "level" public and
        // "coins" private, the owner reads both and anyone else receives only "level".
        if (!own && sqlite3_column_int(st.get(), 2) == 0) continue;
        result[column(st.get(), 0)] = column(st.get(), 1);
      }
      // An empty key list returns everything readable. Otherwise a requested key that has no
      // readable row is left out of the answer, not returned as empty text.
      if (!keys.empty()) {
        PlayerData listed;
        for (const auto& k : keys)
          if (auto it = result.find(k); it != result.end()) listed.insert(*it);
        result = std::move(listed);
      }
    }
  }
  answer(std::move(done), std::move(error), std::move(result));
}

void LocalBackendClient::updateUserData(const PlayerData& data, DataPermission permission, Done<Nothing> done) {
  std::string error;
  if (account_.empty()) {
    error = backend_error::NotLoggedIn;
  } else if (data.size() > BackendLimits::maxKeys) {
    error = backend_error::InvalidRequest;
  } else if (!open()) {
    error = backend_error::Server;
  } else {
    // Every pair is checked before the transaction begins, so one bad key or value rejects the
    // whole update with nothing written.
    for (const auto& [k, v] : data)
      if (!validDataKey(k) || !validDataValue(v)) error = backend_error::InvalidRequest;
    if (error.empty()) {
      const std::string isPublic = permission == DataPermission::Public ? "1" : "0";
      bool ok = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
      // After the first failure `ok` short-circuits the remaining inserts and the transaction is
      // rolled back. Replacing a row also replaces its public flag, so the permission applies to
      // just the keys in this update; other stored keys keep theirs.
      for (const auto& [k, v] : data)
        ok = ok && run(db_, "INSERT OR REPLACE INTO data(account, key, value, public) VALUES(?1, ?2, ?3, ?4)",
                       {account_, k, v, isPublic});
      sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
      if (!ok) error = backend_error::Server;
    }
  }
  answer(std::move(done), std::move(error), Nothing{});
}

void LocalBackendClient::getFriends(Done<std::vector<BackendFriend>> done) {
  answer(std::move(done), account_.empty() ? std::string(backend_error::NotLoggedIn) : std::string(),
         std::vector<BackendFriend>{});
}

}  // namespace engine::platform
