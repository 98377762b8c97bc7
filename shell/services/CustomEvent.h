#pragma once
// An event of the general listener registry: its type and its arguments.
#include <map>
#include <string>

#include "engine/core/Value.h"

class CustomEvent {
 public:
  std::string type;
  std::map<std::string, engine::Value> arguments;
  CustomEvent() = default;
  explicit CustomEvent(std::string eventType) : type(std::move(eventType)) {}
  virtual ~CustomEvent() = default;
};

class CustomEvents : public CustomEvent {
 public:
  static inline const std::string event01 = "testevent";
  explicit CustomEvents(std::string eventType) : CustomEvent(std::move(eventType)) {}
};
