/*
 * Each call goes straight to the push client, which holds the tags, so this class keeps no state.
 */
#include "social/services/PushTags.h"

#include "engine/platform/PushClient.h"

void PushTags::SendTag(const std::string& key, const std::string& value) {
  engine::platform::PushClient::sendTag(key, value);
}

std::optional<std::string> PushTags::tag(const std::string& key) { return engine::platform::PushClient::tag(key); }

void PushTags::resetStatics() { engine::platform::PushClient::clearTags(); }
