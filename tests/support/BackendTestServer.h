#pragma once
// A backend player-data server on 127.0.0.1 (an ephemeral port) speaking the protocol of social/README.md,
// for tests of the HTTP backend client: accounts by custom id and by social identity, linking, public and
// private player data, friend links between social identities. Social access tokens are registered by the
// test (token -> social id). Faults can be switched on: answers of 500, garbage, wrong field types, a body
// over the client's bound, or a connection cut before the answer. Runs on its own thread until destroyed.
//
// The same port also serves the Graph-like social paths of social/README.md: a login, "/me" with its
// friends, pictures, app requests, deletes, the feed and the dialogs. useSocialFixture() loads the usual
// fixture: player "1000" (token socialToken), two playing friends and three invitable ones (one of them
// also playing), pictures (one broken), and requests with ids like "123_456".
#include <atomic>
#include <cstdint>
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

  // A social app request on the server (what "/me/apprequests" lists).
  struct SocialRequest {
    std::string id, message, fromId, fromName;
  };
  // A call that reached a social path: method, path with its query as sent, body, Authorization header.
  struct SocialCall {
    std::string method, path, body, authorization;
  };
  static inline const std::string socialToken = "fb-token-1";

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

  // Social fixture and switches.
  void useSocialFixture();
  // Who a login logs in (empty user: logins answer cancelled); the permissions the login grants.
  void setSocialLogin(const std::string& userId, const std::string& token, std::vector<std::string> permissions);
  // Whether a login asking for "publish_actions" grants it.
  void setPublishGranted(bool granted);
  void setMeAnswer(const std::string& json);
  // The "me" query answers an error the next `count` times.
  void failMe(int count);
  void setPicture(const std::string& userId, const std::string& bytes);
  void setAppRequests(std::vector<SocialRequest> requests);
  // The next answer of the dialog ("apprequests" or "share"): a raw JSON text, or a status >= 400.
  void setDialogAnswer(const std::string& dialog, const std::string& json, int status = 200);
  std::vector<SocialRequest> appRequests() const;
  std::vector<SocialCall> socialCalls() const;
  void clearSocialCalls();

  // The next `count` requests (any operation) answer with the fault; -1: every request.
  void setFault(Fault fault, int count = -1);

  // An answer given on any path starting with a prefix, in place of the usual one: a whole body, one cut
  // short (announced longer than sent, then the connection closes), or an endless body sent until the
  // client hangs up. Serves outside documents too (the language and level documents, at any path).
  enum class Delivery { Whole, CutShort, Endless };
  struct RawAnswer {
    std::string body;
    Delivery delivery = Delivery::Whole;
    int status = 200;
    std::string contentType = "application/json";
  };
  void setRawAnswer(const std::string& pathPrefix, RawAnswer answer);
  void clearRawAnswers();
  // Requests answered through setRawAnswer, and the bytes of endless bodies sent so far.
  int rawAnswered() const;
  int64_t endlessBytesSent() const;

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
