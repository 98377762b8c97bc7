/*
 * Exercises the static helpers that encode, classify and mask HTTP requests, then the request log
 * and the transfers refused before they start. Most tests walk a table of inputs and print the row
 * that failed. The tests build on one another: names decide what counts as a secret, masking and
 * carriesSecret use such names, and refusalOf combines a secret with the scheme and host of the
 * URL. The request log is shared static state, so the test that fills it clears it on both sides.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include "engine/net/Download.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/WebRequest.h"

using namespace engine;

// Each row runs in both directions, so on these inputs decoding must undo encoding exactly. The
// row with a zero byte gives its length, 3, because a plain literal would stop at the zero.
TEST(Http, UrlEncodeKeepsOnlyUnreservedCharacters) {
  struct Case {
    std::string text, encoded;
  } cases[] = {
      {"", ""},
      {"abcXYZ019", "abcXYZ019"},
      {"-_.~", "-_.~"},
      {"x y", "x%20y"},
      {"a&b=c", "a%26b%3Dc"},
      {"/?#[]@", "%2F%3F%23%5B%5D%40"},
      {"+%", "%2B%25"},
      {"\xC3\xA4", "%C3%A4"},  // UTF-8 bytes one by one, upper-case hex
      {std::string("a\0b", 3), "a%00b"},
      {"\r\n", "%0D%0A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Http::urlEncode(c.text), c.encoded) << c.encoded;
    EXPECT_EQ(Http::urlDecode(c.encoded), c.text) << c.encoded;
  }
  // These inputs are for decoding alone, as urlEncode does not produce them: it writes a space as
  // %20 and its hex digits in upper case.
  EXPECT_EQ(Http::urlDecode("a+b%2bc"), "a b+c") << "'+' is a space in forms, %2b a plus";
  EXPECT_EQ(Http::urlDecode("100%"), "100%") << "a broken escape is kept";
  // "%zz" has no hex digits and "%4" ends one digit short. Both must come back unchanged, with no
  // character lost.
  EXPECT_EQ(Http::urlDecode("%zz%4"), "%zz%4");
}

TEST(Http, QueryBuildingKeepsOrderAndFragment) {
  EXPECT_EQ(Http::buildQuery({{"a", "1"}, {"b", "x y"}}), "a=1&b=x%20y");
  // Pairs are a list and not a map: k=1 and k=2 both stay, in the order given.
  EXPECT_EQ(Http::buildQuery({{"k", "1"}, {"k", "2"}, {"e", ""}}), "k=1&k=2&e=") << "names repeat, empty values stay";
  EXPECT_EQ(Http::buildQuery({{"a b", "c&d"}}), "a%20b=c%26d");
  EXPECT_EQ(Http::buildQuery({}), "");
  struct Case {
    std::string url, expected;
  } cases[] = {
      {"http://h/p", "http://h/p?a=1&b=x%20y"},         {"http://h/p?z=0", "http://h/p?z=0&a=1&b=x%20y"},
      {"http://h/p?", "http://h/p?a=1&b=x%20y"},        {"http://h/p?z=0&", "http://h/p?z=0&a=1&b=x%20y"},
      {"http://h/p#top", "http://h/p?a=1&b=x%20y#top"}, {"http://h/p?z=0#top", "http://h/p?z=0&a=1&b=x%20y#top"},
  };
  for (const auto& c : cases) EXPECT_EQ(Http::withQuery(c.url, {{"a", "1"}, {"b", "x y"}}), c.expected) << c.url;
  // With no pairs the URL stays as it was, without a bare '?' before the fragment.
  EXPECT_EQ(Http::withQuery("http://h/p#f", {}), "http://h/p#f");
}

TEST(Http, OnlyHttpAndHttpsUrlsWithAHostAreWebUrls) {
  for (const char* good : {"http://127.0.0.1/x", "https://127.0.0.1:8443/a?b=c", "HTTP://127.0.0.1/", "Https://h"})
    EXPECT_TRUE(Http::isWebUrl(good)) << good;
  for (const char* bad : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://127.0.0.1/", "javascript:alert(1)",
                          "127.0.0.1/x", "//127.0.0.1/x", "http://", "https:///path", "http:/127.0.0.1/x",
                          "http://exa mple/", "http://h/\r\nX: y", "data:text/plain,hi"})
    EXPECT_FALSE(Http::isWebUrl(bad)) << bad;
}

// A name is not matched by a mere substring: "key" is a secret, while "keys" and "monkey" are not.
// Case does not matter, and "access_token" and "AccessToken" both count.
TEST(Http, SecretNames) {
  for (const char* secret : {"Authorization", "proxy-authorization", "Cookie", "Set-Cookie", "X-Api-Key",
                             "X-Parse-REST-API-Key", "x-auth-token", "access_token", "token", "AccessToken",
                             "client_secret", "password", "key", "sig", "PHPSESSID", "X-Session-Id", "apikey"})
    EXPECT_TRUE(Http::isSecretName(secret)) << secret;
  for (const char* plain :
       {"Accept", "Content-Type", "User-Agent", "X-Game-Version", "level", "keys", "monkey", "id", "name", ""})
    EXPECT_FALSE(Http::isSecretName(plain)) << plain;
}

// Only values turn into ***. Names keep their spelling and order, so a masked URL, body or header
// list still shows which fields were sent.
TEST(Http, MaskingHidesSecretsAndKeepsTheRest) {
  struct Case {
    std::string url, masked;
  } urls[] = {
      {"http://h/p?access_token=abc&level=3", "http://h/p?access_token=***&level=3"},
      {"http://h/p?level=3&key=k1#top", "http://h/p?level=3&key=***#top"},
      {"http://user:pw@h/p", "http://***@h/p"},
      {"http://h/p", "http://h/p"},
      {"http://h/p?a%5Ftoken=z", "http://h/p?a%5Ftoken=***"},  // the key is compared decoded
  };
  for (const auto& c : urls) EXPECT_EQ(Http::maskedUrl(c.url), c.masked) << c.url;

  EXPECT_EQ(Http::maskedBody("token=t1&score=9&Password=p"), "token=***&score=9&Password=***");
  // The walk goes down into nested objects and arrays. The expected text keeps the members in
  // input order, with "player" before "list", so rebuilding the JSON with sorted keys would fail
  // here.
  EXPECT_EQ(Http::maskedBody(R"({"token":"t1","player":{"session":"s1","name":"Ann"},"list":[{"apikey":"k"}]})"),
            R"({"token":"***","player":{"session":"***","name":"Ann"},"list":[{"apikey":"***"}]})");
  EXPECT_EQ(Http::maskedBody(R"({"auth":{"user":"u","pass":"p"},"n":1})"), R"({"auth":"***","n":1})")
      << "a secret object is masked whole";
  EXPECT_EQ(Http::maskedBody("plain text with token=inside it"), "plain text with token=inside it")
      << "a body that is neither JSON nor a form is kept";
  // It opens like JSON but does not parse, and it is not taken for a form either, so the text
  // comes back whole.
  EXPECT_EQ(Http::maskedBody("{broken json token=1"), "{broken json token=1");

  HttpHeaders headers = {{"Authorization", "Bearer x"}, {"Accept", "text/plain"}, {"X-Api-Key", "k"}};
  HttpHeaders expected = {{"Authorization", "***"}, {"Accept", "text/plain"}, {"X-Api-Key", "***"}};
  EXPECT_EQ(Http::maskedHeaders(headers), expected);
  // CR and LF become %0D%0A, which keeps one request on one log line. The space and the brackets
  // stay as they are.
  EXPECT_EQ(Http::maskedUrl("http://h/a\r\n[error] forged"), "http://h/a%0D%0A[error] forged")
      << "no control characters reach a log line";
  EXPECT_EQ(Http::describe({"POST", "http://h/p?token=t", headers, "", {}}),
            "HTTP POST http://h/p?token=*** (Authorization: ***; Accept: text/plain; X-Api-Key: ***)");
}

// A secret counts when its name has a non-empty value: "X-Session-Ticket: t" gives true, the same
// header left empty gives false. Headers, query, user info, form bodies and nested JSON are all
// looked at, but "token=" inside ordinary text is not a form field.
TEST(Http, ARequestCarriesASecretInAHeaderTheUrlOrTheBody) {
  struct Case {
    HttpRequest request;
    bool secret;
  } cases[] = {
      {{"GET", "https://h/p", {{"X-Session-Ticket", "t"}}, "", {}}, true},
      {{"GET", "https://h/p", {{"X-Tracking-Key", "t"}}, "", {}}, true},
      {{"GET", "https://h/p", {{"X-Relay-Key", "t"}}, "", {}}, true},
      {{"GET", "https://h/p", {{"Authorization", "Bearer t"}}, "", {}}, true},
      {{"GET", "https://h/p?access_token=t&level=3", {}, "", {}}, true},
      {{"GET", "https://user:pw@h/p", {}, "", {}}, true},
      {{"POST", "https://h/p", {}, R"({"customId":"c","accessToken":"t"})", {}}, true},
      {{"POST", "https://h/p", {}, R"({"player":{"session":"s"}})", {}}, true},
      {{"POST", "https://h/p", {}, "token=t&score=9", {}}, true},
      // A sign-in: nothing in it is named a secret, but its answer is one.
      {{"POST", "https://h/client/login-custom-id", {}, R"({"customId":"T1"})", {10, 60, 0, true}}, true},
      // Names of secrets with nothing in them hand nothing over.
      {{"GET", "https://h/p", {{"X-Session-Ticket", ""}}, "", {}}, false},
      {{"POST", "https://h/p", {}, R"({"accessToken":""})", {}}, false},
      {{"GET", "https://h/p?access_token=&level=3", {}, "", {}}, false},
      {{"GET", "https://h/p?level=3", {{"Accept", "image/*"}}, "", {}}, false},
      {{"POST", "https://h/p", {{"Content-Type", "application/json"}}, R"({"customId":"c","keys":["a"]})", {}}, false},
      {{"POST", "https://h/p", {}, "a text about a token=inside", {}}, false},
  };
  // Several rows share method, URL and headers and differ only in the body, so the body is printed
  // as well.
  for (const auto& c : cases)
    EXPECT_EQ(Http::carriesSecret(c.request), c.secret) << Http::describe(c.request) << " " << c.request.body;
}

TEST(Http, LoopbackHostsAndOrigins) {
  for (const char* loop : {"http://127.0.0.1:8080/x", "http://localhost/", "http://LOCALHOST:1/", "http://127.9.8.7/",
                           "http://[::1]:5/x", "https://127.0.0.1/"})
    EXPECT_TRUE(Http::isLoopbackUrl(loop)) << loop;
  // An address in the query is not the host, and a loopback host under ftp is still no web URL.
  for (const char* far : {"http://192.0.2.1/", "http://127.0.0.1.example.org/", "http://localhost.example.org/",
                          "http://example.org/?h=127.0.0.1", "http://10.0.0.1/", "ftp://127.0.0.1/", ""})
    EXPECT_FALSE(Http::isLoopbackUrl(far)) << far;

  // Scheme and host become lower case and the default port is written out, 80 for http and 443 for
  // https, so URLs that differ just in those points give equal origins.
  EXPECT_EQ(Http::originOf("HTTP://Example.org/a?b"), "http://example.org:80");
  EXPECT_EQ(Http::originOf("https://example.org/"), "https://example.org:443");
  EXPECT_EQ(Http::originOf("http://user:pw@127.0.0.1:81/x"), "http://127.0.0.1:81") << "no user info";
  // A URL that is not http or https has no origin, which shows as an empty string.
  EXPECT_EQ(Http::originOf("file:///etc/hostname"), "");
}

// Refusal needs three things together: plain http, a host that is not loopback, and a secret in
// the request or its expected answer. The last three kinds of row each take one of them away.
TEST(Http, ASecretGoesOverPlainHttpOnlyToLoopback) {
  const HttpHeaders ticket{{"X-Session-Ticket", "t"}};
  struct Case {
    HttpRequest request;
    bool refused;
  } cases[] = {
      {{"POST", "http://192.0.2.1/client/get-user-data", ticket, "{}", {}}, true},
      {{"GET", "http://192.0.2.1/me?access_token=t", {}, "", {}}, true},
      {{"POST", "http://192.0.2.1/login", {}, R"({"accessToken":"t"})", {}}, true},
      {{"POST", "http://192.0.2.1/login", {}, R"({"permissions":[]})", {10, 60, 0, true}}, true},
      {{"POST", "https://192.0.2.1/client/get-user-data", ticket, "{}", {}}, false},
      {{"POST", "http://127.0.0.1:9/client/get-user-data", ticket, "{}", {}}, false},
      {{"POST", "http://localhost:9/client/get-user-data", ticket, "{}", {}}, false},
      {{"GET", "http://192.0.2.1/pictures/1001", {{"Accept", "image/*"}}, "", {}}, false},
  };
  for (const auto& c : cases) {
    const std::string why = HttpTransfer::refusalOf(c.request);
    // Only the start of the reason is compared. A false row therefore says that this reason was
    // not given, not that the request would be accepted.
    EXPECT_EQ(why.starts_with(HttpTransfer::plainHttpRefusal), c.refused) << c.request.url << ": " << why;
  }
}

TEST(Http, RequestLogKeepsTheNewestThousandMasked) {
  // Entries recorded by tests that ran earlier in the same process would shift the counts below.
  Http::clearRequestLog();
  // 1005 entries go into a log that holds 1000, so numbers 0 to 4 fall out and the oldest one left
  // is 5.
  for (int i = 0; i < 1005; ++i)
    Http::record({"GET", "http://h/" + std::to_string(i) + "?token=t", {{"Cookie", "c"}}, "", {}});
  auto log = Http::requestLog();
  // The size must hold before going on, since front() and back() on an empty list are undefined.
  ASSERT_EQ(log.size(), 1000u);
  EXPECT_EQ(log.front().url, "http://h/5?token=***");
  EXPECT_EQ(log.back().url, "http://h/1004?token=***");
  EXPECT_EQ(log.back().headers, (HttpHeaders{{"Cookie", "***"}}));
  Http::clearRequestLog();
  EXPECT_TRUE(Http::requestLog().empty());
}

// No harness is built here, so no engine runs. Each object must be done as soon as it is returned,
// because no frame will follow to finish it.
TEST(Http, RefusedRequestsFailAtOnceAndAWebRequestNeedsAnEngine) {
  auto r = WebRequest::get("http://127.0.0.1:1/never");
  EXPECT_TRUE(r->isDone());
  EXPECT_FALSE(r->succeeded());
  EXPECT_NE(r->error().find("engine"), std::string::npos) << r->error();

  // The scheme is judged first: the error speaks of http and https although the target folder does
  // not exist either.
  auto d = Download::start("ftp://127.0.0.1/x", "/nonexistent-folder-for-test/level.xml");
  EXPECT_TRUE(d->isDone());
  EXPECT_FALSE(d->succeeded());
  EXPECT_NE(d->error().find("only http and https"), std::string::npos) << d->error();

  // The target path ends in a slash, so it names a folder and leaves nothing to call the file.
  auto folderOnly = Download::start("http://127.0.0.1:1/level.xml", "/nonexistent-folder-for-test/");
  EXPECT_TRUE(folderOnly->isDone()) << "refused before any thread";
  EXPECT_NE(folderOnly->error().find("no file name"), std::string::npos) << folderOnly->error();
}
