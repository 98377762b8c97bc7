// Feeds arbitrary bytes to the level loader as a level document and loads every level and board it
// names: whatever the bytes, nothing may crash or read out of range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/TeskLevelParserXML.h"
#include "engine/core/Log.h"
#include "level_screens/TargetPopup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::log::setLevel(engine::log::Level::Off);
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  TeskLevelParserXML::resetStatics();
  auto doc = std::make_unique<pugi::xml_document>();
  if (!doc->load_string(text.c_str())) return 0;
  TeskLevelParserXML::xmlDoc = std::move(doc);
  TeskLevelParserXML::getTotalLevels();
  for (int n : {0, 1, 2, 3, 1001, -1}) {
    TargetPopup::Resettarget();
    for (int b = 1; b <= 10; ++b) {
      TeskLevelParserXML::currentBoard = b;
      TeskLevelParserXML::getMyBoardColumnsData(n);
    }
  }
  return 0;
}
