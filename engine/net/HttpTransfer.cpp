/*
 * Runs one HTTP request on its own worker thread through a libcurl multi handle and streams the
 * body into a Sink. The owner calls launch() once, then polls joinIfFinished() or calls cancel();
 * a refused request finishes inside launch() without a thread. On the worker, run() opens the
 * sink, performs the transfer, closes the sink and calls finish(), which publishes the result.
 * Until then the answer headers and the failure flags belong to the worker, while byte count,
 * progress and cancellation cross threads as atomics.
 */
#include "engine/net/HttpTransfer.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr long maxRedirects = 5;

std::mutex refusalMutex;
std::set<std::string> refusedOrigins;
constexpr int pollMilliseconds = 1000;  // the worker also wakes at once on cancel

void initCurlOnce() {
  // Global set-up must happen once per process, whichever transfer comes first.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long milliseconds(float seconds, float fallback) {
  float s = seconds > 0 ? seconds : fallback;
  // The floor of 1 ms matters because libcurl reads 0 as no limit of ours: 0.0004 s would
  // otherwise be cut to 0.
  return std::max(1L, static_cast<long>(s * 1000.0f));
}

// Serves both methods and header names. A space, a colon or a line break in either would change
// the shape of the request.
bool isToken(std::string_view s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return c > 0x20 && c < 0x7f && c != ':' && c != '(' && c != ')' && c != ',' && c != ';' && c != '"';
  });
}

