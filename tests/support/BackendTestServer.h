#pragma once
// A backend player-data server on 127.0.0.1 (an ephemeral port) speaking the protocol of social/README.md,
// for tests of the HTTP backend client: accounts by custom id and by social identity, linking, public and
// private player data, friend links between social identities. Social access tokens are registered by the
// test (token -> social id). Faults can be switched on: answers of 500, garbage, wrong field types, a body
// over the client's bound, or a connection cut before the answer. Runs on its own thread until destroyed.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace harness {

class BackendTestServer {
 public:
  enum class Fault { None, ServerError, Garbage, WrongTypes, Huge, CutConnection };

  struct Stored {
    std::string value;
    bool isPublic = false;
  };
  struct Account {
    std::map<std::string, Stored> data;
    std::set<std::string> socialIds;
  };
  struct Received {
    std::string operation;
    std::string body;
    std::string ticket;
  };

  BackendTestServer();
  ~BackendTestServer();
  BackendTestServer(const BackendTestServer&) = delete;
  BackendTestServer& operator=(const BackendTestServer&) = delete;

  // "http://127.0.0.1:<port>".
  std::string address() const;

  void addSocialUser(const std::string& token, const std::string& socialId);
  void addFriends(const std::string& socialA, const std::string& socialB);
  // Makes an account owning a social identity, with data (public), as another device would have.
  std::string addAccountWithSocial(const std::string& socialId, const std::map<std::string, std::string>& data);

  // The next `count` requests (any operation) answer with the fault; -1: every request.
  void setFault(Fault fault, int count = -1);

  // Snapshots (copies) of the state.
  std::map<std::string, Account> accounts() const;
  std::string accountOfCustomId(const std::string& customId) const;
  std::vector<Received> received() const;
  int count(const std::string& operation) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace harness
