// Feeds arbitrary bytes to the configuration object as its document: whatever the bytes, nothing may
// crash or read out of range, and a document the object refuses leaves the one read before in force.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "fuzz/FuzzEngine.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzEngine engine;
  static gameConfigs* config = [] {
    auto* c = engine::GameObject::create("gameconfigs")->addComponent<gameConfigs>();
    c->testingBuild = false;
    return c;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const pugi::xml_document* before = config->xmlDoc.get();
  const std::string versionBefore = gameConfigs::xmlVersion;
  const bool applied = config->xmlparseNSetData(text);
  if (!applied && (config->xmlDoc.get() != before || gameConfigs::xmlVersion != versionBefore)) std::abort();
  if (applied && !config->xmlDoc) std::abort();
  // The promotion pictures it asked for are let go; the next input starts clean.
  config->stopAllRoutines();
  engine.settle();
  return 0;
}
