/*
 * Turns each backend operation into a JSON POST and gives the caller a checked, typed answer. A
 * public method builds the body and wraps the caller's callback with reading(), which checks the
 * fields; post() sends the request, repeats it after passing failures and reports an error code.
 * The session is shared by pointer with the requests in flight, so a ticket stored by a login
 * reaches later calls. Calls other than the logins need that ticket and answer NotLoggedIn without
 * it.
 */
#include "engine/platform/HttpBackendClient.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/WebRequest.h"

namespace engine::platform {

using nlohmann::json;

// Held by shared_ptr because request callbacks and waiting retries still use it after the method
// that started them has returned. An empty ticket means not logged in.
struct HttpBackendClient::Session {
  std::string address;
  bool addressOk = false;
  std::string ticket;
};

namespace {

using Session = HttpBackendClient::Session;
using Answer = std::function<void(const std::string& error, const json& body)>;

// No answer, an answer cut short (a 2xx that did not complete), a server fault or a request to slow down.
bool retryable(const WebRequest& r) {
  const long s = r.status();
  // Other statuses are final: a 404 matches none of these tests and is reported after the first
  // attempt.
  return s == 0 || (s >= 200 && s < 300) || s >= 500 || s == 429;
}

// The error code a refusing server gives, when it is a plain short word; else one made of the status.
std::string errorOf(const WebRequest& r) {
  if (r.status() == 0 || (r.status() >= 200 && r.status() < 300)) return backend_error::Network;
  // With exceptions turned off, broken JSON parses to a discarded value, which is not an object,
  // so the status decides the code below.
  json body = json::parse(r.text(), nullptr, false);
  if (body.is_object())
    if (auto e = body.find("error"); e != body.end() && e->is_string()) {
      const auto& code = e->get_ref<const std::string&>();
      bool word = !code.empty() && code.size() <= 64;
      // Letters and digits only: "AccountNotFound" is passed on, while "not found" has a space and
      // a 404 then becomes "HTTP404". The unsigned char keeps bytes above 127 within the range
      // isalnum accepts.
      for (unsigned char c : code) word = word && std::isalnum(c);
      if (word) return code;
    }
  return r.status() >= 500 ? backend_error::Server : "HTTP" + std::to_string(r.status());
}

// Ends in done with either an empty error and a JSON object, or an error code and a null body. It
// calls done without a null test; the wrapper made by reading() is what allows a caller to pass
// none. The attempt number starts at 1 and is raised by each retry.
void post(std::shared_ptr<Session> session, std::string operation, json body, Answer done, int attempt = 1) {
  if (!session->addressOk) {
    BackendAnswerSystem::later([done] { done(backend_error::BadAddress, json()); });
    return;
  }
  HttpRequest request;
  request.method = "POST";
  request.url = session->address + "/client/" + operation;
  request.headers = {{"Content-Type", "application/json"}};
  // Read at each attempt, so a retry carries the ticket held at that moment, not the one from the
  // first try.
  if (!session->ticket.empty()) request.headers.push_back({"X-Session-Ticket", session->ticket});
  // The replace handler substitutes invalid UTF-8; the default handler would throw on such text.
  request.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  request.options.connectTimeout = HttpBackendClient::connectTimeoutSeconds;
  request.options.timeout = HttpBackendClient::timeoutSeconds;
  request.options.maxBytes = BackendLimits::maxAnswerBytes;
  // Every call names the account or signs it in: none may travel in the clear or follow a redirect.
  request.options.secret = true;
  WebRequest::send(std::move(request), [session, operation, body, done, attempt](WebRequest& r) {
    if (r.succeeded()) {
      json answer = json::parse(r.text(), nullptr, false);
      // A complete answer of the wrong shape is not tried again; only failed requests reach the
      // retry below.
      if (!answer.is_object()) {
        log::warning("backend " + operation + ": the answer is not a JSON object");
        done(backend_error::BadAnswer, json());
        return;
      }
      done({}, answer);
      return;
    }
    if (retryable(r) && attempt < HttpBackendClient::maxAttempts) {
      // The wait doubles with each attempt: after attempt 1 it is 1 * (1 << 0) = 1 s, after
      // attempt 2 it is 1 * (1 << 1) = 2 s. Attempt 3 is not below maxAttempts, so its error goes
      // to the caller.
      const double wait = HttpBackendClient::firstBackoffSeconds * static_cast<double>(1 << (attempt - 1));
      log::info("backend " + operation + " failed (" + r.error() + "); trying again in " + std::to_string(wait) + " s");
      BackendAnswerSystem::after(wait, [session, operation, body, done, attempt] {
        post(session, operation, body, done, attempt + 1);
      });
      return;
    }
    done(errorOf(r), json());
  });
}

// The pointer leads into body and is valid only while body lives unchanged. Null stands for a
// missing field, another type or a text over maxLength; an empty text is returned as found, so
// callers that need content test for it.
const std::string* text(const json& body, const char* name, size_t maxLength) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_string()) return nullptr;
  const auto& s = it->get_ref<const std::string&>();
  return s.size() <= maxLength ? &s : nullptr;
}

