/*
 * Fetches one picture as a coroutine: it waits for the request, gives the bytes to the engine's
 * pictures and passes the result to done.
 */
#include "shell/PromoPicture.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/WebRequest.h"

namespace promo {

engine::Routine downloadPicture(std::string address, std::function<void(const engine::Picture&)> done) {
  // An address refused here ends the routine without a log line or a call to done.
  if (!engine::Http::isWebUrl(address)) co_return;
  // Kept here: the request outlives the wait.
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::picture(address);
  engine::WebRequest* current = request.get();
  // The lambda borrows a raw pointer, which the shared pointer above keeps valid.
  co_await engine::waitWhile([current] { return !current->isDone(); });
  if (!request->succeeded()) {
    engine::log::warning("promotion picture not downloaded: " + engine::Http::maskedUrl(address) + " (" + request->error() + ")");
    co_return;
  }
  if (auto picture = engine::Pictures::add(request->bytes())) {
    if (done) done(*picture);
  } else {
    engine::log::warning("promotion picture refused (not a picture): " + engine::Http::maskedUrl(address));
  }
}

}  // namespace promo
