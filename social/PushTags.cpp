/*
 * An in-memory map from key to last value, where a key never sent reads as nullopt, not as an
 * empty string.
 */
#include "social/PushTags.h"

void PushTags::SendTag(const std::string& key, const std::string& value) { tags_[key] = value; }

std::optional<std::string> PushTags::tag(const std::string& key) {
  auto it = tags_.find(key);
  if (it == tags_.end()) return std::nullopt;
  return it->second;
}

void PushTags::resetStatics() { tags_.clear(); }