bool isHeaderValue(std::string_view s) {
  // A line break inside a value would begin another header line, and a NUL would cut the value
  // short in libcurl's C strings.
  return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

std::string trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

bool HttpTransfer::firstRefusalOf(const std::string& origin) {
  std::lock_guard g(refusalMutex);
  // insert() reports whether the origin was new, so test and mark are one step under the lock.
  return refusedOrigins.insert(origin).second;
}

void HttpTransfer::forgetRefusals() {
  std::lock_guard g(refusalMutex);
  refusedOrigins.clear();
}

HttpTransfer::HttpTransfer(HttpRequest request, std::unique_ptr<Sink> sink)
    : request_(std::move(request)), sink_(std::move(sink)) {}

HttpTransfer::~HttpTransfer() {
  // The worker uses multi_, so it must be joined before the handle is cleaned up.
  stopWorker();
  if (multi_) curl_multi_cleanup(multi_);
}

std::string HttpTransfer::refusalOf(const HttpRequest& request) {
  if (!Http::isWebUrl(request.url)) return "only http and https URLs are accepted: " + Http::maskedUrl(request.url);
  if (!isToken(request.method)) return "bad method \"" + request.method + "\"";
  // The message names the header but leaves out its value, which could be a secret.
  for (const auto& [name, value] : request.headers)
    if (!isToken(name) || !isHeaderValue(value)) return "bad header \"" + name + "\"";
  if (isPlainHttp(request.url) && !Http::isLoopbackUrl(request.url) && Http::carriesSecret(request))
    return std::string(plainHttpRefusal) + Http::originOf(request.url);
  return {};
}

bool HttpTransfer::isPlainHttp(const std::string& url) { return Http::originOf(url).starts_with("http:"); }

int64_t HttpTransfer::capOf(const HttpOptions& options) {
  return options.maxBytes > 0 ? options.maxBytes : Http::defaultMaxBytes;
}

void HttpTransfer::launch(const std::string& refusal) {
  // Recording comes before any check, so refused requests appear in the log too.
  Http::record(request_);
  log::info(Http::describe(request_));
  std::string why = refusal.empty() ? refusalOf(request_) : refusal;
  if (why.starts_with(plainHttpRefusal) && !firstRefusalOf(Http::originOf(request_.url))) {
    // Said once for each address; a client retrying would otherwise fill the log with it.
    reported_ = true;
    finish(0, why);
    return;
  }
  if (why.empty()) {
    initCurlOnce();
    // Created before the thread starts, so stopWorker() can read multi_ without racing the worker.
    multi_ = curl_multi_init();
    if (!multi_) why = "libcurl could not start a request";
  }
  if (why.empty()) {
    try {
      worker_ = std::thread([this] { run(); });
      return;
    } catch (const std::exception& e) {
      why = std::string("cannot start a worker thread: ") + e.what();
    }
  }
  finish(0, why);
  report();
}

void HttpTransfer::cancel() {
  stopWorker();
  // A joined worker has already called finish(), so a download that completed before the cancel
  // keeps its result.
  if (!finished()) finish(0, "cancelled");  // never launched
  report();
}

void HttpTransfer::stopWorker() {
  // The flag is set before the wakeup, so the worker finds it when its poll returns. Without the
  // wakeup the join could wait up to a full poll interval.
  cancelled_.store(true);
  if (multi_) curl_multi_wakeup(multi_);
  if (worker_.joinable()) worker_.join();
}

bool HttpTransfer::joinIfFinished() {
  if (!finished()) return false;
  // The worker sets finished_ as its last act, so this join is brief.
  if (worker_.joinable()) worker_.join();
  report();
  return true;
}

HttpTransfer::Result HttpTransfer::result() const {
  std::lock_guard g(mutex_);
  return result_;
}

void HttpTransfer::report() {
  if (reported_) return;
  reported_ = true;
  Result r = result();
  std::string line = "HTTP " + request_.method + " " + Http::maskedUrl(request_.url);
  if (r.error.empty())
    log::info(line + " -> " + std::to_string(r.status) + ", " + std::to_string(bytes()) + " bytes");
  else if (r.error == "cancelled")
    log::info(line + " cancelled");
  else
    log::warning(line + " failed: " + r.error);
}

void HttpTransfer::finish(long status, std::string error) {
  {
    std::lock_guard g(mutex_);
    result_.status = status;
    result_.error = std::move(error);
    result_.headers = std::move(answerHeaders_);
    result_.tooLarge = overCap_;
    if (result_.error.empty()) progress_.store(1);
  }
  // Stored last, so a thread that sees the transfer finished also finds its result complete.
  finished_.store(true, std::memory_order_release);
}

// ---- worker thread ----

void HttpTransfer::run() {
  long status = 0;
  std::string error;
  try {
    error = sink_->open();
    if (error.empty()) error = perform(status);
    // libcurl treats a 404 as a successful transfer, so the status is checked here and its body is
    // thrown away by close(false).
    if (error.empty() && (status < 200 || status > 299)) {
      error = "HTTP " + std::to_string(status);
      if (carriesSecret_ && status >= 300 && status < 400) error += " (a redirect not followed: a secret is on board)";
    }
    // The sink closes before finish(), so its work is complete once the transfer reads as
    // finished. A close error counts only if nothing failed earlier.
    std::string closed = sink_->close(error.empty());
    if (error.empty()) error = closed;
  } catch (const std::exception& e) {
    error = std::string("internal error: ") + e.what();
  }
  finish(status, std::move(error));
}

std::string HttpTransfer::perform(long& status) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
  if (!easy) return "libcurl could not start a request";
  char errorText[CURL_ERROR_SIZE] = {};
  // libcurl does not copy the header list, so it is held here until the transfer is over.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(configure(easy.get(), errorText),
                                                                      &curl_slist_free_all);
  easy_ = easy.get();
  curl_multi_add_handle(multi_, easy_);
  CURLcode code = drive();
  // This code comes from the announced length; setting the flag gives it the same message as a
  // body that outgrows the cap in onWrite().
  if (code == CURLE_FILESIZE_EXCEEDED) overCap_ = true;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  curl_multi_remove_handle(multi_, easy_);
  easy_ = nullptr;
  if (cancelled_.load()) return "cancelled";
  return code == CURLE_OK ? std::string() : describe(code, errorText);
}

