/*
 * Wraps a transfer whose body collects in memory and hands the outcome to a callback. send()
 * launches it and, when an engine runs, registers the handle for tracking; get, post, postForm and
 * picture all end there. settle() copies the result out of the joined transfer once, and
 * deliverIfFinished() then runs the callback. cancel() and abandon() drop the callback first, stop
 * the worker and settle with whatever the transfer reports.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/net/HttpSystem.h"
#include "engine/net/HttpTransfer.h"

namespace engine {
namespace {

class MemorySink : public HttpTransfer::Sink {
 public:
  bool write(std::string_view data) override {
    body.append(data);
    return true;
  }
  std::string body;
};

// Header names compare without regard to case. The characters are taken as unsigned because
// tolower is undefined for negative values other than EOF.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
}

}  // namespace

WebRequest::WebRequest(HttpRequest request, Callback done, bool picture)
    : transfer_(std::make_unique<HttpTransfer>(std::move(request), std::make_unique<MemorySink>())),
      done_(std::move(done)),
      picture_(picture) {}

WebRequest::~WebRequest() = default;  // the transfer cancels and joins its worker

std::shared_ptr<WebRequest> WebRequest::send(HttpRequest request, Callback done, bool picture) {
  // The constructor is private, so make_shared cannot reach it.
  std::shared_ptr<WebRequest> r(new WebRequest(std::move(request), std::move(done), picture));
  bool engine = Engine::exists();
  r->transfer_->launch(engine ? "" : "no engine runs to deliver the answer");
  // Settling here leaves done_ in place, so a tracked request still gets its callback from
  // deliverIfFinished().
  if (r->transfer_->finished()) r->settle();  // refused: done at once, no thread
  if (engine) Engine::current().system<HttpSystem>().track(r);
  return r;
}

std::shared_ptr<WebRequest> WebRequest::get(const std::string& url, const HttpHeaders& headers, Callback done,
                                            const HttpOptions& options) {
  return send({"GET", url, headers, {}, options}, std::move(done));
}

std::shared_ptr<WebRequest> WebRequest::post(const std::string& url, std::string body, const HttpHeaders& headers,
                                             Callback done, const HttpOptions& options) {
  return send({"POST", url, headers, std::move(body), options}, std::move(done));
}

std::shared_ptr<WebRequest> WebRequest::postForm(const std::string& url, const HttpFields& fields,
                                                 const HttpHeaders& headers, Callback done,
                                                 const HttpOptions& options) {
  HttpHeaders all = headers;
  // A caller's own type wins in any spelling: "content-type" given in headers stops a second one
  // being added.
  if (!hasHeader(all, "Content-Type")) all.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  return post(url, Http::buildQuery(fields), all, std::move(done), options);
}

std::shared_ptr<WebRequest> WebRequest::picture(const std::string& url, Callback done, const HttpOptions& options) {
  HttpOptions capped = options;
  // Zero or a negative cap counts as none given; a positive one is kept even when larger than the
  // default.
  if (capped.maxBytes <= 0) capped.maxBytes = Http::defaultPictureBytes;
  return send({"GET", url, {{"Accept", "image/*"}}, {}, capped}, std::move(done), true);
}

// A view into body_, empty until settled and valid only while this request lives.
std::span<const std::uint8_t> WebRequest::bytes() const {
  return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

std::string WebRequest::responseHeader(std::string_view name) const {
  for (const auto& [n, v] : responseHeaders_)
    if (sameName(n, name)) return v;
  return {};
}

const HttpRequest& WebRequest::request() const { return transfer_->request(); }
int64_t WebRequest::bytesReceived() const { return transfer_->bytes(); }

void WebRequest::cancel() {
  done_ = nullptr;
  transfer_->cancel();
  settle();
}

// May be called repeatedly: delivered_ stops a second run, which would otherwise overwrite the
// body with the sink's emptied one. Until the worker is joined it changes nothing, since the sink
// still belongs to that thread.
void WebRequest::settle() {
  if (delivered_ || !transfer_->joinIfFinished()) return;
  HttpTransfer::Result r = transfer_->result();
  status_ = r.status;
  error_ = std::move(r.error);
  tooLarge_ = r.tooLarge;
  responseHeaders_ = std::move(r.headers);
  // The cast holds because the constructor gives every transfer a MemorySink.
  body_ = std::move(static_cast<MemorySink&>(transfer_->sink()).body);
  delivered_ = true;
}

bool WebRequest::deliverIfFinished() {
  if (!transfer_->finished()) return false;
  settle();
  // The callback is moved out before it runs, so it may call cancel() on this request without
  // destroying the function being executed, and a later delivery finds nothing to call.
  auto callback = std::move(done_);
  done_ = nullptr;
  if (callback) callback(*this);
  return true;
}

void WebRequest::abandon() {
  done_ = nullptr;
  transfer_->cancel();
  settle();
}

}  // namespace engine
