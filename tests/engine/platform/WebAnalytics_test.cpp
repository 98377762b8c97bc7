/*
 * Follows analytics hits to their two destinations: a local file when no address is set, otherwise
 * a real HTTP server run on a thread of the test. Posts are answered while frames run, so the
 * tests pump frames until nothing is in flight. Throughout, they also search the file, the request
 * log and the captured log lines for the key, which must appear in none of them.
 */
#include "engine/platform/WebAnalytics.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "support/Harness.h"

using engine::platform::WebAnalytics;

namespace {

// A distinctive text, so that finding it in a file or a log line can only mean the key got out.
constexpr const char* kKey = "UA-SECRET-42";

struct AnalyticsTest : ::testing::Test {
  harness::Harness h;
  // Frames have to run for answers to be taken in. The loop stops after 3000 rounds of at least a
  // millisecond, so a lost answer ends in a failed check and not in a hang.
  void waitForAnswers() {
    for (int i = 0; i < 3000 && WebAnalytics::inFlight() > 0; ++i) {
      h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // A file that does not exist reads as an empty string, which the check for no local hits relies
  // on.
  std::string file(const char* name) {
    std::ifstream in(h.dataFolder() / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

}  // namespace

TEST_F(AnalyticsTest, WithoutAnAddressHitsGoToTheLocalFileUnderAStableClientId) {
  WebAnalytics::configure(kKey);
  WebAnalytics::logEvent("pagesn", "Menu");
  const std::string id = WebAnalytics::clientId();
  EXPECT_EQ(id.size(), 16u);
  // The whole file parses as one JSON value because exactly one hit was logged; a second line
  // would make the parse throw.
  auto line = nlohmann::json::parse(file("analytics.jsonl"));
  EXPECT_EQ(line["cid"], id);
  EXPECT_EQ(line["ec"], "pagesn");
  EXPECT_EQ(line["ea"], "Menu");
  // The call gave no value, and -1 is what is written then.
  EXPECT_EQ(line["ev"], -1);
  EXPECT_EQ(file("analytics.jsonl").find(kKey), std::string::npos) << "the key is not written";
  WebAnalytics::reset();  // a new run, same data folder
  EXPECT_EQ(WebAnalytics::clientId(), id);
}

TEST_F(AnalyticsTest, WithAnAddressEachHitIsPostedAsJsonWithTheKeyInAHeader) {
  httplib::Server server;
  std::mutex m;
  std::vector<std::string> bodies, keys, types;
  // The handler runs on the server's threads and the two posts may overlap, so the lists are
  // filled under the lock.
  server.Post("/base/collect", [&](const httplib::Request& req, httplib::Response&) {
    std::lock_guard g(m);
    bodies.push_back(req.body);
    keys.push_back(req.get_header_value("X-Tracking-Key"));
    types.push_back(req.get_header_value("Content-Type"));
  });
  // The system picks a free port. Binding before the thread starts makes the port known here.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  engine::Http::clearRequestLog();
  engine::log::startCapture();
  // The address ends in a slash, yet the post must arrive at /base/collect without a doubled one.
  WebAnalytics::configure(kKey, "http://127.0.0.1:" + std::to_string(port) + "/base/");
  WebAnalytics::logEvent("NewAd", "MenuAdClick");
  WebAnalytics::logEvent("gamexml", "s3error", "lbl", 3);
  waitForAnswers();
  // After stop and join no handler can run, so the lists are read below without the lock.
  server.stop();
  thread.join();
  auto lines = engine::log::stopCapture();

  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(WebAnalytics::inFlight(), 0);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(keys[i], kKey);
    EXPECT_EQ(types[i], "application/json");
  }
  std::vector<nlohmann::json> got{nlohmann::json::parse(bodies[0]), nlohmann::json::parse(bodies[1])};
  // Both went; the server may take them in either order.
  if (got[0]["ec"] != "NewAd") std::swap(got[0], got[1]);
  EXPECT_EQ(got[0]["ea"], "MenuAdClick");
  EXPECT_EQ(got[1]["el"], "lbl");
  EXPECT_EQ(got[1]["ev"], 3);
  EXPECT_EQ(got[1]["cid"], WebAnalytics::clientId());
  EXPECT_EQ(file("analytics.jsonl"), "") << "the stand-in takes no hit while an address is set";
  for (const auto& r : engine::Http::requestLog())
    for (const auto& [name, value] : r.headers) EXPECT_NE(value, kKey) << "masked in the request log";
  for (const auto& l : lines) EXPECT_EQ(l.find(kKey), std::string::npos) << l;
}

TEST_F(AnalyticsTest, AHitTheServerRefusesIsLoggedAndDropped) {
  engine::log::startCapture();
  // The connection fails, so the hit ends through the error path and must still leave nothing in
  // flight.
  WebAnalytics::configure(kKey, "http://127.0.0.1:1");  // nothing listens there
  WebAnalytics::logEvent("pagesn", "LFail");
  waitForAnswers();
  auto lines = engine::log::stopCapture();
  EXPECT_EQ(WebAnalytics::inFlight(), 0);
  bool reported = false;
  for (const auto& l : lines) {
    reported |= l.find("analytics hit not taken") != std::string::npos;
    EXPECT_EQ(l.find(kKey), std::string::npos) << l;
  }
  EXPECT_TRUE(reported);
  // The hit is still listed in hits() although no server took it.
  EXPECT_EQ(WebAnalytics::hits().size(), 1u);
}
