#include "scenes/DemoScene.h"

#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace scenes {
namespace {

class DemoNarrator : public engine::Component {
 public:
  DemoNarrator() { expose("announce", &DemoNarrator::announce); }
  void start() override {
    say("the demo scene started");
    invoke("announce", 1.0f);
    startRoutine(ticker());
  }

 private:
  void announce() { say("a delayed call by name arrived"); }
  engine::Routine ticker() {
    for (int i = 1; i <= 3; ++i) {
      co_await engine::wait(2.0);
      say("routine tick " + std::to_string(i));
    }
  }
  static void say(const std::string& text) {
    std::cout << "[t=" << engine::Time::time << "s] " << text << "\n";
  }
};

}  // namespace

void buildDemoScene() {
  auto* narrator = engine::GameObject::create("Narrator");
  narrator->addComponent<DemoNarrator>();
}

}  // namespace scenes
