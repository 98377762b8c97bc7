#pragma once
// A headless engine for a fuzz target: a data folder of its own under the temporary folder, logs off,
// and every HTTP request sent to a proxy that refuses at once, so nothing a document names is fetched.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpSystem.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fuzzing {

class FuzzEngine {
 public:
  FuzzEngine() {
    engine::log::setLevel(engine::log::Level::Off);
    ::setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
    ::unsetenv("NO_PROXY");
    ::unsetenv("no_proxy");
    std::string pattern = (std::filesystem::temp_directory_path() / "match3-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    engine::Application::setPersistentDataPath(folder_);
    engine::PlayerPrefs::open(folder_);
    engine_ = std::make_unique<engine::Engine>();
  }
  ~FuzzEngine() {
    engine_.reset();
    engine::PlayerPrefs::close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Frames until every request an input started has been answered (by the refusing proxy).
  void settle() {
    engine_->step(0.02f);
    while (engine_->system<engine::HttpSystem>().pending() > 0) engine_->step(0.02f);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace fuzzing
