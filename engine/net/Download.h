#pragma once
// A file download on a worker thread. The body goes to a temporary file beside the destination and
// replaces the destination only when the whole body of a 2xx answer arrived, so a failed, cut short,
// cancelled or oversized download leaves the old file as it was.
//
// Poll the handle from the main thread (progress(), isDone()); with an engine running, the optional
// callback also runs on the main thread, in the input phase of a later frame. The worker is joined
// when isDone() first sees it finished, on cancel(), when the handle goes, and when the engine goes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/Http.h"
#include "engine/net/HttpJob.h"

namespace engine {

class HttpTransfer;

// Timeouts (connect 10 s, total 60 s by default) and the size cap of a download.
using DownloadOptions = HttpOptions;

class Download : public HttpJob {
 public:
  using Callback = std::function<void(Download&)>;

  // Starts downloading url into destination (its folder is made if needed). A URL that is not
  // http/https, or a destination without a file name, fails at once without a thread.
  static std::shared_ptr<Download> start(const std::string& url, const std::filesystem::path& destination,
                                         const HttpOptions& options = {}, Callback done = {});
  ~Download() override;  // cancels and joins a download still running
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  // 0..1 of the announced size, -1 while the size is unknown; 1 once it succeeded.
  float progress() const;
  // Body bytes received so far.
  int64_t bytes() const;
  // True once the worker has ended (the file is in place if it succeeded).
  bool isDone() const;
  // The rest is final once isDone().
  bool succeeded() const;
  std::string error() const;
  long httpStatus() const;

  const std::string& url() const;
  const std::filesystem::path& destination() const { return destination_; }

  // Stops the download and joins its worker; the callback is dropped. The old file stays.
  void cancel();

 protected:
  bool deliverIfFinished() override;
  void abandon() override;

 private:
  Download(const std::string& url, std::filesystem::path destination, const HttpOptions& options, Callback done);

  std::filesystem::path destination_;
  std::unique_ptr<HttpTransfer> transfer_;
  Callback done_;
};

}  // namespace engine
