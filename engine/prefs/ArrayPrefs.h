#pragma once
// Int and text arrays stored as ONE string preference each, encoded as a JSON array
// ("[1,2,3]", "[\"a\",\"b\"]"). Every array key in the game goes through this codec.
//
// A stored value that is not such an array (wrong preference type, malformed, wrong element type, an int
// outside the int range) reads as absent and logs a warning. The sized getters return the stored array as
// it is, whatever its length; only an absent (or unreadable) value gives `size` copies of the default.
#include <string>
#include <vector>

namespace engine {

class ArrayPrefs {
 public:
  // Empty when absent or unreadable.
  static std::vector<int> getIntArray(const std::string& key);
  // Absent or unreadable: `size` copies of defaultValue (none if size <= 0).
  static std::vector<int> getIntArray(const std::string& key, int defaultValue, int size);
  // Stores through PlayerPrefs::setString; durable with the frame's other changes.
  static void setIntArray(const std::string& key, const std::vector<int>& values);
  // The text setIntArray stores: a JSON array, as a JSON writer would write it.
  static std::string encodeInts(const std::vector<int>& values);

  static std::vector<std::string> getStringArray(const std::string& key);
  static std::vector<std::string> getStringArray(const std::string& key, const std::string& defaultValue, int size);
  // Bytes that are not valid UTF-8 cannot go into JSON: they are stored as U+FFFD, with a warning.
  static void setStringArray(const std::string& key, const std::vector<std::string>& values);
};

}  // namespace engine
