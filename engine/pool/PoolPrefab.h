#pragma once
// What a pool spawns: a template by name (engine::instantiate(name)) or an existing object to copy.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class PoolPrefab {
 public:
  PoolPrefab(const char* templateName) : templateName_(templateName ? templateName : "") {}
  PoolPrefab(std::string templateName) : templateName_(std::move(templateName)) {}
  PoolPrefab(const GameObject* original) : original_(original) {}

  const std::string& templateName() const { return templateName_; }
  const GameObject* original() const { return original_; }
  bool empty() const { return !original_ && templateName_.empty(); }
  // Templates by name; originals by identity, so a new object at a freed address is another prefab.
  std::string key() const { return original_ ? "#" + std::to_string(original_->instanceId()) : templateName_; }
  std::string describe() const { return original_ ? original_->name : templateName_; }

 private:
  std::string templateName_;
  const GameObject* original_ = nullptr;
};

}  // namespace engine