// Reads a login answer; false when a field is missing, of another type or too long.
bool readLogin(const json& body, BackendLogin& out) {
  const std::string* id = text(body, "playFabId", BackendLimits::maxIdLength);
  const std::string* ticket = text(body, "sessionTicket", BackendLimits::maxTicketLength);
  if (!id || id->empty() || !ticket || ticket->empty()) return false;
  out.playFabId = *id;
  out.sessionTicket = *ticket;
  // An optional field: when absent, the default in out stays, but a value of another type rejects
  // the whole login.
  if (auto n = body.find("newlyCreated"); n != body.end()) {
    if (!n->is_boolean()) return false;
    out.newlyCreated = n->get<bool>();
  }
  return true;
}

// One bad entry rejects the whole answer. Entries copied before it remain in out, which does no
// harm because reading() then passes on a fresh value instead.
bool readData(const json& body, PlayerData& out) {
  auto data = body.find("data");
  if (data == body.end()) return true;  // an account with no data
  if (!data->is_object() || data->size() > BackendLimits::maxKeys) return false;
  for (const auto& [k, v] : data->items()) {
    if (!v.is_string() || !validDataKey(k) || !validDataValue(v.get_ref<const std::string&>())) return false;
    out[k] = v.get<std::string>();
  }
  return true;
}

// A missing list counts as no friends. Each entry must have a non-empty playFabId, while a
// socialId that is missing, not a text or too long just becomes empty.
bool readFriends(const json& body, std::vector<BackendFriend>& out) {
  auto list = body.find("friends");
  if (list == body.end()) return true;
  if (!list->is_array() || list->size() > BackendLimits::maxFriends) return false;
  for (const auto& f : *list) {
    if (!f.is_object()) return false;
    const std::string* id = text(f, "playFabId", BackendLimits::maxIdLength);
    const std::string* social = text(f, "socialId", BackendLimits::maxIdLength);
    if (!id || id->empty()) return false;
    out.push_back({*id, social ? *social : std::string()});
  }
  return true;
}

// Adapts a typed callback to the form post() calls. The read function fills the result and returns
// whether the body is acceptable; false becomes BadAnswer. The operation is kept as a bare pointer
// until the answer comes, so it must be a string literal or live as long.
template <class T, class Read>
Answer reading(BackendClient::Done<T> done, const char* operation, Read read) {
  return [done = std::move(done), operation, read](const std::string& error, const json& body) {
    T result{};
    if (!error.empty()) {
      if (done) done(error, result);
      return;
    }
    if (!read(body, result)) {
      log::warning(std::string("backend ") + operation + ": the answer has missing or malformed fields");
      if (done) done(backend_error::BadAnswer, T{});
      return;
    }
    if (done) done({}, result);
  };
}

