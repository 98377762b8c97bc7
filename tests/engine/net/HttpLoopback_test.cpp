// Downloads and web requests against a small HTTP server on 127.0.0.1 (an ephemeral port), run on
// threads of this test and stopped at its end. The server writes raw bytes, so it can cut a body
// short, lie about its length or hold an answer until the test lets it go.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Download.h"
#include "engine/net/Http.h"
#include "engine/net/HttpSystem.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/HttpBackendClient.h"
#include "engine/platform/HttpSocialClient.h"
#include "support/Harness.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A request as the server read it off the socket. Header names keep the spelling they were sent
// with, so a test can check exact form as well as meaning.
struct Received {
  std::string method, path, query, body;
  HttpHeaders headers;
  // Ignores case and returns the first match. A header that is absent and one with no value both
  // come back as an empty string.
  std::string header(std::string_view name) const {
    for (const auto& [n, v] : headers)
      if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
            // tolower is undefined for negative values, which a plain char can hold, hence the
            // casts.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          }))
        return v;
    return {};
  }
  // Compares the name exactly, case included, unlike header(), so it can show how the client
  // spelled it.
  bool hasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return h.first == name; });
  }
};

// Holds answers until the test opens it (or the server stops).
class Gate {
 public:
  // Opening is permanent: nothing closes the gate again, so one call releases the handlers that
  // wait now and lets later ones straight through.
  void open() {
    std::lock_guard g(m_);
    open_ = true;
    cv_.notify_all();
  }
  // The predicate covers an open that came before the wait as well as spurious wakeups. After two
  // seconds the wait gives up and the handler goes on, so a test that never opens the gate cannot
  // hang its server thread.
  void wait() {
    std::unique_lock l(m_);
    cv_.wait_for(l, 2s, [&] { return open_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
};

// Writes an answer on one connection; the connection closes when the handler returns.
class Reply {
 public:
  explicit Reply(int fd) : fd_(fd) {}
  // A socket may take just part of the data, so the loop drops what was written and sends the
  // rest. MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
  // that would end the test process; handlers see false and can stop.
  bool send(std::string_view raw) {
    while (!raw.empty()) {
      ssize_t n = ::send(fd_, raw.data(), raw.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      raw.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  // Status line and headers (plus Connection: close), ending the head.
  bool head(int status, const HttpHeaders& headers) {
    // serve answers one request per connection, so Connection: close tells the client not to reuse
    // it for the next.
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + (status < 400 ? "OK" : "Error") + "\r\n";
    for (const auto& [n, v] : headers) text += n + ": " + v + "\r\n";
    return send(text + "Connection: close\r\n\r\n");
  }
  // Appends the true body length. A handler that wants a wrong length, or a body sent in parts,
  // calls head and send itself.
  bool respond(int status, std::string_view body, HttpHeaders headers = {}) {
    headers.emplace_back("Content-Length", std::to_string(body.size()));
    return head(status, headers) && send(body);
  }
  // Writes the size in hex, a line break, the data and a line break, so 500 bytes are announced as
  // 1f4. Empty data would write a zero size and so end the body, which handlers do on purpose with
  // a raw send.
  bool chunk(std::string_view data) {
    std::ostringstream size;
    size << std::hex << data.size();
    return send(size.str() + "\r\n") && send(data) && send("\r\n");
  }

 private:
  int fd_;
};

// One thread accepts and each connection gets a thread of its own, so an answer held at the gate
// does not delay the others. Handlers are chosen by path without the query, and on() may add or
// replace them while the server runs. They run on connection threads, so what they share with the
// test needs its own synchronisation.
class LoopbackServer {
 public:
  using Handler = std::function<void(const Received&, Reply&)>;

  // The zero port in the address lets the kernel pick a free one, and getsockname reads back
  // which. The acceptor starts last, when the socket, the port and the other members it uses are
  // ready.
  LoopbackServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      throw std::runtime_error("cannot start the loopback server");
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  // The order matters. The flag ends the accept loop, opening the gate frees handlers still
  // waiting, and joining the acceptor first means no thread can be added to connections_ while the
  // loop joins them. The socket closes last because the acceptor polls it.
  ~LoopbackServer() {
    stopping_ = true;
    gate.open();
    acceptor_.join();
    for (auto& t : connections_) t.join();
    ::close(fd_);
  }

  void on(const std::string& path, Handler h) {
    std::lock_guard g(m_);
    handlers_[path] = std::move(h);
  }
  std::string url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }
  // Returns a copy, because connection threads may append while the test looks at it. A request is
  // listed before its handler runs, so one still held at the gate already shows.
  std::vector<Received> received() const {
    std::lock_guard g(m_);
    return received_;
  }
  // Rises after the handler has returned, so a higher count means the server has written all it
  // was going to write on that connection.
  int answered() const { return answered_.load(); }

  Gate gate;

 private:
  void acceptLoop() {
    while (!stopping_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit lets the loop notice stopping_ when nobody connects; a blocking accept
      // would leave the destructor waiting in join.
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c >= 0) connections_.emplace_back([this, c] { serve(c); });
    }
  }

  void serve(int fd) {
    // With this timeout recv fails after two seconds of silence, so a client that connects and
    // sends nothing cannot hold up the destructor's join forever.
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::optional<Received> r = readRequest(fd);
    if (r) {
      Handler h;
      {
        // The handler is copied out here and called after the lock is released. Were the lock held
        // during the call, a handler waiting at the gate would block received(), on() and the
        // other connections.
        std::lock_guard g(m_);
        received_.push_back(*r);
        if (auto it = handlers_.find(r->path); it != handlers_.end()) h = it->second;
      }
      Reply reply(fd);
      if (h)
        h(*r, reply);
      else
        reply.respond(404, "no such path");
      ++answered_;
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }

  // Reads up to the blank line that ends the head, then as many body bytes as Content-Length asks
  // for. Gives nothing when the peer closes, an error occurs or the receive timeout passes first;
  // serve then closes the connection without recording or counting it.
  static std::optional<Received> readRequest(int fd) {
    std::string data;
    char buf[4096];
    size_t end;
    // The end marker may be split between two reads, so the search covers everything collected so
    // far.
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return std::nullopt;
      data.append(buf, static_cast<size_t>(n));
    }
    Received r;
    std::istringstream lines(data.substr(0, end));
    std::string line, target;
    std::getline(lines, line);
    std::istringstream(line) >> r.method >> target;
    // For /api/get?level=12 the path is /api/get and the query level=12. Without a question mark q
    // is npos, and substr(0, npos) keeps the whole target.
    size_t q = target.find('?');
    r.path = target.substr(0, q);
    r.query = q == std::string::npos ? "" : target.substr(q + 1);
    while (std::getline(lines, line)) {
      // getline splits at the newline and leaves the carriage return in place. The last header has
      // none, because the cut at end removed it, hence the check.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      size_t v = line.find_first_not_of(' ', colon + 1);
      r.headers.emplace_back(line.substr(0, colon), v == std::string::npos ? "" : line.substr(v));
    }
    std::string length = r.header("Content-Length");
    size_t want = length.empty() ? 0 : std::stoul(length);
    // The reads for the head may have taken in the start of the body; those bytes count toward
    // want, and the loop fetches the rest.
    r.body = data.substr(end + 4);
    while (r.body.size() < want) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return std::nullopt;
      r.body.append(buf, static_cast<size_t>(n));
    }
    return r;
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> answered_{0};
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // acceptor thread, then the destructor after joining it
  // Guards handlers_ and received_, which the test and the connection threads both use.
  mutable std::mutex m_;
  std::map<std::string, Handler> handlers_;
  std::vector<Received> received_;
};

// A loopback port bound but not listening: connecting to it is refused.
class RefusingPort {
 public:
  // The socket stays open as long as the object lives. That keeps the port taken, so no other
  // program can start listening there and turn the refusal into an answer.
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), len);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_;
  int port_;
};

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Directory order is unspecified; sorting lets tests compare whole lists and pick entries by
// index. Throws if the folder does not exist.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Members are destroyed in reverse order, so the engine and its requests go away before the server
// they talk to. Tests choose between pump, which delivers results through frames, and waitFor,
// which shows what happens without them.
class HttpLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loopback only: no proxy from the environment may sit in between.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    // The request log outlives a single test, and some tests compare its exact size.
    Http::clearRequestLog();
  }

