/*
 * Wraps a GET in an HttpTransfer whose body goes through a sink into a PartialFile, and turns the
 * transfer's state into what the caller polls. start() builds the handle, launches the transfer
 * and hands the job to HttpSystem, which calls deliverIfFinished() on later frames. The error and
 * the status are read only after joinIfFinished() has returned true.
 */
#include "engine/net/Download.h"

#include "engine/core/Engine.h"
#include "engine/net/HttpSystem.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/PartialFile.h"

namespace engine {
namespace {

// Writes into the temporary file; commits it only for a complete answer.
class FileSink : public HttpTransfer::Sink {
 public:
  explicit FileSink(std::filesystem::path destination) : file_(std::move(destination)) {}
  std::string open() override { return file_.open(); }
  bool write(std::string_view data) override { return file_.write(data); }
  std::string close(bool complete) override {
    if (complete) return file_.commit();
    file_.discard();
    return {};
  }

 private:
  PartialFile file_;
};

}  // namespace

Download::Download(const std::string& url, std::filesystem::path destination, const HttpOptions& options, Callback done)
    : destination_(std::move(destination)), done_(std::move(done)) {
  HttpRequest request{"GET", url, {}, {}, options};
  transfer_ = std::make_unique<HttpTransfer>(std::move(request), std::make_unique<FileSink>(destination_));
}

std::shared_ptr<Download> Download::start(const std::string& url, const std::filesystem::path& destination,
                                          const HttpOptions& options, Callback done) {
  std::shared_ptr<Download> d(new Download(url, destination, options, std::move(done)));
  std::string refusal;
  // A destination such as "saves/" has an empty filename(). An empty refusal leaves the decision
  // to the transfer's own checks.
  if (destination.filename().empty()) refusal = "no file name in the destination \"" + destination.string() + "\"";
  d->transfer_->launch(refusal);
  // A refused download is tracked too, so its callback also comes on a later frame and not from
  // inside start().
  if (Engine::exists()) Engine::current().system<HttpSystem>().track(d);
  return d;
}

Download::~Download() = default;  // the transfer cancels and joins its worker

float Download::progress() const { return transfer_->progress(); }
int64_t Download::bytes() const { return transfer_->bytes(); }
bool Download::isDone() const { return transfer_->joinIfFinished(); }
bool Download::succeeded() const { return isDone() && transfer_->result().error.empty(); }
std::string Download::error() const { return isDone() ? transfer_->result().error : std::string(); }
long Download::httpStatus() const { return isDone() ? transfer_->result().status : 0; }
const std::string& Download::url() const { return transfer_->request().url; }

void Download::cancel() {
  done_ = nullptr;
  transfer_->cancel();
}

bool Download::deliverIfFinished() {
  if (!transfer_->joinIfFinished()) return false;
  // The callback is taken out of the member before it runs, so it is delivered once, and a handle
  // captured in it is let go afterwards.
  auto callback = std::move(done_);
  done_ = nullptr;
  if (callback) callback(*this);
  return true;
}

void Download::abandon() {
  done_ = nullptr;
  transfer_->cancel();
}

}  // namespace engine
