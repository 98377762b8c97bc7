/*
 * Plays the game's account backend and its social service over real HTTP on the loopback address,
 * with all state in memory. A request first meets the pre-routing handler, where a raw answer set
 * by the test can take its place; otherwise "/client/" operations go to handle(), which records
 * the call, lets a set fault answer, and then acts on the accounts, while the social routes record
 * through socialCall. The server runs on its own thread, so the test's setters and getters share
 * one mutex with the request handlers. Getters hand out copies, which stay valid while requests go
 * on.
 */
#include "support/BackendTestServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace harness {

using nlohmann::json;

// Holds the server together with everything it remembers. Handlers run on the server's threads and
// lock the mutex themselves; newAccount, newTicket, socialCall and faulted expect it to be held
// already and must not lock it again, as it is not recursive.
struct BackendTestServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  // Guards the state below except the two atomics. The port needs no lock, being set before the
  // listening thread starts.
  mutable std::mutex mutex;
  std::map<std::string, Account> accounts;
  std::map<std::string, std::string> customIds;  // custom id -> account
  std::map<std::string, std::string> socialOwner;  // social id -> account
  std::map<std::string, std::string> tokens;      // token -> social id
  // Each pair is kept in the order it was given; get-friends looks at both sides, so one entry
  // makes the friendship mutual.
  std::set<std::pair<std::string, std::string>> friends;
  // Nothing removes a ticket, so earlier ones stay good after a new login.
  std::map<std::string, std::string> sessions;  // ticket -> account
  std::vector<Received> received;
  Fault fault = Fault::None;
  // Calls the fault still answers: 0 means none, a negative number means no limit.
  int faultCount = 0;
  // Shared by accounts and tickets: a first login that creates its account gives "A1" and the
  // ticket "A1-T2".
  int nextId = 1;
  // One count for the whole server, not one per account.
  int dataVersion = 0;

  // Social side.
  std::string socialUser, socialUserToken;
  std::vector<std::string> socialPermissions;
  bool publishGranted = true;
  // Kept as text and sent as it is, so a test can also answer with something that is not JSON.
  std::string meAnswer = "{}";
  int meFailures = 0;
  std::map<std::string, std::string> pictures;  // user id -> bytes
  std::vector<SocialRequest> requests;
  // Each answer serves one call and is then dropped.
  std::map<std::string, std::pair<int, std::string>> dialogAnswers;
  std::vector<SocialCall> socialCalls;
  // Shared by posts and dialogs: if the first call is a game request it gets "901", and a share
  // after it "post_2".
  int nextPost = 1;

  // Raw answers by path prefix, the longest prefix first.
  std::map<std::string, RawAnswer, std::greater<>> rawAnswers;
  std::atomic<int> rawCount{0};
  // Shared with the content providers, which run after the handler has returned and keep their own
  // hold on the counter.
  std::shared_ptr<std::atomic<int64_t>> endlessSent = std::make_shared<std::atomic<int64_t>>(0);

  // True when a raw answer was given.
  bool rawAnswer(const httplib::Request& req, httplib::Response& res) {
    // Copied under the lock and sent without it, so a long answer does not hold up other requests
    // or the test.
    RawAnswer answer;
    {
      std::lock_guard lock(mutex);
      // Prefixes that match the same path are prefixes of one another, and the descending order
      // puts the longer first: "/client/login-social" is met before "/client/". The first match is
      // therefore the longest.
      auto it = std::find_if(rawAnswers.begin(), rawAnswers.end(),
                             [&](const auto& e) { return req.path.rfind(e.first, 0) == 0; });
      if (it == rawAnswers.end()) return false;
      answer = it->second;
    }
    ++rawCount;
    res.status = answer.status;
    switch (answer.delivery) {
      case Delivery::Whole:
        res.set_content(answer.body, answer.contentType);
        break;
      case Delivery::CutShort: {
        auto body = std::make_shared<std::string>(answer.body);
        // Announces more than will come: a body of 10 bytes is declared as 120, so the client gets
        // 10 and then loses the connection.
        res.set_content_provider(body->size() * 2 + 100, answer.contentType,
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset < body->size()) return sink.write(body->data() + offset, body->size() - offset);
                                   return false;  // the rest never comes: the connection closes
                                 });
        break;
      }
      case Delivery::Endless: {
        auto piece = std::make_shared<std::string>(answer.body.empty() ? std::string(64 * 1024, 'x') : answer.body);
        // The count runs on over all endless answers of this server, so they share the 256 MiB
        // limit below.
        auto sent = endlessSent;
        res.set_chunked_content_provider(answer.contentType, [piece, sent](size_t, httplib::DataSink& sink) {
          // Bounded all the same, so a client that never stops reading cannot keep the server busy.
          if (sent->load() > int64_t{256} * 1024 * 1024) return false;
          if (!sink.write(piece->data(), piece->size())) return false;
          *sent += static_cast<int64_t>(piece->size());
          return true;
        });
        break;
      }
    }
    return true;
  }

  // Leads back to this server's own "/pictures/" route, so it is right only once the port is
  // bound.
  std::string pictureUrl(const std::string& id) const {
    return "http://127.0.0.1:" + std::to_string(port) + "/pictures/" + id;
  }
  // The social side nests its message in an "error" object, while refuse() answers the account
  // side with plain codes.
  static void graphError(httplib::Response& res, int status, const std::string& message) {
    reply(res, status, {{"error", {{"message", message}}}});
  }
  // Records the call; false (answered 401) unless it carries the player's token in the header.
  bool socialCall(const httplib::Request& req, httplib::Response& res, bool needsToken = true) {
    const std::string path = req.target;  // as sent: the query stays encoded
    const std::string auth = req.get_header_value("Authorization");
    // Recorded before the token is checked, so refused calls show up in socialCalls() as well.
    socialCalls.push_back({req.method, path, req.body, auth});
    if (!needsToken) return true;
    // With no token set every call that needs one is refused; without the first test a bare
    // "Bearer " would match.
    if (socialUserToken.empty() || auth != "Bearer " + socialUserToken) {
      graphError(res, 401, "NotLoggedIn");
      return false;
    }
    return true;
  }

  // The server tries patterns in the order they are registered, so "/me" has to come before the
  // general "/([^/]+)", which would match it too.
  void socialRoutes() {
    server.Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      socialCall(req, res, false);
      // No user set stands for a player who closes the login window.
      if (socialUser.empty()) return reply(res, 200, {{"cancelled", true}});
      // Without exceptions a bad body becomes a discarded value, which is not an object; the login
      // then goes on with the permissions it had.
      json body = json::parse(req.body, nullptr, false);
      std::vector<std::string> granted = socialPermissions;
      if (body.is_object() && body.contains("permissions") && body["permissions"].is_array())
        for (const auto& p : body["permissions"])
          if (p == "publish_actions" && publishGranted) granted.push_back("publish_actions");
      // Kept for later calls: "/me/feed" looks for "publish_actions" here. It is the one
      // permission a login can add; others asked for are passed over.
      socialPermissions = granted;
      reply(res, 200, {{"userId", socialUser}, {"accessToken", socialUserToken}, {"permissions", granted}});
    });
    server.Get("/pictures/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      socialCall(req, res, false);
      auto it = pictures.find(req.matches[1]);
      if (it == pictures.end()) return graphError(res, 404, "NoPicture");
      res.status = 200;
      // Sent as image/png whatever the bytes are, which lets a test serve a picture that cannot be
      // read.
      res.set_content(it->second, "image/png");
    });
    server.Get("/me", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      if (!socialCall(req, res)) return;
      // Comes after the token check, so a refused call uses up none of the failures.
      if (meFailures > 0) {
        --meFailures;
        return graphError(res, 500, "Unavailable");
      }
      res.status = 200;
      res.set_content(meAnswer, "application/json");
    });
    server.Get("/me/apprequests", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      if (!socialCall(req, res)) return;
      json data = json::array();
      for (const auto& r : requests)
        data.push_back({{"id", r.id}, {"message", r.message}, {"from", {{"id", r.fromId}, {"name", r.fromName}}}});
      reply(res, 200, {{"data", data}});
    });
    server.Get("/([^/]+)/picture", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      if (!socialCall(req, res)) return;
      std::string id = req.matches[1];
      // "me" stands for the signed-in player. The answer holds only an address; the bytes come
      // with a second call to "/pictures/".
      if (id == "me") id = socialUser;
      if (!pictures.count(id)) return graphError(res, 404, "NoPicture");
      reply(res, 200, {{"data", {{"url", pictureUrl(id)}}}});
    });
    server.Get("/([^/]+)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      if (!socialCall(req, res)) return;
      // Knows no users: whatever id is asked for comes back with a made-up name, "1001" as "Name
      // 1001".
      reply(res, 200, {{"id", std::string(req.matches[1])}, {"name", "Name " + std::string(req.matches[1])}});
    });
    server.Delete("/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      if (!socialCall(req, res)) return;
      const std::string id = req.matches[1];
      // A request is named by its whole id or by the part before its '_'.
      const auto before = requests.size();
      // "123_456" goes by "123_456" or by "123", and the short form removes every request that
      // begins with that part. An id without '_' is compared whole both times.
      std::erase_if(requests, [&id](const SocialRequest& r) { return r.id == id || r.id.substr(0, r.id.find('_')) == id; });
      if (requests.size() == before) return graphError(res, 404, "NoSuchRequest");
      reply(res, 200, {{"success", true}});
    });
    for (const char* edge : {"/me/feed", "/me/scores"}) {
      server.Post(edge, [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        if (!socialCall(req, res)) return;
        // Only the feed needs the publish permission; scores are taken with the token alone.
        if (req.path == "/me/feed" && std::find(socialPermissions.begin(), socialPermissions.end(),
                                                "publish_actions") == socialPermissions.end())
          return graphError(res, 403, "NoPublishPermission");
        reply(res, 200, {{"id", "post_" + std::to_string(nextPost++)}});
      });
    }
    for (const char* dialog : {"apprequests", "share"}) {
      const std::string name = dialog;
      server.Post("/dialog/" + name, [this, name](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        if (!socialCall(req, res)) return;
        auto it = dialogAnswers.find(name);
        // An answer set by the test goes out once and is removed, so the next call gets the usual
        // reply again.
        if (it != dialogAnswers.end()) {
          auto [status, text] = it->second;
          dialogAnswers.erase(it);
          res.status = status;
          res.set_content(text, "application/json");
          return;
        }
        json body = json::parse(req.body, nullptr, false);
        if (name == "share") return reply(res, 200, {{"postId", "post_" + std::to_string(nextPost++)}});
        reply(res, 200, {{"request", std::to_string(900 + nextPost++)}, {"to", body.value("to", json::array())}});
      });
    }
  }

  std::string newAccount() {
    std::string id = "A" + std::to_string(nextId++);
    // Makes the empty entry, so get-user-data finds the new account before anything is stored in
    // it.
    accounts[id];
    return id;
  }
  std::string newTicket(const std::string& account) {
    std::string ticket = account + "-T" + std::to_string(nextId++);
    sessions[ticket] = account;
    return ticket;
  }

  static void reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
  }
  // The code goes under both "error" and "message".
  static void refuse(httplib::Response& res, int status, const std::string& code) {
    reply(res, status, {{"error", code}, {"message", code}});
  }

  // True when a fault answered instead.
  bool faulted(httplib::Response& res) {
    // Once the count has reached 0 the fault stays set but no longer answers. A negative count
    // passes this test and is not lowered, so it lasts until setFault is called again.
    if (fault == Fault::None || faultCount == 0) return false;
    if (faultCount > 0) --faultCount;
    switch (fault) {
      case Fault::ServerError:
        refuse(res, 500, "ServerError");
        break;
      case Fault::Garbage:
        res.status = 200;
        res.set_content("<html>not json", "text/html");
        break;
      case Fault::WrongTypes:
        // Valid JSON with the types mixed up: a number for the account id, an array for the
        // ticket, text where lists, flags and numbers belong.
        reply(res, 200, {{"playFabId", 42}, {"sessionTicket", json::array()}, {"data", {{"levelsUnlock_87", 99}}},
                         {"friends", "none"}, {"linked", "yes"}, {"dataVersion", "7"}});
        break;
      case Fault::Huge:
        // Well-formed but 5 MiB long, so only its size can trouble the client.
        reply(res, 200, {{"data", {{"pad", std::string(5 * 1024 * 1024, 'x')}}}});
        break;
      case Fault::CutConnection:
        res.status = 200;
        // Promises 1000 bytes and ends the connection before the first.
        res.set_content_provider(1000, "application/json",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        break;
      case Fault::None:
        break;
    }
    return true;
  }

  // Holds the lock for the whole call, so operations run one after another and a getter does not
  // see one half done.
  void handle(const std::string& operation, const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    const std::string ticket = req.get_header_value("X-Session-Ticket");
    // Recorded ahead of faults and checks, so failed calls count as well.
    received.push_back({operation, req.body, ticket});
    if (faulted(res)) return;
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return refuse(res, 400, "InvalidRequest");
    auto session = sessions.find(ticket);
    // Empty for a missing or unknown ticket. The two logins work without one; the operations after
    // them are refused.
    const std::string account = session == sessions.end() ? std::string() : session->second;

    if (operation == "login-custom-id" || operation == "login-social") {
      const bool social = operation == "login-social";
      const std::string identity = body.value(social ? "accessToken" : "customId", "");
      std::string key = identity;
      if (social) {
        // The token is turned into its social id and the account is looked up by that, so two
        // tokens of one user reach the same account.
        auto t = tokens.find(identity);
        if (t == tokens.end()) return refuse(res, 401, "InvalidSocialToken");
        key = t->second;
      }
      if (key.empty()) return refuse(res, 400, "InvalidRequest");
      // From here both logins are the same but for the table that maps the key to its account.
      auto& owners = social ? socialOwner : customIds;
      bool created = false;
      if (!owners.count(key)) {
        // An unknown key gets an account only if the client asked for it with "create"; otherwise
        // the 404 tells it there is none.
        if (!body.value("create", false)) return refuse(res, 404, "AccountNotFound");
        owners[key] = newAccount();
        // get-friends starts from this set, so socialOwner and socialIds must be filled together.
        if (social) accounts[owners[key]].socialIds.insert(key);
        created = true;
      }
      const std::string id = owners[key];
      return reply(res, 200, {{"playFabId", id}, {"sessionTicket", newTicket(id)}, {"newlyCreated", created}});
    }
    if (account.empty()) return refuse(res, 401, "NotLoggedIn");
    if (operation == "link-social") {
      auto t = tokens.find(body.value("accessToken", ""));
      if (t == tokens.end()) return refuse(res, 401, "InvalidSocialToken");
      auto owner = socialOwner.find(t->second);
      // Linking the same id to the same account again succeeds; only an id that belongs to another
      // account is refused, and that link stays as it was.
      if (owner != socialOwner.end() && owner->second != account)
        return refuse(res, 409, "LinkedAccountAlreadyClaimed");
      socialOwner[t->second] = account;
      accounts[account].socialIds.insert(t->second);
      return reply(res, 200, {{"linked", true}});
    }
    if (operation == "get-user-data") {
      const std::string who = body.value("playFabId", account);
      auto it = accounts.find(who);
      if (it == accounts.end()) return refuse(res, 404, "AccountNotFound");
      // An empty set means no filter: without "keys", or with an empty list, all readable entries
      // are returned.
      std::set<std::string> keys;
      if (auto k = body.find("keys"); k != body.end() && k->is_array())
        for (const auto& e : *k)
          if (e.is_string()) keys.insert(e.get<std::string>());
      json data = json::object();
      // The owner sees everything; for another account private entries are left out without an
      // error.
      for (const auto& [k, v] : it->second.data)
        if ((who == account || v.isPublic) && (keys.empty() || keys.count(k))) data[k] = v.value;
      return reply(res, 200, {{"data", data}});
    }
    if (operation == "update-user-data") {
      auto data = body.find("data");
      if (data == body.end() || !data->is_object()) return refuse(res, 400, "InvalidRequest");
      const bool isPublic = body.value("permission", "") == "Public";
      for (const auto& [k, v] : data->items()) {
        if (!v.is_string()) return refuse(res, 400, "InvalidRequest");
        // Value and permission are replaced together, so writing a public key again without
        // "Public" makes it private. Keys not named in the call keep what they had.
        accounts[account].data[k] = {v.get<std::string>(), isPublic};
      }
      return reply(res, 200, {{"dataVersion", ++dataVersion}});
    }
    if (operation == "get-friends") {
      json list = json::array();
      // For the pair (1000, 1001), an account linked to 1000 gets 1001 and the other way round. A
      // friend whose social id has no account here is left out.
      for (const auto& mine : accounts[account].socialIds)
        for (const auto& [a, b] : friends) {
          const std::string* other = a == mine ? &b : b == mine ? &a : nullptr;
          if (!other) continue;
          if (auto o = socialOwner.find(*other); o != socialOwner.end())
            list.push_back({{"playFabId", o->second}, {"socialId", *other}});
        }
      return reply(res, 200, {{"friends", list}});
    }
    // Reached by an operation that has a route but no branch above; a new one needs both the
    // constructor's list and a branch here.
    refuse(res, 404, "UnknownOperation");
  }
};