curl_slist* HttpTransfer::configure(CURL* easy, char* errorText) {
  const HttpOptions& o = request_.options;
  curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
  // Keeps libcurl from using signals for timeouts, which does not suit a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // A redirect could hand a secret to another host (libcurl drops only Authorization and cookies on the
  // way), so a request carrying one follows none: its 3xx answer fails it.
  carriesSecret_ = Http::carriesSecret(request_);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, carriesSecret_ ? 0L : 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(o.connectTimeout, Http::defaultConnectTimeout));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(o.timeout, Http::defaultTimeout));
  // The announced length is checked at once; the bytes themselves as they arrive (onWrite).
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(capOf(o)));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "match3");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::onWrite);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  const std::string& m = request_.method;
  if (m == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (m == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    if (m != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m.c_str());
    if (m == "POST" || !request_.body.empty()) {
      // The explicit size lets the body contain NUL bytes. POSTFIELDS stores only the pointer, so
      // request_ must stay unchanged while the worker runs.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.body.data());
    }
  }
  // "Expect:" off: the loopback and game servers answer at once, no need for a 100-continue round.
  curl_slist* list = curl_slist_append(nullptr, "Expect:");
  // In libcurl's syntax "Name;" sends a header with an empty value, whereas "Name:" would remove
  // the header.
  for (const auto& [name, value] : request_.headers)
    list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  return list;
}

CURLcode HttpTransfer::drive() {
  int running = 1;
  while (!cancelled_.load()) {
    if (curl_multi_perform(multi_, &running) != CURLM_OK) return CURLE_FAILED_INIT;
    if (running == 0) break;
    // Sleeps until there is socket activity, a libcurl timer is due, a wakeup arrives or the
    // interval ends.
    curl_multi_poll(multi_, nullptr, 0, pollMilliseconds, nullptr);
  }
  if (cancelled_.load()) return CURLE_ABORTED_BY_CALLBACK;
  int left = 0;
  // The multi interface reports the outcome of a transfer through this message queue, not through
  // curl_multi_perform().
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
    if (msg->msg == CURLMSG_DONE) return msg->data.result;
  return CURLE_FAILED_INIT;
}

std::string HttpTransfer::describe(CURLcode code, const char* errorText) const {
  // Our own causes come first, since stopping in onWrite() shows up in libcurl only as a general
  // write error.
  if (overCap_)
    return "larger than the size cap of " + std::to_string(capOf(request_.options)) + " bytes";
  if (sinkFailed_) return "cannot store the body";
  std::string text = curl_easy_strerror(code);
  if (errorText && *errorText) text += std::string(": ") + errorText;
  return text;
}

// Returning anything but n makes libcurl abort the transfer. With a cap of 100 and 90 bytes
// stored, a chunk of 10 passes and one of 11 fails before reaching the sink.
size_t HttpTransfer::onWrite(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<HttpTransfer*>(self);
  size_t n = size * count;
  if (t->cancelled_.load()) return 0;
  int64_t total = t->bytes_.load() + static_cast<int64_t>(n);
  if (total > capOf(t->request_.options)) {
    t->overCap_ = true;
    return 0;
  }
  bool stored = false;
  try {
    stored = t->sink_->write(std::string_view(data, n));
  } catch (const std::exception&) {
    stored = false;  // an exception must not cross libcurl's C frames
  }
  if (!stored) {
    t->sinkFailed_ = true;
    return 0;
  }
  t->bytes_.store(total);
  curl_off_t length = -1;
  curl_easy_getinfo(t->easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  // Without an announced length progress stays at -1. The min holds it at 1 if more bytes arrive
  // than were announced.
  t->progress_.store(length > 0 ? std::min(1.0f, static_cast<float>(double(total) / double(length))) : -1.0f);
  return n;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<HttpTransfer*>(self);
  size_t n = size * count;
  std::string_view line(data, n);
  // Clearing at each status line leaves only the headers of the last answer. The blank line that
  // ends a header block has no colon and is skipped.
  if (line.starts_with("HTTP/")) {
    t->answerHeaders_.clear();  // a new answer (after a redirect or a 100)
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    try {
      t->answerHeaders_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    } catch (const std::exception&) {
      return 0;
    }
  }
  return n;
}

}  // namespace engine