  // Runs frames with a short sleep until pred holds; false after about two seconds.
  template <class P>
  bool pump(P pred) {
    // pred is tested before each frame, so no frame runs if it holds already, and once more after
    // the last sleep.
    for (int i = 0; i < 400; ++i) {
      if (pred()) return true;
      h->frames(1);
      std::this_thread::sleep_for(5ms);
    }
    return pred();
  }
  // Waits without running frames.
  template <class P>
  static bool waitFor(P pred) {
    for (int i = 0; i < 400 && !pred(); ++i) std::this_thread::sleep_for(5ms);
    return pred();
  }

  fs::path folder() const { return h->dataFolder() / "levels"; }

  LoopbackServer server;
  // A pointer so that a test can destroy the engine early with h.reset(); pump and folder use it
  // and must not be called after that.
  std::unique_ptr<harness::Harness> h = std::make_unique<harness::Harness>();
  const std::thread::id mainThread = std::this_thread::get_id();
};

// ---- downloads ----

TEST_F(HttpLoopback, DownloadReportsProgressKeepsTheOldFileUntilDoneThenLands) {
  const std::string first(1000, 'a'), second(1000, 'b');
  // Announces 2000 bytes, sends half and waits, so the download stands still at 1000 while the
  // test inspects it.
  server.on("/level.xml", [this, first, second](const Received&, Reply& r) {
    r.head(200, {{"Content-Length", "2000"}});
    r.send(first);
    server.gate.wait();
    r.send(second);
  });
  fs::path dest = folder() / "level.xml";
  writeFile(dest, "old");
  int calls = 0;
  std::thread::id callbackThread;
  auto d = Download::start(server.url("/level.xml"), dest, {}, [&](Download& done) {
    ++calls;
    callbackThread = std::this_thread::get_id();
    EXPECT_TRUE(done.succeeded());
  });

  ASSERT_TRUE(pump([&] { return d->bytes() == 1000; }));
  EXPECT_FLOAT_EQ(d->progress(), 0.5f);
  EXPECT_FALSE(d->isDone());
  EXPECT_FALSE(d->succeeded());
  EXPECT_EQ(readFile(dest), "old") << "the destination is replaced only when complete";
  // Sorted order puts the shorter name first, so names[0] is the destination and names[1] the
  // temporary file beside it.
  auto names = filesIn(folder());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[1].starts_with("level.xml.") && names[1].ends_with(".part")) << names[1];

  server.gate.open();
  ASSERT_TRUE(pump([&] { return calls > 0; }));
  EXPECT_TRUE(d->isDone());
  EXPECT_TRUE(d->succeeded()) << d->error();
  EXPECT_EQ(d->error(), "");
  EXPECT_EQ(d->httpStatus(), 200);
  EXPECT_EQ(d->bytes(), 2000);
  EXPECT_FLOAT_EQ(d->progress(), 1.0f);
  EXPECT_EQ(readFile(dest), first + second);
  EXPECT_EQ(filesIn(folder()), std::vector<std::string>{"level.xml"}) << "no temporary file is left";
  EXPECT_EQ(callbackThread, mainThread);
  // Further frames would show a callback delivered twice.
  h->frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(h->engine().system<HttpSystem>().pending(), 0u);
}

