#include "engine/core/Application.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <unordered_map>

#include <sys/stat.h>
#include <time.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::optional<fs::path> dataPath;
std::optional<fs::path> resPath;
std::vector<std::string> urls;
bool quitFlag = false;

// Where the resources are for a program at `exe`: installed, share/match3 beside its bin/ folder; in a
// build folder, the resources link the build makes beside the program or one folder up (tests, benchmarks).
fs::path resourcesNear(const fs::path& exe) {
  const fs::path dir = exe.parent_path();
  std::error_code ec;
  for (const fs::path& p : {dir.parent_path() / "share" / "match3", dir / "resources", dir.parent_path() / "resources"})
    if (fs::is_directory(p, ec)) return p;
  return "resources";
}

fs::path defaultDataPath() {
  if (const char* d = std::getenv("MATCH3_DATA"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "match3";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "match3";
  return fs::temp_directory_path() / "match3";
}
}  // namespace

const fs::path& Application::persistentDataPath() {
  if (!dataPath) {
    dataPath = defaultDataPath();
    std::error_code ec;
    fs::create_directories(*dataPath, ec);
  }
  return *dataPath;
}

void Application::setPersistentDataPath(const fs::path& path) {
  dataPath = path;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) log::warning("cannot create the data folder " + path.string() + ": " + ec.message());
}

const fs::path& Application::resourcesPath() {
  if (!resPath) {
    const char* r = std::getenv("MATCH3_RESOURCES");
    std::error_code ec;
    resPath = (r && *r) ? fs::path(r) : resourcesNear(fs::read_symlink("/proc/self/exe", ec));
  }
  return *resPath;
}

void Application::setResourcesPath(const fs::path& path) { resPath = path; }

fs::path Application::resourcesNearProgram(const fs::path& program) { return resourcesNear(program); }

void Application::openURL(const std::string& url) {
  urls.push_back(url);
  log::info("openURL " + url);
}

const std::vector<std::string>& Application::openedURLs() { return urls; }

void Application::quit() {
  if (quitFlag) return;
  quitFlag = true;
  quitting.raise();
}

bool Application::quitRequested() { return quitFlag; }

void Application::reset() {
  dataPath.reset();
  urls.clear();
  quitFlag = false;
  quitting.clear();
}

namespace {
std::optional<fs::path> resolveResource(const std::string& name) {
  fs::path rel(name);
  // Resource names come from game data: keep them inside the resources folder.
  if (name.empty() || rel.is_absolute()) return std::nullopt;
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  fs::path base = Application::resourcesPath() / rel;
  if (fs::is_regular_file(base)) return base;
  for (const char* ext : {".xml", ".txt", ".json", ".tsv"}) {
    fs::path p = base;
    p += ext;
    if (fs::is_regular_file(p)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // Read whole into a string of the file's size; a stream copy of a large document costs a few times more.
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  if (!ec && in) {
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // The file may have changed size since: keep what was read and anything past the size found.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in && in.peek() != std::char_traits<char>::eof()) {
      std::ostringstream rest;
      rest << in.rdbuf();
      text += rest.str();
    }
    return text;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// What tells one version of a file from another without reading it.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

// A file written this recently may be written again within the same time stamp (file times move in coarse
// ticks); its stamp proves nothing.
std::atomic<int64_t> settleNanos{3'000'000'000};

int64_t nanos(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::optional<FileStamp> settledStamp(const struct stat& st) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const int64_t latest = std::max(nanos(st.st_mtim), nanos(st.st_ctim));
  if (nanos(now) - latest < settleNanos.load()) return std::nullopt;  // recent, or in the future
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct KeptText {
  FileStamp stamp;
  std::shared_ptr<const std::string> text;
};
std::mutex keptMutex;
std::unordered_map<std::string, KeptText> kept;
// The file a resource name was found as, by the name within its resources folder: a level opens the same
// documents every time, and each try of a name without its file's extension costs a look at the disk.
std::unordered_map<std::string, fs::path> foundAs;

// The resource's file and what stat says of it: the file it was last found as while that is still a file,
// else found again.
std::optional<fs::path> findResource(const std::string& name, struct stat& st) {
  const std::string key = (Application::resourcesPath() / name).string();
  std::optional<fs::path> p;
  {
    std::lock_guard<std::mutex> lock(keptMutex);
    if (auto it = foundAs.find(key); it != foundAs.end()) p = it->second;
  }
  if (p && ::stat(p->c_str(), &st) == 0 && S_ISREG(st.st_mode)) return p;
  p = resolveResource(name);
  if (!p || ::stat(p->c_str(), &st) != 0) return std::nullopt;
  std::lock_guard<std::mutex> lock(keptMutex);
  foundAs.insert_or_assign(key, *p);
  return p;
}
}  // namespace

std::optional<std::string> Resources::loadText(const std::string& name) {
  auto p = resolveResource(name);
  if (!p) return std::nullopt;
  return readText(*p);
}

std::shared_ptr<const std::string> Resources::sharedText(const std::string& name) {
  struct stat st {};
  auto p = findResource(name, st);
  if (!p) return nullptr;
  // Stamped before the read: a write in between leaves a stale stamp, which only costs a second read.
  const std::optional<FileStamp> stamp = settledStamp(st);
  const std::string key = p->string();
  {
    std::lock_guard<std::mutex> lock(keptMutex);
    auto it = kept.find(key);
    if (it != kept.end()) {
      if (stamp && it->second.stamp == *stamp) return it->second.text;
      kept.erase(it);
    }
  }
  auto text = readText(*p);
  if (!text) return nullptr;
  auto shared = std::make_shared<const std::string>(std::move(*text));
  if (stamp) {
    std::lock_guard<std::mutex> lock(keptMutex);
    kept.insert_or_assign(key, KeptText{*stamp, shared});
  }
  return shared;
}

bool Resources::exists(const std::string& name) { return resolveResource(name).has_value(); }

void Resources::setSettleTime(std::chrono::nanoseconds settle) { settleNanos = settle.count(); }

}  // namespace engine
