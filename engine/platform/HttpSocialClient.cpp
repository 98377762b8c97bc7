/*
 * Logs a player in, then makes graph calls and opens dialogs, each as one HTTP request with the
 * login's token in a header. Calls that send test the address first and, apart from the login, the
 * logged-in flag; a refusal is answered through BackendAnswerSystem and nothing is sent. The state
 * is shared by pointer with the login's callback, which fills in the token that later calls read.
 * A failed request is reported to the caller and not repeated here.
 */
#include "engine/platform/HttpSocialClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/BackendClient.h"

namespace engine::platform {

using nlohmann::json;

// A checked login answer sets both the token and loggedIn, and logOut clears both. The shared
// pointer keeps this alive for a login answer that arrives after the client is gone.
struct HttpSocialClient::State {
  std::string address;
  bool addressOk = false;
  bool loggedIn = false;
  SocialToken token;
};

namespace {

using State = HttpSocialClient::State;

// Because '/', '.', '?' and '%' are refused, an edge cannot add further path steps: "friends"
// passes, while "../x" and "a/b" do not.
bool edgeName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':')) return false;
  return true;
}

// "?a=b&c" with every key and value encoded; the raw text is taken as the values' own text.
std::string encodedQuery(const std::string& query) {
  std::string out;
  size_t at = 0;
  // After the last part, at becomes size + 1 and ends the loop. Empty parts are dropped, so
  // "a=1&&b" gives "a=1&b".
  while (at <= query.size()) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(at, end - at);
    if (!part.empty()) {
      if (!out.empty()) out += '&';
      // Only the first '=' separates key and value: in "a=b=c" the value is "b=c", and its own '='
      // gets encoded.
      const size_t eq = part.find('=');
      if (eq == std::string::npos) out += Http::urlEncode(part);
      else out += Http::urlEncode(part.substr(0, eq)) + "=" + Http::urlEncode(part.substr(eq + 1));
    }
    at = end + 1;
  }
  return out;
}

// With no token, as before the first login, the Authorization header is left out instead of being
// sent empty.
HttpHeaders headersOf(const State& s, bool json) {
  HttpHeaders h;
  if (json) h.push_back({"Content-Type", "application/json"});
  if (!s.token.token.empty()) h.push_back({"Authorization", "Bearer " + s.token.token});
  return h;
}

HttpOptions options() {
  HttpOptions o;
  o.connectTimeout = HttpSocialClient::connectTimeoutSeconds;
  o.timeout = HttpSocialClient::timeoutSeconds;
  o.maxBytes = HttpSocialClient::maxAnswerBytes;
  // The login answers with the token and every other call carries it.
  o.secret = true;
  return o;
}

// The error text of a failed answer: the server's short code when it gives one, else the transfer's.
std::string errorOf(const WebRequest& r) {
  if (r.status() == 0) return social_error::Network;
  json body = json::parse(r.text(), nullptr, false);
  if (body.is_object())
    if (auto e = body.find("error"); e != body.end()) {
      // Two forms are understood: "error" as a text of up to 64 bytes, or as an object whose
      // "message" has up to 200. A longer text is not cut; the status is reported instead, such as
      // "HTTP 403".
      if (e->is_string() && e->get_ref<const std::string&>().size() <= 64) return e->get<std::string>();
      if (e->is_object())
        if (auto m = e->find("message"); m != e->end() && m->is_string() && m->get_ref<const std::string&>().size() <= 200)
          return m->get<std::string>();
    }
  return "HTTP " + std::to_string(r.status());
}

// Lenient by design of its checks: entries that are not texts or are too long are skipped, those
// past max are left out, and a value that is not an array gives an empty list.
std::vector<std::string> texts(const json& list, size_t max) {
  std::vector<std::string> out;
  if (!list.is_array()) return out;
  for (const auto& e : list)
    if (e.is_string() && out.size() < max && e.get_ref<const std::string&>().size() <= BackendLimits::maxIdLength)
      out.push_back(e.get<std::string>());
  return out;
}

// The error is captured by copy, since the reference may be gone by the time the answer is
// delivered.
void refuse(const std::string& error, std::function<void(const std::string&)> done) {
  BackendAnswerSystem::later([done, error] { done(error); });
}

