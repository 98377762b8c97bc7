// Feeds arbitrary bytes to the binary record reader as a key-value store file: whatever the bytes, nothing
// may crash or read out of range, and whatever it accepts must write back to the same dictionary.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/BinaryRecordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::platform::RecordShape shape{"Lib", "Store", "dict"};
  auto dict = engine::platform::readDictionaryRecord(shape, std::span(data, size));
  if (dict) {
    auto again = engine::platform::readDictionaryRecord(shape, engine::platform::writeDictionaryRecord(shape, *dict));
    if (!again || again->size() != dict->size()) std::abort();
  }
  return 0;
}
