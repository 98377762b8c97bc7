/*
 * Builds, reads and masks the text of HTTP requests, and keeps a bounded log of them. The masking
 * functions and carriesSecret() both rest on isSecretName(), so a new secret word added there
 * changes what is hidden in logs and also what may travel over plain http or follow redirects. URL
 * questions go through isWebUrl() first and then partsOf(), which lets libcurl split the URL. The
 * log is the only shared state here, and logMutex guards it.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr size_t logCapacity = 1000;
std::mutex logMutex;
std::vector<HttpRecord> logEntries;

std::string lower(std::string_view s) {
  std::string out(s);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes above 127.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Compares whole parts between separators, so "x-api-key" matches through "key" while "monkey"
// does not. The name must already be in lower case.
bool hasSecretPart(const std::string& name) {
  size_t begin = 0;
  while (begin <= name.size()) {
    size_t end = name.find_first_of("-_. ", begin);
    if (end == std::string::npos) end = name.size();
    std::string_view part(name.data() + begin, end - begin);
    if (part == "key" || part == "auth" || part == "sig" || part == "signature") return true;
    begin = end + 1;
  }
  return false;
}

// "a=1&token=x" -> "a=1&token=***"; pairs are kept in order and as written.
std::string maskPairs(std::string_view pairs) {
  std::string out;
  size_t begin = 0;
  // The <= gives an empty last pair a turn, so "a=1&" keeps its trailing '&'.
  while (begin <= pairs.size()) {
    size_t end = pairs.find('&', begin);
    if (end == std::string_view::npos) end = pairs.size();
    std::string_view pair = pairs.substr(begin, end - begin);
    size_t eq = pair.find('=');
    if (begin > 0) out += '&';
    // The name is decoded before the test, so "%74oken=x" is masked like "token=x", though the
    // output keeps the name as written.
    if (eq != std::string_view::npos && Http::isSecretName(Http::urlDecode(pair.substr(0, eq))))
      out += std::string(pair.substr(0, eq + 1)) + Http::mask;
    else
      out += pair;
    begin = end + 1;
  }
  return out;
}

// A secret key loses its whole value, even an object or an array; other values are searched
// recursively, so {"a":{"token":5}} becomes {"a":{"token":"***"}}.
void maskJson(nlohmann::ordered_json& j) {
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      if (Http::isSecretName(key))
        value = Http::mask;
      else
        maskJson(value);
    }
  } else if (j.is_array()) {
    for (auto& v : j) maskJson(v);
  }
}

// Control characters escaped, so a hostile URL or header cannot forge log lines.
std::string printable(std::string_view text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// One '=' and no white space or control character is enough, so "a=1&b=2" counts as a form and "x
// = 1" does not.
bool looksLikeForm(std::string_view body) {
  if (body.find('=') == std::string_view::npos) return false;
  return std::none_of(body.begin(), body.end(), [](unsigned char c) { return std::isspace(c) || c < 0x20; });
}

}  // namespace

std::string Http::urlEncode(std::string_view text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

std::string Http::urlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // An escape needs both hex digits: "%41" gives "A", while "%4" and "%zz" pass through unchanged.
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Http::buildQuery(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += urlEncode(name) + '=' + urlEncode(value);
  }
  return out;
}

std::string Http::withQuery(const std::string& url, const HttpFields& fields) {
  if (fields.empty()) return url;
  size_t hash = url.find('#');
  std::string base = url.substr(0, hash);
  std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
  if (base.find('?') == std::string::npos)
    base += '?';
  else if (base.back() != '?' && base.back() != '&')
    base += '&';
  return base + buildQuery(fields) + fragment;
}

namespace {

// The parts of a URL as libcurl reads it (so as it will be sent); nullopt when it does not read.
struct UrlParts {
  std::string scheme, host, port, user, password, query;
};

// CURLU_NON_SUPPORT_SCHEME lets schemes unknown to libcurl parse as well, so callers that want
// only web URLs must check the scheme themselves.
std::optional<UrlParts> partsOf(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  // A part the URL lacks comes back as an empty string. libcurl allocates the text, so it is
  // copied and then released with curl_free.
  auto part = [&](CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    std::string value;
    if (curl_url_get(parsed.get(), which, &text, flags) == CURLUE_OK && text) value = text;
    curl_free(text);
    return value;
  };
  UrlParts p;
  p.scheme = lower(part(CURLUPART_SCHEME));
  p.host = lower(part(CURLUPART_HOST));
  // With this flag a URL that names no port yields the default of its scheme, 443 for https.
  p.port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  p.user = part(CURLUPART_USER);
  p.password = part(CURLUPART_PASSWORD);
  p.query = part(CURLUPART_QUERY);
  return p;
}

// Unlike maskPairs(), this asks for a value: "token=x" counts, but "token=" and a bare "token"
// hand over nothing.
bool hasSecretPairs(std::string_view pairs) {
  size_t begin = 0;
  while (begin < pairs.size()) {
    size_t end = pairs.find('&', begin);
    if (end == std::string_view::npos) end = pairs.size();
    std::string_view pair = pairs.substr(begin, end - begin);
    size_t eq = pair.find('=');
    if (eq != std::string_view::npos && eq + 1 < pair.size() && Http::isSecretName(Http::urlDecode(pair.substr(0, eq))))
      return true;
    begin = end + 1;
  }
  return false;
}

bool hasSecretJson(const nlohmann::json& j) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      const bool empty = value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
      // Under a secret key anything but null or an empty string counts, numbers and objects
      // included; under other keys the search goes deeper.
      if (Http::isSecretName(key) ? !empty : hasSecretJson(value)) return true;
    }
  } else if (j.is_array()) {
    for (const auto& v : j)
      if (hasSecretJson(v)) return true;
  }
  return false;
}

}  // namespace

bool Http::isWebUrl(const std::string& url) {
  // libcurl forgives "http:/h" and "http:///h"; a URL of ours always has exactly two slashes.
  std::string head = lower(url.substr(0, 8));
  size_t slashes = head.starts_with("https://") ? 8 : head.starts_with("http://") ? 7 : 0;
  if (slashes == 0 || url.size() <= slashes || url[slashes] == '/') return false;
  auto parts = partsOf(url);
  return parts && (parts->scheme == "http" || parts->scheme == "https") && !parts->host.empty();
}

bool Http::isLoopbackUrl(const std::string& url) {
  if (!isWebUrl(url)) return false;
  // isWebUrl() has just parsed the same URL, so the optional holds a value here.
  const std::string host = partsOf(url)->host;
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8 written as a dotted quad (libcurl has already normalised other spellings of it).
  unsigned a = 0, b = 0, c = 0, d = 0;
  char rest = 0;
  return std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &rest) == 4 && a == 127 && b < 256 &&
         c < 256 && d < 256;
}

std::string Http::originOf(const std::string& url) {
  if (!isWebUrl(url)) return {};
  auto parts = partsOf(url);
  return parts->scheme + "://" + parts->host + ":" + parts->port;
}

bool Http::carriesSecret(const HttpRequest& request) {
  if (request.options.secret) return true;
  for (const auto& [name, value] : request.headers)
    if (!value.empty() && isSecretName(name)) return true;
  if (auto parts = partsOf(request.url)) {
    if (!parts->user.empty() || !parts->password.empty() || hasSecretPairs(parts->query)) return true;
  } else if (size_t q = request.url.find('?'); q != std::string::npos && hasSecretPairs(request.url.substr(q + 1))) {
    return true;
  }
  std::string_view body = request.body;
  size_t first = body.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && (body[first] == '{' || body[first] == '[')) {
    // The false argument makes a parse error return a discarded value instead of throwing. A body
    // that parses is judged as JSON alone; a broken one falls through to the form test.
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_discarded()) return hasSecretJson(j);
  }
  return looksLikeForm(body) && hasSecretPairs(body);
}

bool Http::isSecretName(std::string_view name) {
  std::string n = lower(name);
  // These words count anywhere in the name, as in "mysessionid". Shorter ones such as "auth" would
  // also hit "author", so hasSecretPart() accepts them only as whole parts.
  for (const char* word :
       {"token", "secret", "password", "passwd", "apikey", "session", "sessid", "cookie", "authorization"})
    if (n.find(word) != std::string::npos) return true;
  return hasSecretPart(n);
}

HttpHeaders Http::maskedHeaders(const HttpHeaders& headers) {
  HttpHeaders out = headers;
  for (auto& [name, value] : out)
    if (isSecretName(name)) value = mask;
  return out;
}

std::string Http::maskedUrl(std::string_view url) {
  std::string out = printable(url);
  if (size_t scheme = out.find("://"); scheme != std::string::npos) {
    size_t hostStart = scheme + 3;
    size_t hostEnd = out.find_first_of("/?#", hostStart);
    size_t at = out.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
    if (at != std::string::npos && at >= hostStart) out.replace(hostStart, at - hostStart, mask);
  }
  size_t q = out.find('?');
  if (q == std::string::npos) return out;
  size_t hash = out.find('#', q);
  size_t end = hash == std::string::npos ? out.size() : hash;
  return out.substr(0, q + 1) + maskPairs(std::string_view(out).substr(q + 1, end - q - 1)) + out.substr(end);
}

std::string Http::maskedBody(std::string_view body) {
  size_t first = body.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && (body[first] == '{' || body[first] == '[')) {
    // ordered_json keeps the keys in their given order; the spacing between them is lost in
    // dump().
    auto j = nlohmann::ordered_json::parse(body, nullptr, false);
    if (!j.is_discarded()) {
      maskJson(j);
      return j.dump();
    }
  }
  return looksLikeForm(body) ? maskPairs(body) : std::string(body);
}

std::string Http::describe(const HttpRequest& request) {
  std::string line = "HTTP " + request.method + " " + maskedUrl(request.url);
  HttpHeaders headers = maskedHeaders(request.headers);
  for (size_t i = 0; i < headers.size(); ++i)
    line += (i == 0 ? " (" : "; ") + headers[i].first + ": " + headers[i].second;
  if (!headers.empty()) line += ")";
  // The method and the headers have not been escaped yet, so the whole line passes through
  // printable().
  return printable(line);
}

std::vector<HttpRecord> Http::requestLog() {
  std::lock_guard g(logMutex);
  return logEntries;
}

void Http::clearRequestLog() {
  std::lock_guard g(logMutex);
  logEntries.clear();
}

void Http::record(const HttpRequest& request) {
  // Masking happens before the entry is stored, so the log never holds the plain values, and
  // before the lock, which keeps the locked part short.
  HttpRecord r{request.method, maskedUrl(request.url), maskedHeaders(request.headers), maskedBody(request.body)};
  std::lock_guard g(logMutex);
  // At capacity the oldest entry goes first.
  if (logEntries.size() >= logCapacity) logEntries.erase(logEntries.begin());
  logEntries.push_back(std::move(r));
}

}  // namespace engine