// A dialog answer: {"request": id, "to": [...]} / {"postId": id} on success, {"cancelled": true} when closed.
bool readDialog(const std::string& text, DialogResult& out) {
  json body = json::parse(text, nullptr, false);
  if (!body.is_object()) return false;
  out.present = true;
  // Only a boolean true counts as closed; with false the answer must still carry an id below.
  if (auto c = body.find("cancelled"); c != body.end() && c->is_boolean() && c->get<bool>()) {
    out.cancelled = true;
    return true;
  }
  // Either key can supply the id, and a malformed value under either one rejects the answer. If
  // both are there, "postId" is read last and wins.
  for (const char* key : {"request", "postId"})
    if (auto r = body.find(key); r != body.end()) {
      if (!r->is_string() || r->get_ref<const std::string&>().empty() ||
          r->get_ref<const std::string&>().size() > BackendLimits::maxIdLength)
        return false;
      out.request = r->get<std::string>();
    }
  if (out.request.empty()) return false;
  if (auto to = body.find("to"); to != body.end()) out.to = texts(*to, BackendLimits::maxFriends);
  return true;
}

// The common path of appRequest and share. The address is tested before the login, so BadAddress
// is what a logged-out caller sees when both are wrong. The callback is called without a null
// test, so callers must supply one.
void dialog(std::shared_ptr<State> s, const std::string& name, const json& body, SocialClient::DialogDone done) {
  if (!s->addressOk) return refuse(social_error::BadAddress, [done](const std::string& e) { done(e, {}); });
  if (!s->loggedIn) return refuse(social_error::NotLoggedIn, [done](const std::string& e) { done(e, {}); });
  WebRequest::post(s->address + "/dialog/" + name, body.dump(-1, ' ', false, json::error_handler_t::replace),
                   headersOf(*s, true),
                   [done, name](WebRequest& r) {
                     if (!r.succeeded()) return done(errorOf(r), {});
                     DialogResult result;
                     if (!readDialog(r.text(), result)) {
                       log::warning("social " + name + ": the answer is not a dialog result");
                       return done(social_error::BadAnswer, {});
                     }
                     // An empty error also covers a dialog the player closed; the caller tells
                     // that apart by result.cancelled.
                     done({}, result);
                   },
                   options());
}

}  // namespace

// Trailing slashes are cut because every URL built here adds its own '/' after the address.
HttpSocialClient::HttpSocialClient(std::string address) : state_(std::make_shared<State>()) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  state_->address = std::move(address);
  state_->addressOk = Http::isWebUrl(state_->address);
  if (!state_->addressOk) log::warning("social: the server address is not http or https; every call fails");
}

void HttpSocialClient::init(std::function<void()> done, std::function<void(bool)>) {
  // No server is contacted, so done is called even when the address is bad; that shows up in the
  // later calls.
  BackendAnswerSystem::later([done] {
    if (done) done();
  });
}

bool HttpSocialClient::isLoggedIn() const { return state_->loggedIn; }
// Refers into the shared state, so a later login or logOut changes what the caller sees; copy it
// to keep a value.
const SocialToken& HttpSocialClient::token() const { return state_->token; }

// The stored token is replaced only after the whole answer has been checked, so a failed,
// cancelled or malformed login leaves an earlier login as it was.
void HttpSocialClient::logIn(const std::vector<std::string>& permissions,
                             std::function<void(const SocialLoginResult&)> done) {
  auto s = state_;
  if (!s->addressOk) {
    return refuse(social_error::BadAddress, [done](const std::string& e) { done({e, false, ""}); });
  }
  json body = {{"permissions", permissions}};
  WebRequest::post(s->address + "/login", body.dump(), headersOf(*s, true),
                   [s, done](WebRequest& r) {
                     SocialLoginResult result;
                     // Filled before the checks, so the caller has the server's text for failures
                     // too. After a success this text includes the access token and must stay out
                     // of logs.
                     result.raw = r.text();
                     if (!r.succeeded()) {
                       result.error = errorOf(r);
                       return done(result);
                     }
                     json answer = json::parse(r.text(), nullptr, false);
                     if (!answer.is_object()) {
                       result.error = social_error::BadAnswer;
                       return done(result);
                     }
                     if (auto c = answer.find("cancelled"); c != answer.end() && c->is_boolean() && c->get<bool>()) {
                       result.cancelled = true;
                       return done(result);
                     }
                     auto id = answer.find("userId");
                     auto token = answer.find("accessToken");
                     // Types are tested before values are read, since reading a text from another
                     // JSON type throws. "me" is a valid id in a graph path but names no
                     // particular account, so it is refused as a user id.
                     if (id == answer.end() || !id->is_string() || !validGraphId(id->get<std::string>()) ||
                         id->get<std::string>() == "me" || token == answer.end() || !token->is_string() ||
                         token->get_ref<const std::string&>().empty() ||
                         token->get_ref<const std::string&>().size() > BackendLimits::maxTicketLength) {
                       result.error = social_error::BadAnswer;
                       return done(result);
                     }
                     s->token.userId = id->get<std::string>();
                     s->token.token = token->get<std::string>();
                     if (auto p = answer.find("permissions"); p != answer.end()) s->token.permissions = texts(*p, 64);
                     // Set before done is called, so the callback can make graph calls at once.
                     s->loggedIn = true;
                     done(result);
                   },
                   options());
}