TEST_F(HttpLoopback, DownloadOfUnknownSizeReportsMinusOneUntilDoneAndMakesTheFolder) {
  // Without Content-Length the total is unknown, so progress is -1 while bytes() still counts. It
  // counts payload alone: the first chunk makes 6, without its size line and line breaks.
  server.on("/lang.xml", [this](const Received&, Reply& r) {
    r.head(200, {{"Transfer-Encoding", "chunked"}});
    r.chunk("<lang>");
    server.gate.wait();
    r.chunk("</lang>");
    // The zero-size chunk marks a complete body. Without it the closing connection would count as
    // a cut, as in the short-chunked case of the next test.
    r.send("0\r\n\r\n");
  });
  fs::path dest = h->dataFolder() / "new" / "deeper" / "lang.xml";
  auto d = Download::start(server.url("/lang.xml"), dest);
  ASSERT_TRUE(pump([&] { return d->bytes() == 6; }));
  EXPECT_FLOAT_EQ(d->progress(), -1.0f);
  server.gate.open();
  ASSERT_TRUE(pump([&] { return d->isDone(); }));
  EXPECT_TRUE(d->succeeded()) << d->error();
  EXPECT_FLOAT_EQ(d->progress(), 1.0f);
  EXPECT_EQ(readFile(dest), "<lang></lang>");
}

TEST_F(HttpLoopback, FailedDownloadsLeaveTheOldFileAndNoTemporaryFile) {
  RefusingPort refusing;
  server.on("/missing", [](const Received&, Reply& r) { r.respond(404, "missing"); });
  server.on("/short", [](const Received&, Reply& r) {
    r.head(200, {{"Content-Length", "2000"}});
    r.send(std::string(1000, 'x'));  // then the connection closes
  });
  server.on("/short-chunked", [](const Received&, Reply& r) {
    r.head(200, {{"Transfer-Encoding", "chunked"}});
    r.chunk(std::string(500, 'x'));  // no last chunk
  });
  server.on("/big", [](const Received&, Reply& r) { r.respond(200, std::string(5000, 'x')); });
  server.on("/big-chunked", [](const Received&, Reply& r) {
    r.head(200, {{"Transfer-Encoding", "chunked"}});
    // chunk returns false once the client has hung up, which ends the loop early. The third piece
    // of 500 bytes is the one that passes the cap of 1000.
    for (int i = 0; i < 10 && r.chunk(std::string(500, 'x')); ++i) {
    }
    r.send("0\r\n\r\n");
  });
  server.on("/slow", [this](const Received&, Reply& r) {
    // The gate is not opened in this test: the client gives up after 0.3 seconds, and the handler
    // leaves when its two seconds pass or the server stops.
    server.gate.wait();
    r.respond(200, "late");
  });
  HttpOptions capped;
  capped.maxBytes = 1000;
  HttpOptions impatient;
  impatient.timeout = 0.3f;
  // Some expected texts drop their first letter, so they match whether or not the message
  // capitalises it. The status is that of the answer if its head arrived, even when the body then
  // failed, and 0 if no answer came.
  struct Case {
    std::string name, url;
    HttpOptions options;
    std::string error;  // part of the expected error text
    long status;
  } cases[] = {
      {"not found", server.url("/missing"), {}, "HTTP 404", 404},
      {"connection refused", refusing.url("/level.xml"), {}, "onnect", 0},
      {"cut short", server.url("/short"), {}, "artial", 200},
      {"chunked cut short", server.url("/short-chunked"), {}, "", 200},
      {"over the cap by length", server.url("/big"), capped, "size cap of 1000", 200},
      {"over the cap while chunked", server.url("/big-chunked"), capped, "size cap of 1000", 200},
      {"total timeout", server.url("/slow"), impatient, "imeout", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so a leftover from one cannot show up in the listing of
    // another.
    fs::path dir = h->dataFolder() / c.name;
    writeFile(dir / "level.xml", "good old level");
    int calls = 0;
    auto d = Download::start(c.url, dir / "level.xml", c.options, [&](Download&) { ++calls; });
    ASSERT_TRUE(pump([&] { return calls == 1; }));
    EXPECT_TRUE(d->isDone());
    EXPECT_FALSE(d->succeeded());
    EXPECT_FALSE(d->error().empty());
    EXPECT_NE(d->error().find(c.error), std::string::npos) << d->error();
    EXPECT_EQ(d->httpStatus(), c.status);
    EXPECT_EQ(readFile(dir / "level.xml"), "good old level");
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"level.xml"});
  }
}

