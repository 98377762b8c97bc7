/*
 * Lets a test read back the order of engine hooks: the overrides append "id.hook" to a journal
 * that all recorders share.
 */
#pragma once
// A component that writes each lifecycle hook it receives into a shared list.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace coretest {

// Being inline, the function and its static list are one for the whole program, so test files
// share a single journal.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  std::string id;
  explicit Recorder(std::string i = "r") : id(std::move(i)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  void note(const std::string& what) { journal().push_back(id + "." + what); }
};

}  // namespace coretest
