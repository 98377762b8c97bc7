/*
 * Streams data into a temporary file and swaps it into place at the end. Calls go open, write as
 * often as needed, then commit; fd_ says whether the file is open, and temp_ names what is still
 * to be removed. A failed commit and the destructor both go through discard, which changes nothing
 * once temp_ is empty.
 */
#include "engine/net/PartialFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;
namespace {
std::atomic<unsigned> nextId{1};

std::string lastError() { return std::strerror(errno); }
}  // namespace

PartialFile::PartialFile(fs::path destination) : destination_(std::move(destination)) {
  std::string name = destination_.filename().string() + "." + std::to_string(::getpid()) + "-" +
                     std::to_string(nextId.fetch_add(1)) + ".part";
  // Kept in the destination's folder because a rename cannot cross file systems.
  temp_ = destination_.parent_path() / name;
}

PartialFile::~PartialFile() { discard(); }

std::string PartialFile::open() {
  if (destination_.filename().empty()) return "no file name in " + destination_.string();
  std::error_code ec;
  if (!destination_.parent_path().empty()) fs::create_directories(destination_.parent_path(), ec);
  if (ec) return "cannot make " + destination_.parent_path().string() + ": " + ec.message();
  // O_EXCL makes a leftover file of the same name an error instead of writing into it.
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) return "cannot write " + temp_.string() + ": " + lastError();
  return {};
}

bool PartialFile::write(std::string_view data) {
  // The system may take fewer bytes than offered, so the rest is offered again: 10 bytes with 4
  // taken leaves 6 for the next turn.
  while (!data.empty()) {
    if (fd_ < 0) return false;
    ssize_t n = ::write(fd_, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return fd_ >= 0;
}

std::string PartialFile::commit() {
  if (fd_ < 0) return "the file " + temp_.string() + " is not open";
  // Synced before the rename, so a crash leaves either the old file or the whole new one.
  if (::fsync(fd_) != 0) {
    std::string error = "cannot write " + temp_.string() + ": " + lastError();
    discard();
    return error;
  }
  closeFile();
  std::error_code ec;
  fs::rename(temp_, destination_, ec);
  if (ec) {
    discard();
    return "cannot replace " + destination_.string() + ": " + ec.message();
  }
  // The name is gone after the rename; clearing it leaves the destructor nothing to remove.
  temp_.clear();
  return {};
}

void PartialFile::discard() {
  closeFile();
  if (temp_.empty()) return;
  std::error_code ec;
  fs::remove(temp_, ec);
  temp_.clear();
}

void PartialFile::closeFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