TEST_F(HttpLoopback, CancelStopsAtOnceKeepsTheOldFileAndDropsTheCallback) {
  // The last 1900 bytes are held back, so cancel meets a download that has begun to receive its
  // body and has not finished.
  server.on("/level.xml", [this](const Received&, Reply& r) {
    r.head(200, {{"Content-Length", "2000"}});
    r.send(std::string(100, 'x'));
    server.gate.wait();
    r.send(std::string(1900, 'x'));
  });
  fs::path dest = folder() / "level.xml";
  writeFile(dest, "old");
  bool called = false;
  auto d = Download::start(server.url("/level.xml"), dest, {}, [&](Download&) { called = true; });
  ASSERT_TRUE(pump([&] { return d->bytes() == 100; }));
  // Once cancel returns the worker is gone, so the checks below need no frame and no waiting. The
  // frames run afterwards would reveal a callback still queued.
  d->cancel();
  EXPECT_TRUE(d->isDone()) << "cancel joins the worker";
  EXPECT_FALSE(d->succeeded());
  EXPECT_EQ(d->error(), "cancelled");
  EXPECT_EQ(readFile(dest), "old");
  EXPECT_EQ(filesIn(folder()), std::vector<std::string>{"level.xml"});
  h->frames(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(h->engine().system<HttpSystem>().pending(), 0u);
}

TEST_F(HttpLoopback, ADroppedDownloadHandleStillCompletesWhileTheEngineRuns) {
  // With an engine, the system keeps the download until it is delivered.
  server.on("/a", [](const Received&, Reply& r) { r.respond(200, "kept"); });
  bool called = false;
  // The returned handle is dropped at once. called takes the result, so the wait below ends early
  // only if the download succeeded.
  Download::start(server.url("/a"), folder() / "a.txt", {}, [&](Download& d) { called = d.succeeded(); });
  ASSERT_TRUE(pump([&] { return called; }));
  EXPECT_EQ(readFile(folder() / "a.txt"), "kept");
}

TEST_F(HttpLoopback, ADownloadWorksWithoutAnEngineByPolling) {
  server.on("/a", [](const Received&, Reply& r) { r.respond(200, "polled"); });
  // From here no engine keeps the download or runs frames, so the test holds the handle itself and
  // polls with waitFor instead of pump. The server is a separate member and keeps answering.
  h.reset();
  fs::path dir = harness::makeTempFolder("match3-net");
  auto d = Download::start(server.url("/a"), dir / "a.txt");
  ASSERT_TRUE(waitFor([&] { return d->isDone(); }));
  EXPECT_TRUE(d->succeeded()) << d->error();
  EXPECT_EQ(readFile(dir / "a.txt"), "polled");
  fs::remove_all(dir);
}

TEST_F(HttpLoopback, DestroyingTheEngineCancelsAndJoinsRunningRequests) {
  server.on("/hold", [this](const Received&, Reply& r) {
    r.head(200, {{"Content-Length", "10"}});
    r.send("12345");
    server.gate.wait();
    r.send("67890");
  });
  // Outside the data folder, which goes with the harness.
  fs::path dir = harness::makeTempFolder("match3-net");
  writeFile(dir / "level.xml", "old");
  bool called = false;
  auto d = Download::start(server.url("/hold"), dir / "level.xml", {}, [&](Download&) { called = true; });
  auto w = WebRequest::get(server.url("/hold"), {}, [&](WebRequest&) { called = true; });
  // Both requests must be in the middle of their bodies, 5 of 10 bytes, before the engine goes;
  // otherwise the test might cancel something that had not started.
  ASSERT_TRUE(pump([&] { return d->bytes() == 5 && w->bytesReceived() == 5; }));
  // Both workers are joined in here, so the handles, which the test still holds, can be checked
  // straight away without waiting.
  h.reset();
  EXPECT_TRUE(d->isDone());
  EXPECT_EQ(d->error(), "cancelled");
  EXPECT_TRUE(w->isDone());
  EXPECT_EQ(w->error(), "cancelled");
  EXPECT_FALSE(called) << "no callback runs while the engine goes away";
  EXPECT_EQ(readFile(dir / "level.xml"), "old");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"level.xml"});
  fs::remove_all(dir);
}

