#pragma once
// A file being written beside its destination ("<name>.<pid>-<n>.part" in the same folder) that
// replaces the destination only on commit, by a rename, so a reader never sees half a file and a
// failed write never destroys a good one. Used from one thread at a time.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PartialFile {
 public:
  explicit PartialFile(std::filesystem::path destination);
  ~PartialFile();  // discards what was not committed
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  // Makes the folder if needed and creates the temporary file; error text, empty on success.
  std::string open();
  // Appends; false when the disk refuses.
  bool write(std::string_view data);
  // Flushes to disk and renames over the destination; error text, empty on success.
  std::string commit();
  // Closes and removes the temporary file (the destination is untouched).
  void discard();

  const std::filesystem::path& destination() const { return destination_; }
  const std::filesystem::path& tempPath() const { return temp_; }

 private:
  void closeFile();

  std::filesystem::path destination_;
  std::filesystem::path temp_;
  int fd_ = -1;
};

}  // namespace engine
