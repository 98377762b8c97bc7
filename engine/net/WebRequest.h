#pragma once
// A text or picture request (GET, POST, or another verb) answered asynchronously: the worker thread
// runs it, and HttpSystem delivers the result on the main thread in the input phase of a later frame.
// Until then the handle reads as not done; after, status, body and error are final and the callback
// (if any) has run. The handle may be dropped: the request still completes and calls back.
//
// A URL that is not http/https, a bad header, or no running engine fails at once without a thread
// (the handle is done at once; the callback still comes on a later frame, or never without an engine).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/net/Http.h"
#include "engine/net/HttpJob.h"

namespace engine {

class HttpTransfer;

class WebRequest : public HttpJob {
 public:
  using Callback = std::function<void(WebRequest&)>;

  static std::shared_ptr<WebRequest> get(const std::string& url, const HttpHeaders& headers = {}, Callback done = {},
                                         const HttpOptions& options = {});
  static std::shared_ptr<WebRequest> post(const std::string& url, std::string body, const HttpHeaders& headers = {},
                                          Callback done = {}, const HttpOptions& options = {});
  // POST of url-encoded fields (Content-Type application/x-www-form-urlencoded unless given).
  static std::shared_ptr<WebRequest> postForm(const std::string& url, const HttpFields& fields,
                                              const HttpHeaders& headers = {}, Callback done = {},
                                              const HttpOptions& options = {});
  // A GET whose answer is an image; bytes() holds it undecoded. Without a cap in the options it may be
  // no larger than Http::defaultPictureBytes.
  static std::shared_ptr<WebRequest> picture(const std::string& url, Callback done = {},
                                             const HttpOptions& options = {});
  // Any request.
  static std::shared_ptr<WebRequest> send(HttpRequest request, Callback done = {}, bool picture = false);

  ~WebRequest() override;  // cancels and joins a request still running
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // True once the result was delivered on the main thread (or the request was refused or cancelled).
  bool isDone() const { return delivered_; }
  // A complete 2xx answer.
  bool succeeded() const { return delivered_ && error_.empty(); }
  // HTTP status of the answer, 0 when none arrived.
  long status() const { return status_; }
  // The body, also for error statuses (servers explain there).
  const std::string& text() const { return body_; }
  std::span<const std::uint8_t> bytes() const;
  // Empty on success; "HTTP <status>" for a non-2xx answer; else why no answer came.
  const std::string& error() const { return error_; }
  // First answer header of that name (any case), empty when absent.
  std::string responseHeader(std::string_view name) const;
  const HttpHeaders& responseHeaders() const { return responseHeaders_; }

  const HttpRequest& request() const;
  bool isPicture() const { return picture_; }
  // The answer was refused for going over the size cap (trying again would meet the same).
  bool tooLarge() const { return tooLarge_; }
  // Body bytes received so far (readable while running).
  int64_t bytesReceived() const;

  // Stops the request and joins its worker; the callback is dropped and the handle is done at once.
  void cancel();

 protected:
  bool deliverIfFinished() override;
  void abandon() override;

 private:
  WebRequest(HttpRequest request, Callback done, bool picture);
  void settle();

  std::unique_ptr<HttpTransfer> transfer_;
  Callback done_;
  bool picture_;
  // Main thread only, set by settle().
  bool delivered_ = false;
  long status_ = 0;
  std::string body_;
  std::string error_;
  bool tooLarge_ = false;
  HttpHeaders responseHeaders_;
};

}  // namespace engine