TEST_F(HttpLoopback, NonWebUrlsFailAtOnceWithoutReachingAnyServer) {
  // Cuts the scheme and host off the base address and leaves the digits of the port. Several of
  // the refused addresses thus point at the live server, and a request that slipped through would
  // be recorded there.
  std::string port = server.url("").substr(std::string("http://127.0.0.1:").size());
  const std::string urls[] = {"ftp://127.0.0.1:" + port + "/level.xml",
                              "file:///etc/hostname",
                              "gopher://127.0.0.1:" + port + "/",
                              "127.0.0.1:" + port + "/level.xml",
                              "",
                              "javascript:alert(1)",
                              "http://"};
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    auto d = Download::start(url, folder() / "level.xml");
    EXPECT_TRUE(d->isDone()) << "refused before any thread";
    EXPECT_NE(d->error().find("only http and https"), std::string::npos) << d->error();

    // The refusal is known when get returns, but the callback waits for a frame: callbackFrame
    // stays at -1 until then and becomes exactly startFrame + 1.
    int64_t startFrame = Time::frameCount;
    int64_t callbackFrame = -1;
    auto w = WebRequest::get(url, {}, [&](WebRequest&) { callbackFrame = Time::frameCount; });
    EXPECT_TRUE(w->isDone());
    EXPECT_FALSE(w->succeeded());
    EXPECT_NE(w->error().find("only http and https"), std::string::npos) << w->error();
    EXPECT_EQ(callbackFrame, -1) << "never a callback from inside the call";
    h->frames(1);
    EXPECT_EQ(callbackFrame, startFrame + 1);
  }
  EXPECT_FALSE(fs::exists(folder() / "level.xml"));
  h->frames(2);
  EXPECT_TRUE(server.received().empty());
  // Each address is tried once as a download and once as a web request, so seven addresses make 14
  // entries.
  EXPECT_EQ(Http::requestLog().size(), 2 * std::size(urls)) << "refused requests are recorded too";
}

// ---- web requests ----