// All routes and handlers are in place before the listening thread starts, so no request meets a
// server half set up.
BackendTestServer::BackendTestServer() : impl_(std::make_unique<Impl>()) {
  for (const char* op : {"login-custom-id", "login-social", "link-social", "get-user-data", "update-user-data",
                         "get-friends"}) {
    const std::string operation = op;
    impl_->server.Post("/client/" + operation, [this, operation](const httplib::Request& req, httplib::Response& res) {
      impl_->handle(operation, req, res);
    });
  }
  impl_->socialRoutes();
  // Runs ahead of the routes, so a raw answer also works for paths that have none. Such calls
  // appear neither in received() nor in socialCalls().
  impl_->server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    return impl_->rawAnswer(req, res) ? httplib::Server::HandlerResponse::Handled
                                      : httplib::Server::HandlerResponse::Unhandled;
  });
  // One request a connection: a client's idle connection would otherwise hold the server's stop.
  impl_->server.set_keep_alive_max_count(1);
  // The system picks a free port, so several servers can run side by side. Binding here, before
  // the thread starts, makes address() valid from the outset.
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // A stop before the loop runs would be missed and the join would wait for ever.
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

BackendTestServer::~BackendTestServer() {
  // stop() ends the listening loop so that the join can return. Both must be done before Impl
  // goes, as the thread still uses it.
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::string BackendTestServer::address() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

// Makes the token known to login-social and link-social. It creates no account and does not touch
// the token that "/login" hands out.
void BackendTestServer::addSocialUser(const std::string& token, const std::string& socialId) {
  std::lock_guard lock(impl_->mutex);
  impl_->tokens[token] = socialId;
}

void BackendTestServer::addFriends(const std::string& socialA, const std::string& socialB) {
  std::lock_guard lock(impl_->mutex);
  impl_->friends.insert({socialA, socialB});
}

// The entries are stored as public, so other accounts can read them through get-user-data.
std::string BackendTestServer::addAccountWithSocial(const std::string& socialId,
                                                    const std::map<std::string, std::string>& data) {
  std::lock_guard lock(impl_->mutex);
  const std::string id = impl_->newAccount();
  impl_->socialOwner[socialId] = id;
  impl_->accounts[id].socialIds.insert(socialId);
  for (const auto& [k, v] : data) impl_->accounts[id].data[k] = {v, true};
  return id;
}

// Player 1000 has the friends 1001 and 1002 and can invite 1002, 1003 and 1004, so 1002 is in both
// lists.
void BackendTestServer::useSocialFixture() {
  std::lock_guard lock(impl_->mutex);
  impl_->socialUser = "1000";
  impl_->socialUserToken = socialToken;
  impl_->socialPermissions = {"public_profile", "email", "user_friends"};
  auto entry = [this](const std::string& id, const std::string& name) {
    return json{{"id", id}, {"first_name", name}, {"picture", {{"data", {{"url", impl_->pictureUrl(id)}}}}}};
  };
  json me = {{"id", "1000"},
             {"first_name", "Player"},
             {"friends", {{"data", {entry("1001", "Ann"), entry("1002", "Bob")}}}},
             {"invitable_friends", {{"data", {entry("1002", "Bob"), entry("1003", "Cid"), entry("1004", "Dee")}}}}};
  impl_->meAnswer = me.dump();
  static const unsigned char png[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
      0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00, 0x00, 0x00, 0x11, 0x49,
      0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x86, 0x19, 0x90, 0x39, 0x00, 0x9b, 0x7e, 0x0b,
      0xf5, 0x72, 0xb0, 0xb9, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // Built with its length because the bytes contain zeros, at which a plain C string would end.
  const std::string good(reinterpret_cast<const char*>(png), sizeof png);
  for (const char* id : {"1000", "1001", "1003", "1004"}) impl_->pictures[id] = good;
  // The one friend whose picture arrives with status 200 but is not an image.
  impl_->pictures["1002"] = "<html>not a picture</html>";
  // Ids with and without '_', so a deletion can be tried in both forms.
  impl_->requests = {{"123_456", "Life", "1001", "Ann Long-Surname"},
                     {"124_456", "Accept Life", "1002", "Bob"},
                     {"125_456", "Invite", "1003", "Cid"},
                     {"126", "Accept Life", "1001", "Ann Long-Surname"}};
}

// Replaces the whole login. An empty user id makes "/login" answer as cancelled, and an empty
// token has every call that needs one refused.
void BackendTestServer::setSocialLogin(const std::string& userId, const std::string& token,
                                       std::vector<std::string> permissions) {
  std::lock_guard lock(impl_->mutex);
  impl_->socialUser = userId;
  impl_->socialUserToken = token;
  impl_->socialPermissions = std::move(permissions);
}

// Counts from the next "/login"; a permission already granted is not taken back.
void BackendTestServer::setPublishGranted(bool granted) {
  std::lock_guard lock(impl_->mutex);
  impl_->publishGranted = granted;
}

void BackendTestServer::setMeAnswer(const std::string& text) {
  std::lock_guard lock(impl_->mutex);
  impl_->meAnswer = text;
}

void BackendTestServer::failMe(int count) {
  std::lock_guard lock(impl_->mutex);
  impl_->meFailures = count;
}

void BackendTestServer::setPicture(const std::string& userId, const std::string& bytes) {
  std::lock_guard lock(impl_->mutex);
  impl_->pictures[userId] = bytes;
}

void BackendTestServer::setAppRequests(std::vector<SocialRequest> requests) {
  std::lock_guard lock(impl_->mutex);
  impl_->requests = std::move(requests);
}

// Waits for the next call of that dialog; setting another before then replaces it.
void BackendTestServer::setDialogAnswer(const std::string& dialog, const std::string& text, int status) {
  std::lock_guard lock(impl_->mutex);
  impl_->dialogAnswers[dialog] = {status, text};
}

std::vector<BackendTestServer::SocialRequest> BackendTestServer::appRequests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::vector<BackendTestServer::SocialCall> BackendTestServer::socialCalls() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->socialCalls;
}

void BackendTestServer::clearSocialCalls() {
  std::lock_guard lock(impl_->mutex);
  impl_->socialCalls.clear();
}

// Touches only the "/client/" operations, as the social routes do not ask for faults.
void BackendTestServer::setFault(Fault fault, int count) {
  std::lock_guard lock(impl_->mutex);
  impl_->fault = fault;
  impl_->faultCount = count;
}

// Matched from the start of the path, so "/client/" covers all account operations. Setting the
// same prefix again replaces its answer.
void BackendTestServer::setRawAnswer(const std::string& pathPrefix, RawAnswer answer) {
  std::lock_guard lock(impl_->mutex);
  impl_->rawAnswers[pathPrefix] = std::move(answer);
}

// Answers already under way go on, since they hold their own copies, and the counters are not set
// back.
void BackendTestServer::clearRawAnswers() {
  std::lock_guard lock(impl_->mutex);
  impl_->rawAnswers.clear();
}

// Read without the mutex, as are the endless bytes: both are atomics, and a test can watch them
// while an answer is still being sent.
int BackendTestServer::rawAnswered() const { return impl_->rawCount.load(); }
int64_t BackendTestServer::endlessBytesSent() const { return impl_->endlessSent->load(); }

std::map<std::string, BackendTestServer::Account> BackendTestServer::accounts() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->accounts;
}

// An empty string means that no account has this custom id.
std::string BackendTestServer::accountOfCustomId(const std::string& customId) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->customIds.find(customId);
  return it == impl_->customIds.end() ? std::string() : it->second;
}

std::vector<BackendTestServer::Received> BackendTestServer::received() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

// Includes calls that were refused or met a fault, which suits tests of how often a client tries
// again.
int BackendTestServer::count(const std::string& operation) const {
  std::lock_guard lock(impl_->mutex);
  int n = 0;
  for (const auto& r : impl_->received) n += r.operation == operation;
  return n;
}

}  // namespace harness
