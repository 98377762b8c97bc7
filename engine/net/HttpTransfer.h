#pragma once
// One HTTP request run by libcurl on its own worker thread. The main thread launches it, reads progress
// (atomics) and, once finished() says so, the result (under a mutex). cancel() wakes the worker at
// once and joins it; the destructor does the same, so no worker outlives its transfer.
#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/Http.h"

namespace engine {

class HttpTransfer {
 public:
  // Where the body goes. Every hook runs on the worker thread.
  class Sink {
   public:
    virtual ~Sink() = default;
    // Before the request; error text stops it.
    virtual std::string open() { return {}; }
    // A piece of the body; false aborts the request.
    virtual bool write(std::string_view data) = 0;
    // After the request; complete means the whole body of a 2xx answer arrived. Error text fails it.
    virtual std::string close(bool complete) {
      (void)complete;
      return {};
    }
  };

  struct Result {
    long status = 0;      // HTTP status of the last answer, 0 when none arrived
    std::string error;    // empty on success
    HttpHeaders headers;  // of the last answer, names as sent
    bool tooLarge = false;  // the body went over the size cap
  };

  HttpTransfer(HttpRequest request, std::unique_ptr<Sink> sink);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Records and logs the request, then starts the worker, or fails at once without one when the
  // request is refused (not http/https, a bad header) or `refusal` gives another reason.
  void launch(const std::string& refusal = {});
  // Stops the worker and joins it. The result says "cancelled" unless the request had already ended.
  void cancel();

  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // Joins the worker once it has finished (and logs the outcome); true when no worker is left.
  bool joinIfFinished();
  // 0..1, or -1 while the size is unknown; 1 once the request succeeded.
  float progress() const { return progress_.load(); }
  int64_t bytes() const { return bytes_.load(); }
  // Final once finished().
  Result result() const;

  const HttpRequest& request() const { return request_; }
  // The sink; touch it only after joinIfFinished() returned true.
  Sink& sink() { return *sink_; }

  // Why a request may not be sent, or empty.
  static std::string refusalOf(const HttpRequest& request);
  // How a refusal of a secret over plain http to a host other than loopback begins.
  static constexpr const char* plainHttpRefusal = "refused to send a secret over plain http to ";
  // The body cap in force for these options.
  static int64_t capOf(const HttpOptions& options);
  // The plain-http refusal is logged once an address; this forgets which were (tests).
  static void forgetRefusals();

 private:
  static bool isPlainHttp(const std::string& url);
  static bool firstRefusalOf(const std::string& origin);
  static size_t onWrite(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);

  void run();
  std::string perform(long& status);
  curl_slist* configure(CURL* easy, char* errorText);
  CURLcode drive();
  std::string describe(CURLcode code, const char* errorText) const;
  void finish(long status, std::string error);
  void stopWorker();
  void report();

  const HttpRequest request_;
  const std::unique_ptr<Sink> sink_;
  CURLM* multi_ = nullptr;
  std::thread worker_;
  bool reported_ = false;  // main thread only

  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
  std::atomic<float> progress_{0};
  std::atomic<int64_t> bytes_{0};

  mutable std::mutex mutex_;
  Result result_;

  // Worker thread only.
  CURL* easy_ = nullptr;
  bool overCap_ = false;
  bool carriesSecret_ = false;
  bool sinkFailed_ = false;
  HttpHeaders answerHeaders_;
};

}  // namespace engine
