#include "support/BackendTestServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

namespace harness {

using nlohmann::json;

struct BackendTestServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;
  std::map<std::string, Account> accounts;
  std::map<std::string, std::string> customIds;  // custom id -> account
  std::map<std::string, std::string> socialOwner;  // social id -> account
  std::map<std::string, std::string> tokens;      // token -> social id
  std::set<std::pair<std::string, std::string>> friends;
  std::map<std::string, std::string> sessions;  // ticket -> account
  std::vector<Received> received;
  Fault fault = Fault::None;
  int faultCount = 0;
  int nextId = 1;
  int dataVersion = 0;

  std::string newAccount() {
    std::string id = "A" + std::to_string(nextId++);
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
  static void refuse(httplib::Response& res, int status, const std::string& code) {
    reply(res, status, {{"error", code}, {"message", code}});
  }

  // True when a fault answered instead.
  bool faulted(httplib::Response& res) {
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
        reply(res, 200, {{"playFabId", 42}, {"sessionTicket", json::array()}, {"data", {{"levelsUnlock_87", 99}}},
                         {"friends", "none"}, {"linked", "yes"}, {"dataVersion", "7"}});
        break;
      case Fault::Huge:
        reply(res, 200, {{"data", {{"pad", std::string(5 * 1024 * 1024, 'x')}}}});
        break;
      case Fault::CutConnection:
        res.status = 200;
        res.set_content_provider(1000, "application/json",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        break;
      case Fault::None:
        break;
    }
    return true;
  }

  void handle(const std::string& operation, const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    const std::string ticket = req.get_header_value("X-Session-Ticket");
    received.push_back({operation, req.body, ticket});
    if (faulted(res)) return;
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return refuse(res, 400, "InvalidRequest");
    auto session = sessions.find(ticket);
    const std::string account = session == sessions.end() ? std::string() : session->second;

    if (operation == "login-custom-id" || operation == "login-social") {
      const bool social = operation == "login-social";
      const std::string identity = body.value(social ? "accessToken" : "customId", "");
      std::string key = identity;
      if (social) {
        auto t = tokens.find(identity);
        if (t == tokens.end()) return refuse(res, 401, "InvalidSocialToken");
        key = t->second;
      }
      if (key.empty()) return refuse(res, 400, "InvalidRequest");
      auto& owners = social ? socialOwner : customIds;
      bool created = false;
      if (!owners.count(key)) {
        if (!body.value("create", false)) return refuse(res, 404, "AccountNotFound");
        owners[key] = newAccount();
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
      std::set<std::string> keys;
      if (auto k = body.find("keys"); k != body.end() && k->is_array())
        for (const auto& e : *k)
          if (e.is_string()) keys.insert(e.get<std::string>());
      json data = json::object();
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
        accounts[account].data[k] = {v.get<std::string>(), isPublic};
      }
      return reply(res, 200, {{"dataVersion", ++dataVersion}});
    }
    if (operation == "get-friends") {
      json list = json::array();
      for (const auto& mine : accounts[account].socialIds)
        for (const auto& [a, b] : friends) {
          const std::string* other = a == mine ? &b : b == mine ? &a : nullptr;
          if (!other) continue;
          if (auto o = socialOwner.find(*other); o != socialOwner.end())
            list.push_back({{"playFabId", o->second}, {"socialId", *other}});
        }
      return reply(res, 200, {{"friends", list}});
    }
    refuse(res, 404, "UnknownOperation");
  }
};

BackendTestServer::BackendTestServer() : impl_(std::make_unique<Impl>()) {
  for (const char* op : {"login-custom-id", "login-social", "link-social", "get-user-data", "update-user-data",
                         "get-friends"}) {
    const std::string operation = op;
    impl_->server.Post("/client/" + operation, [this, operation](const httplib::Request& req, httplib::Response& res) {
      impl_->handle(operation, req, res);
    });
  }
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
}

BackendTestServer::~BackendTestServer() {
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::string BackendTestServer::address() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void BackendTestServer::addSocialUser(const std::string& token, const std::string& socialId) {
  std::lock_guard lock(impl_->mutex);
  impl_->tokens[token] = socialId;
}

void BackendTestServer::addFriends(const std::string& socialA, const std::string& socialB) {
  std::lock_guard lock(impl_->mutex);
  impl_->friends.insert({socialA, socialB});
}

std::string BackendTestServer::addAccountWithSocial(const std::string& socialId,
                                                    const std::map<std::string, std::string>& data) {
  std::lock_guard lock(impl_->mutex);
  const std::string id = impl_->newAccount();
  impl_->socialOwner[socialId] = id;
  impl_->accounts[id].socialIds.insert(socialId);
  for (const auto& [k, v] : data) impl_->accounts[id].data[k] = {v, true};
  return id;
}

void BackendTestServer::setFault(Fault fault, int count) {
  std::lock_guard lock(impl_->mutex);
  impl_->fault = fault;
  impl_->faultCount = count;
}

std::map<std::string, BackendTestServer::Account> BackendTestServer::accounts() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->accounts;
}

std::string BackendTestServer::accountOfCustomId(const std::string& customId) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->customIds.find(customId);
  return it == impl_->customIds.end() ? std::string() : it->second;
}

std::vector<BackendTestServer::Received> BackendTestServer::received() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

int BackendTestServer::count(const std::string& operation) const {
  std::lock_guard lock(impl_->mutex);
  int n = 0;
  for (const auto& r : impl_->received) n += r.operation == operation;
  return n;
}

}  // namespace harness