TEST_F(HttpLoopback, RequestsArriveAsSentAndAnswersComeOnTheMainThreadOnALaterFrame) {
  server.on("/api/get", [](const Received&, Reply& r) { r.respond(200, R"({"ok":true})", {{"X-Reply", "yes"}}); });
  server.on("/api/post", [](const Received&, Reply& r) { r.respond(201, "made"); });
  server.on("/api/fail", [](const Received&, Reply& r) { r.respond(500, "boom"); });
  using Start = std::function<std::shared_ptr<WebRequest>(WebRequest::Callback)>;
  // One row holds a way to start a request, what the server must have received and what the caller
  // must get back. An empty contentType skips that check, and a non-empty error means succeeded()
  // must be false.
  struct Case {
    std::string name;
    Start start;
    std::string method, path, query, body, contentType;
    long status;
    std::string answer, error;
  } cases[] = {
      {"get with query and headers",
       [&](auto cb) {
         // The space in the name value has to travel as %20, as the expected query shows.
         return WebRequest::get(Http::withQuery(server.url("/api/get"), {{"level", "12"}, {"name", "Ann Lee"}}),
                                {{"X-Game-Version", "1.4.2"}, {"Accept", "application/json"}}, cb);
       },
       "GET", "/api/get", "level=12&name=Ann%20Lee", "", "", 200, R"({"ok":true})", ""},
      {"post json",
       [&](auto cb) {
         return WebRequest::post(server.url("/api/post"), R"({"score":5})",
                                 {{"Content-Type", "application/json"}, {"X-Game-Version", "1.4.2"}}, cb);
       },
       "POST", "/api/post", "", R"({"score":5})", "application/json", 201, "made", ""},
      {"post form",
       [&](auto cb) {
         // The ampersand inside the value becomes %26; sent raw it would split the pair in two.
         return WebRequest::postForm(server.url("/api/post"), {{"a", "1"}, {"b", "x y&z"}},
                                     {{"X-Game-Version", "1.4.2"}}, cb);
       },
       "POST", "/api/post", "", "a=1&b=x%20y%26z", "application/x-www-form-urlencoded", 201, "made", ""},
      {"server error keeps status and body",
       [&](auto cb) {
         return WebRequest::get(server.url("/api/fail"), {{"X-Game-Version", "1.4.2"}}, cb);
       },
       "GET", "/api/fail", "", "", "", 500, "boom", "HTTP 500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int answeredBefore = server.answered();
    int64_t startFrame = Time::frameCount;
    int calls = 0;
    int64_t callbackFrame = -1;
    std::thread::id callbackThread;
    auto r = c.start([&](WebRequest& done) {
      ++calls;
      callbackFrame = Time::frameCount;
      callbackThread = std::this_thread::get_id();
      EXPECT_TRUE(done.isDone());
    });
    EXPECT_FALSE(r->isDone());
    // Even once the server has answered, nothing shows until a frame delivers it.
    ASSERT_TRUE(waitFor([&] { return server.answered() > answeredBefore; }));
    // The server counts an answer once it is written, which may be a moment before the client has
    // read it. The pause gives the client time, so the next check shows that results wait for a
    // frame and not merely that they were slow.
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(pump([&] { return calls > 0; }));
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_GT(callbackFrame, startFrame);
    EXPECT_EQ(r->status(), c.status);
    EXPECT_EQ(r->text(), c.answer);
    EXPECT_EQ(r->error(), c.error);
    EXPECT_EQ(r->succeeded(), c.error.empty());

    // The cases run one after another, so the last request recorded belongs to this one.
    Received got = server.received().back();
    EXPECT_EQ(got.method, c.method);
    EXPECT_EQ(got.path, c.path);
    EXPECT_EQ(got.query, c.query);
    EXPECT_EQ(got.body, c.body);
    EXPECT_EQ(got.header("X-Game-Version"), "1.4.2");
    if (!c.contentType.empty()) {
      EXPECT_EQ(got.header("Content-Type"), c.contentType);
    }
    // A GET without a body must not announce one; header() gives an empty string when the field is
    // absent.
    if (c.method == "GET") {
      EXPECT_EQ(got.header("Content-Length"), "");
    }
  }
  auto first = server.received().front();
  EXPECT_TRUE(first.hasHeader("X-Game-Version")) << "header names go out as written";
  EXPECT_EQ(first.header("Accept"), "application/json");
  h->frames(2);
  EXPECT_EQ(h->engine().system<HttpSystem>().pending(), 0u);
}

TEST_F(HttpLoopback, AnswerHeadersAreReadableAndADroppedHandleStillCallsBack) {
  server.on("/api/get", [](const Received&, Reply& r) { r.respond(200, "hi", {{"X-Reply", "yes"}}); });
  std::string reply, text;
  // The handle is dropped, so the callback is the place to read the answer, and it copies out what
  // the checks need. The lookup in lower case against X-Reply shows that case does not matter
  // there.
  WebRequest::get(server.url("/api/get"), {}, [&](WebRequest& r) {
    reply = r.responseHeader("x-reply");
    text = r.text();
  });
  ASSERT_TRUE(pump([&] { return !text.empty(); }));
  EXPECT_EQ(text, "hi");
  EXPECT_EQ(reply, "yes");
}

TEST_F(HttpLoopback, PictureFollowsARedirectAndKeepsEveryByte) {
  // The length is given because the data has zero bytes, where a plain C string would stop. The 18
  // bytes also include line breaks and values above 127, which text handling could damage.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00", 18);
  server.on("/me/picture", [this](const Received&, Reply& r) {
    r.respond(302, "", {{"Location", server.url("/cdn/p.png")}});
  });
  server.on("/cdn/p.png", [png](const Received&, Reply& r) { r.respond(200, png, {{"Content-Type", "image/png"}}); });
  server.on("/evil", [](const Received&, Reply& r) { r.respond(302, "", {{"Location", "file:///etc/hostname"}}); });
  auto pic = WebRequest::picture(server.url("/me/picture"));
  auto evil = WebRequest::picture(server.url("/evil"));
  ASSERT_TRUE(pump([&] { return pic->isDone() && evil->isDone(); }));
  EXPECT_TRUE(pic->isPicture());
  EXPECT_TRUE(pic->succeeded()) << pic->error();
  ASSERT_EQ(pic->bytes().size(), png.size());
  // char may be signed, so 0x89 could read as -119; the cast makes both sides unsigned bytes.
  EXPECT_TRUE(std::equal(png.begin(), png.end(), pic->bytes().begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
  EXPECT_EQ(pic->responseHeader("Content-Type"), "image/png");
  auto got = server.received();
  // Two requests run side by side and arrive in no fixed order, so the entry is found by path, not
  // by position.
  auto cdn = std::find_if(got.begin(), got.end(), [](const Received& r) { return r.path == "/cdn/p.png"; });
  ASSERT_NE(cdn, got.end());
  EXPECT_EQ(cdn->header("Accept"), "image/*");

  EXPECT_FALSE(evil->succeeded()) << "a redirect may lead only to http or https";
  EXPECT_TRUE(evil->bytes().empty());
}

// A redirect to another server must not carry a secret there: a request with one follows no redirect
// at all, while one without still does.
TEST_F(HttpLoopback, ARequestCarryingASecretIsNotRedirectedToAnotherServer) {
  LoopbackServer other;
  other.on("/landing", [](const Received&, Reply& r) { r.respond(200, "landed"); });
  for (const char* path : {"/go", "/go-permanent", "/go-post"}) {
    // Three kinds of redirect are covered, since clients may treat them differently: 302 for /go,
    // 301 for /go-permanent and 307, which keeps the method, for /go-post.
    const int status = std::string(path) == "/go-permanent" ? 301 : std::string(path) == "/go-post" ? 307 : 302;
    // status is captured by value because it ends with this pass of the loop, while other lives to
    // the end of the test.
    server.on(path, [&other, status](const Received&, Reply& r) {
      r.respond(status, "", {{"Location", other.url("/landing")}});
    });
  }
  // The rows carry their secret in different places: four header names, the query and the body.
  struct Case {
    std::string name;
    HttpRequest request;
  } cases[] = {
      {"session ticket", {"POST", server.url("/go-post"), {{"X-Session-Ticket", "sekrit-ticket"}}, "{}", {}}},
      {"tracking key", {"POST", server.url("/go"), {{"X-Tracking-Key", "sekrit-tracking"}}, "{}", {}}},
      {"relay key", {"GET", server.url("/go-permanent"), {{"X-Relay-Key", "sekrit-relay"}}, "", {}}},
      {"bearer token", {"GET", server.url("/go"), {{"Authorization", "Bearer sekrit-bearer"}}, "", {}}},
      {"token in the query", {"GET", server.url("/go?access_token=sekrit-query"), {}, "", {}}},
      {"token in the body", {"POST", server.url("/go-post"), {}, R"({"accessToken":"sekrit-body"})", {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = WebRequest::send(c.request);
    ASSERT_TRUE(pump([&] { return r->isDone(); }));
    EXPECT_FALSE(r->succeeded());
    // The prefix matches 301, 302 and 307 alike, so one check serves the three paths.
    EXPECT_NE(r->error().find("HTTP 30"), std::string::npos) << r->error();
    EXPECT_NE(r->error().find("redirect"), std::string::npos) << r->error();
  }
  EXPECT_TRUE(other.received().empty()) << "the second server never heard of the secrets";
  // One request per case shows that a refused redirect is not tried again either.
  EXPECT_EQ(server.received().size(), std::size(cases));

  // The counterpart: the same redirect without a secret must be followed. Without this check the
  // empty list above could also mean that redirects or the second server do not work at all.
  auto plain = WebRequest::get(server.url("/go"), {{"Accept", "text/plain"}});
  ASSERT_TRUE(pump([&] { return plain->isDone(); }));
  EXPECT_TRUE(plain->succeeded()) << plain->error();
  EXPECT_EQ(plain->text(), "landed");
  const std::vector<Received> landed = other.received();
  ASSERT_EQ(landed.size(), 1u);
  for (const auto& [name, value] : landed[0].headers)
    EXPECT_EQ(value.find("sekrit"), std::string::npos) << name;
}

// Plain http to a host that is not loopback never carries a secret; the refusal is logged once an
// address, without the secret, and no connection is tried.
TEST_F(HttpLoopback, ASecretOverPlainHttpToAnotherHostIsRefusedAndLoggedOnce) {
  // Refused addresses are remembered beyond a single request. Clearing them first makes the count
  // below start from nothing, and clearing them again at the end keeps this test from silencing a
  // refusal in a later one.
  HttpTransfer::forgetRefusals();
  log::startCapture();
  std::vector<std::shared_ptr<WebRequest>> requests;
  // Three requests to one address and one to another give four failed handles but two log lines.
  for (int i = 0; i < 3; ++i)
    requests.push_back(WebRequest::post("http://192.0.2.1/client/get-user-data", "{}",
                                        {{"X-Session-Ticket", "sekrit-ticket"}}));
  requests.push_back(WebRequest::get("http://192.0.2.2:8080/me?access_token=sekrit-token"));
  // Capture ends before a single frame has run, so the refusals must have been logged inside the
  // calls.
  const auto lines = log::stopCapture();
  for (const auto& r : requests) {
    EXPECT_TRUE(r->isDone()) << "refused before any thread";
    EXPECT_TRUE(r->error().starts_with(HttpTransfer::plainHttpRefusal)) << r->error();
  }
  int refusals = 0;
  for (const auto& line : lines) {
    refusals += line.find(HttpTransfer::plainHttpRefusal) != std::string::npos;
    EXPECT_EQ(line.find("sekrit"), std::string::npos) << line;
  }
  EXPECT_EQ(refusals, 2) << "once for each of the two addresses";

  // The backend and social clients sign in over such an address not at all.
  std::string backendError = "none yet", socialError = "none yet";
  // Both error strings start as a marker instead of empty, because an empty error would mean
  // success. The wait below can then tell a callback that has not run from one that reported no
  // error.
  platform::HttpBackendClient backend("http://192.0.2.3");
  backend.loginWithCustomId("", "T123", true, [&](const std::string& e, const platform::BackendLogin&) { backendError = e; });
  platform::HttpSocialClient social("http://192.0.2.4");
  social.logIn({"public_profile"}, [&](const platform::SocialLoginResult& r) { socialError = r.error; });
  ASSERT_TRUE(pump([&] { return backendError != "none yet" && socialError != "none yet"; }));
  EXPECT_FALSE(backendError.empty());
  EXPECT_FALSE(socialError.empty());

  // Loopback stays open to tests and to a server on the same device.
  server.on("/client/get-user-data", [](const Received&, Reply& r) { r.respond(200, "{}"); });
  // Same path and same header name as the refused posts, so the host is what makes the difference.
  auto local = WebRequest::post(server.url("/client/get-user-data"), "{}", {{"X-Session-Ticket", "t"}});
  ASSERT_TRUE(pump([&] { return local->isDone(); }));
  EXPECT_TRUE(local->succeeded()) << local->error();
  HttpTransfer::forgetRefusals();
}

// Every answer has a cap even when the caller sets none, and it holds while the bytes arrive: a server
// that never stops sending is cut off just past the cap.
TEST_F(HttpLoopback, AnEndlessAnswerIsCutAtTheDefaultCapAsItArrives) {
  // Written by the connection thread and read by the test, hence atomic.
  std::atomic<int64_t> sent{0};
  server.on("/endless", [&sent](const Received&, Reply& r) {
    r.head(200, {{"Transfer-Encoding", "chunked"}});
    // Pieces of 64 KiB go out until the client hangs up. The limit of four times the default cap
    // ends the loop if the client never does, and the last check of the pass then fails.
    const std::string piece(64 * 1024, 'x');
    while (sent.load() < 4 * Http::defaultMaxBytes && r.chunk(piece)) sent += static_cast<int64_t>(piece.size());
  });
  struct Case {
    std::string name;
    bool picture;
    int64_t cap;
  } cases[] = {{"picture", true, Http::defaultPictureBytes}, {"text", false, Http::defaultMaxBytes}};
  int answered = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The wait at the end of the previous pass saw its handler return; otherwise the old
    // connection could still add to the count after this reset.
    sent = 0;
    auto r = c.picture ? WebRequest::picture(server.url("/endless")) : WebRequest::get(server.url("/endless"));
    ASSERT_TRUE(pump([&] { return r->isDone(); }));
    EXPECT_FALSE(r->succeeded());
    EXPECT_TRUE(r->tooLarge());
    EXPECT_NE(r->error().find("size cap of " + std::to_string(c.cap)), std::string::npos) << r->error();
    // The caller may get nothing or a part of the answer, but no more than the cap.
    EXPECT_TRUE(r->text().empty() || static_cast<int64_t>(r->text().size()) <= c.cap);
    // The server's send fails once the client hangs up, well before its own end.
    ASSERT_TRUE(waitFor([&] { return server.answered() > answered; }));
    ++answered;
    EXPECT_LT(sent.load(), 4 * Http::defaultMaxBytes);
  }
}

TEST_F(HttpLoopback, WebRequestTimeoutAndCancel) {
  server.on("/slow", [this](const Received&, Reply& r) {
    server.gate.wait();
    r.respond(200, "late");
  });
  HttpOptions impatient;
  impatient.timeout = 0.3f;
  auto timed = WebRequest::get(server.url("/slow"), {}, {}, impatient);
  bool called = false;
  auto cancelled = WebRequest::post(server.url("/slow"), "x", {}, [&](WebRequest&) { called = true; });
  // A request is recorded before its handler waits at the gate, so two entries mean both have
  // reached the server and cancel interrupts one that is waiting for its answer.
  ASSERT_TRUE(waitFor([&] { return server.received().size() == 2; }));
  cancelled->cancel();
  EXPECT_TRUE(cancelled->isDone());
  EXPECT_EQ(cancelled->error(), "cancelled");
  ASSERT_TRUE(pump([&] { return timed->isDone(); }));
  EXPECT_NE(timed->error().find("imeout"), std::string::npos) << timed->error();
  // No status line came before the timeout, so the status stays 0.
  EXPECT_EQ(timed->status(), 0);
  EXPECT_FALSE(called);
}

TEST_F(HttpLoopback, SecretsReachTheServerButNeitherTheRequestLogNorTheEngineLog) {
  server.on("/secret", [](const Received&, Reply& r) { r.respond(200, "ok"); });
  log::setLevel(log::Level::Debug);
  log::startCapture();
  // The secrets share the word sekrit, so one search per log line finds a leak of any of them.
  // Accept is there to show that ordinary headers are recorded unmasked.
  HttpHeaders headers = {{"Authorization", "Bearer sekrit1"},
                         {"Cookie", "sid=sekrit2"},
                         {"X-Api-Key", "sekrit3"},
                         {"X-Auth-Token", "sekrit4"},
                         {"Accept", "text/plain"}};
  // Secrets also go in the query and in the form, each next to an ordinary field that must stay
  // readable.
  auto r = WebRequest::postForm(server.url("/secret?access_token=sekrit5&level=3"),
                                {{"token", "sekrit6"}, {"score", "9"}}, headers);
  ASSERT_TRUE(pump([&] { return r->isDone(); }));
  auto lines = log::stopCapture();
  EXPECT_TRUE(r->succeeded()) << r->error();

  // Masking must touch the logs alone: the server still has to receive the real values.
  Received got = server.received().at(0);
  EXPECT_EQ(got.header("Authorization"), "Bearer sekrit1") << "sent as given";
  EXPECT_EQ(got.header("X-Auth-Token"), "sekrit4");
  EXPECT_EQ(got.query, "access_token=sekrit5&level=3");
  EXPECT_EQ(got.body, "token=sekrit6&score=9");

  auto log = Http::requestLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method, "POST");
  // The name stays and its value becomes three asterisks, while level=3 next to it is untouched.
  EXPECT_EQ(log[0].url, server.url("/secret?access_token=***&level=3"));
  EXPECT_EQ(log[0].body, "token=***&score=9");
  // Masked entries keep their names and their order; Content-Type, which is not among the headers
  // passed in, comes last.
  HttpHeaders masked = {{"Authorization", "***"}, {"Cookie", "***"},
                        {"X-Api-Key", "***"},     {"X-Auth-Token", "***"},
                        {"Accept", "text/plain"}, {"Content-Type", "application/x-www-form-urlencoded"}};
  EXPECT_EQ(log[0].headers, masked);

  // Without this flag the search for secrets would also pass if nothing had been logged.
  bool mentioned = false;
  for (const auto& line : lines) {
    mentioned = mentioned || line.find("/secret") != std::string::npos;
    EXPECT_EQ(line.find("sekrit"), std::string::npos) << line;
  }
  EXPECT_TRUE(mentioned) << "the request is logged, masked";
}

}  // namespace