// Only the local state is cleared and the server is not told. Requests already sent keep the
// header they were built with.
void HttpSocialClient::logOut() {
  state_->loggedIn = false;
  state_->token = {};
}

// For GET "/me/friends?limit=5" with the parameter fields=name, the route is "me/friends", the id
// "me", the edge "friends" and the query "limit=5&fields=name"; the result is the address followed
// by "/me/friends?limit=5&fields=name". An empty result means refused.
std::string HttpSocialClient::graphUrl(const std::string& method, const std::string& path,
                                       const HttpFields& params) const {
  if (method != "GET" && method != "POST" && method != "DELETE") return {};
  if (path.empty() || path[0] != '/') return {};
  const size_t q = path.find('?');
  // Drops the leading '/' and stops before the '?': in "/me?x=1" q is 3, so 2 characters are
  // taken, "me".
  const std::string route = path.substr(1, q == std::string::npos ? std::string::npos : q - 1);
  // "<id>" or "<id>/<edge>"
  const size_t slash = route.find('/');
  const std::string id = route.substr(0, slash);
  if (!validGraphId(id)) return {};
  if (slash != std::string::npos && !edgeName(route.substr(slash + 1))) return {};
  std::string query = q == std::string::npos ? std::string() : encodedQuery(path.substr(q + 1));
  // Parameters join the URL only for GET; for POST and DELETE graph() sends them as the body.
  if (method == "GET" && !params.empty()) query += (query.empty() ? "" : "&") + Http::buildQuery(params);
  return state_->address + "/" + route + (query.empty() ? "" : "?" + query);
}

void HttpSocialClient::graph(const std::string& method, const std::string& path, const HttpFields& params,
                             GraphDone done) {
  auto s = state_;
  auto fail = [done](const std::string& e) {
    if (done) done(e, "");
  };
  if (!s->addressOk) return refuse(social_error::BadAddress, fail);
  if (!s->loggedIn) return refuse(social_error::NotLoggedIn, fail);
  const std::string url = graphUrl(method, path, params);
  if (url.empty()) {
    log::warning("social: refused a graph path that is not an id and an edge");
    return refuse(social_error::BadPath, fail);
  }
  HttpRequest request;
  request.method = method;
  request.url = url;
  request.headers = headersOf(*s, false);
  if (method != "GET") {
    request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    request.body = Http::buildQuery(params);
  }
  request.options = options();
  WebRequest::send(std::move(request), [done](WebRequest& r) {
    if (!done) return;
    // The answer's text goes along with the error, so the caller can read details that the short
    // code leaves out.
    if (!r.succeeded()) return done(errorOf(r), r.text());
    done({}, r.text());
  });
}

void HttpSocialClient::appRequest(const AppRequest& request, DialogDone done) {
  json body = {{"message", request.message}, {"to", request.to}, {"data", request.data}, {"title", request.title}};
  // The optional fields are left out when empty or zero, so the server sees them as absent and not
  // as empty values.
  if (!request.actionType.empty()) body["action_type"] = request.actionType;
  if (!request.objectId.empty()) body["object_id"] = request.objectId;
  if (request.maxRecipients > 0) body["max_recipients"] = request.maxRecipients;
  dialog(state_, "apprequests", body, std::move(done));
}

void HttpSocialClient::share(const ShareContent& content, DialogDone done) {
  json body = {{"link", content.link},
               {"title", content.title},
               {"description", content.description},
               {"picture", content.picture}};
  dialog(state_, "share", body, std::move(done));
}

}  // namespace engine::platform
