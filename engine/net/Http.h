#pragma once
// Shared pieces of the HTTP service: request description, options, URL and query encoding, the rules
// that keep secrets out of logs and off the wire in the clear, and the in-process log of what was asked
// (read by tests).
//
// Transfers run on worker threads through libcurl (see Download and WebRequest). Only http and https
// URLs are accepted; TLS verification stays as libcurl's defaults (on). A request that carries a secret
// (a secret header, user info or a secret query key in its URL, a secret key in its body) goes over
// plain http only to a loopback host, and follows no redirect: the secret never reaches a host it was
// not meant for.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Name/value pairs in the order given (a name may repeat): request headers, query keys, form fields.
using HttpFields = std::vector<std::pair<std::string, std::string>>;
using HttpHeaders = HttpFields;

struct HttpOptions {
  // Seconds to get a connection; values <= 0 take the default, so no request waits forever.
  float connectTimeout = 10;
  // Seconds for the whole request, redirects included; values <= 0 take the default.
  float timeout = 60;
  // The body may not be larger than this many bytes: the request fails as soon as more arrives. Values
  // <= 0 take the default cap (Http::defaultMaxBytes, pictures Http::defaultPictureBytes), so no answer
  // can fill the memory or the disk.
  int64_t maxBytes = 0;
  // The request or its answer is a secret though no secret name shows it (a sign-in whose answer is a
  // ticket or a token, an account's own id): it is kept off plain http and redirects as one carrying a secret.
  bool secret = false;
};

struct HttpRequest {
  std::string method = "GET";  // GET, POST, or another verb sent as is (PUT, DELETE)
  std::string url;
  HttpHeaders headers;
  std::string body;
  HttpOptions options;
};

// One entry of the request log, secrets masked.
struct HttpRecord {
  std::string method;
  std::string url;
  HttpHeaders headers;
  std::string body;
};

struct Http {
  static constexpr float defaultConnectTimeout = 10;
  static constexpr float defaultTimeout = 60;
  static constexpr const char* mask = "***";
  // The cap of a body when the request gives none: a text answer or a downloaded document, a picture.
  static constexpr int64_t defaultMaxBytes = 16 * 1024 * 1024;
  static constexpr int64_t defaultPictureBytes = 1024 * 1024;

  // Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - _ . ~ ("x y" -> "x%20y").
  static std::string urlEncode(std::string_view text);
  // Reverses urlEncode; '+' reads as a space, as in forms. A broken escape is kept as written.
  static std::string urlDecode(std::string_view text);
  // "a=1&b=x%20y" from {{"a","1"},{"b","x y"}}.
  static std::string buildQuery(const HttpFields& fields);
  // The URL with the fields appended to its query (before any fragment); unchanged when fields is empty.
  static std::string withQuery(const std::string& url, const HttpFields& fields);

  // True for an absolute http or https URL with a host (scheme case does not matter).
  static bool isWebUrl(const std::string& url);

  // Names whose values are secrets: Authorization, Cookie, X-*-Key, and names with token, secret,
  // password, session, key or auth as a part ("access_token", "X-Api-Key", "X-Auth-Token").
  static bool isSecretName(std::string_view name);
  static HttpHeaders maskedHeaders(const HttpHeaders& headers);
  // Masks user info and secret query keys.
  static std::string maskedUrl(std::string_view url);
  // Masks secret keys of a JSON body or of a form body; other bodies are kept.
  static std::string maskedBody(std::string_view body);
  // True when sending the request hands over a secret: a secret header with a value, user info or a
  // secret query key in the URL, a secret key in a JSON or form body, or options marked secret.
  static bool carriesSecret(const HttpRequest& request);
  // True for an http(s) URL whose host is localhost, an address of 127.0.0.0/8, or ::1.
  static bool isLoopbackUrl(const std::string& url);
  // "scheme://host:port" of a web URL, lower-cased, the port spelt out; empty for anything else.
  static std::string originOf(const std::string& url);

  // One line for engine::log: method, masked URL and masked headers.
  static std::string describe(const HttpRequest& request);

  // What was asked since the last clear (the newest thousand requests), secrets masked.
  static std::vector<HttpRecord> requestLog();
  static void clearRequestLog();
  // Adds a request to the log (done by Download and WebRequest when they start).
  static void record(const HttpRequest& request);
};

}  // namespace engine
