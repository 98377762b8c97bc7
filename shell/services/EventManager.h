#pragma once
// A general listener registry: objects sign up for an event type with a method name, and a dispatched event
// is sent to each of them by that name. The game itself announces through ListenerClass; this registry
// serves scenes that carry it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/services/CustomEvent.h"

namespace engine {
class GameObject;
}

struct EventListener {
  std::string name;  // the listener's instance number
  engine::Ref<engine::GameObject> listener;
  std::string function;
};

class EventManager : public engine::Component {
 public:
  static inline engine::Ref<EventManager> instance;
  static inline bool _created = false;

  bool allowSingleton = true;
  bool allowWarningOutputs = true;
  bool allowDebugOutputs = true;
  bool allowAutoCleanUp = true;

  bool addEventListener(const std::string& eventType, engine::GameObject* listener, const std::string& function);
  bool removeEventListener(const std::string& eventType, engine::GameObject* listener);
  bool removeAllEventListeners(engine::GameObject* listener);
  // Always false, as the registry has always answered.
  bool dispatchEvent(const CustomEvent& evt);
  bool checkForEvent(const std::string& eventType) const;
  bool checkForListener(const std::string& eventType, engine::GameObject* listener);
  bool recordEvent(const std::string& eventType);
  bool recordListener(const std::string& eventType, engine::GameObject* listener, const std::string& function);
  bool deleteEvent(const std::string& eventType);
  void Setup() {}

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void cleanUp();
  void warn(const std::string& text) const;
  std::map<std::string, std::vector<EventListener>> _listeners;
};