// Runs behind readLogin, so a refused or malformed login leaves the earlier ticket in place. The
// ticket is stored before the caller's callback runs, which lets that callback start a call that
// needs it.
BackendClient::Done<BackendLogin> keepingTicket(std::shared_ptr<Session> session, BackendClient::Done<BackendLogin> done) {
  return [session, done = std::move(done)](const std::string& error, const BackendLogin& login) {
    if (error.empty()) session->ticket = login.sessionTicket;
    if (done) done(error, login);
  };
}

}  // namespace

// Trailing slashes are removed because post() adds "/client/" itself. The address is judged once
// here, and post() tests the stored flag on each call.
HttpBackendClient::HttpBackendClient(std::string address) : session_(std::make_shared<Session>()) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  session_->address = std::move(address);
  session_->addressOk = Http::isWebUrl(session_->address);
  if (!session_->addressOk) log::warning("backend: the server address is not an http or https address; calls fail");
}

void HttpBackendClient::loginWithCustomId(const std::string& titleId, const std::string& customId, bool create,
                                          Done<BackendLogin> done) {
  post(session_, "login-custom-id", {{"titleId", titleId}, {"customId", customId}, {"create", create}},
       reading<BackendLogin>(keepingTicket(session_, std::move(done)), "login-custom-id", readLogin));
}

void HttpBackendClient::loginWithSocial(const std::string& titleId, const std::string& accessToken, bool create,
                                        Done<BackendLogin> done) {
  post(session_, "login-social", {{"titleId", titleId}, {"accessToken", accessToken}, {"create", create}},
       reading<BackendLogin>(keepingTicket(session_, std::move(done)), "login-social", readLogin));
}

void HttpBackendClient::linkSocial(const std::string& accessToken, Done<Nothing> done) {
  if (session_->ticket.empty()) {
    BackendAnswerSystem::later([done] { if (done) done(backend_error::NotLoggedIn, Nothing{}); });
    return;
  }
  post(session_, "link-social", {{"accessToken", accessToken}},
       reading<Nothing>(std::move(done), "link-social", [](const json& body, Nothing&) {
         // A missing, non-boolean or false "linked" makes the reader return false, so the caller
         // gets BadAnswer and not success.
         auto linked = body.find("linked");
         return linked != body.end() && linked->is_boolean() && linked->get<bool>();
       }));
}

void HttpBackendClient::getUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                                    Done<PlayerData> done) {
  if (session_->ticket.empty()) {
    BackendAnswerSystem::later([done] { if (done) done(backend_error::NotLoggedIn, PlayerData{}); });
    return;
  }
  json body{{"keys", keys}};
  // An empty id is left out of the body instead of being sent as an empty text.
  if (!playFabId.empty()) body["playFabId"] = playFabId;
  post(session_, "get-user-data", std::move(body), reading<PlayerData>(std::move(done), "get-user-data", readData));
}

void HttpBackendClient::updateUserData(const PlayerData& data, DataPermission permission, Done<Nothing> done) {
  if (session_->ticket.empty()) {
    BackendAnswerSystem::later([done] { if (done) done(backend_error::NotLoggedIn, Nothing{}); });
    return;
  }
  json body{{"data", data}, {"permission", permission == DataPermission::Public ? "Public" : "Private"}};
  post(session_, "update-user-data", std::move(body),
       reading<Nothing>(std::move(done), "update-user-data", [](const json& body, Nothing&) {
         // The version only proves that the server stored the data in the expected way; its value
         // is not kept.
         auto version = body.find("dataVersion");
         return version != body.end() && version->is_number_integer();
       }));
}

void HttpBackendClient::getFriends(Done<std::vector<BackendFriend>> done) {
  if (session_->ticket.empty()) {
    BackendAnswerSystem::later([done] { if (done) done(backend_error::NotLoggedIn, {}); });
    return;
  }
  post(session_, "get-friends", json::object(),
       reading<std::vector<BackendFriend>>(std::move(done), "get-friends", readFriends));
}

}  // namespace engine::platform
