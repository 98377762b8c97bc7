/*
 * Builds two objects, a gem to be moved and a narrator that prints events with the engine's time.
 * The narrator's start sets off a call by name after one second, a three-tick routine and the
 * gem's tween, whose end calls back by name.
 */
#include "scenes/DemoScene.h"

#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"

namespace scenes {
namespace {

class DemoNarrator : public engine::Component {
 public:
  DemoNarrator() {
    // The delayed call and the tween's callback name methods by these strings, so a renamed string
    // must change in start too.
    expose("announce", &DemoNarrator::announce);
    expose("arrived", &DemoNarrator::arrived);
  }
  void start() override {
    say("the demo scene started");
    invoke("announce", 1.0f);
    startRoutine(ticker());
    if (engine::GameObject* gem = engine::GameObject::find("Gem"))
      engine::TweenEngine::move(gem, {3, 0, 0}, 1.5f)
          .setEase(engine::Ease::OutBounce)
          .setOnComplete(gameObject(), "arrived", std::string("Gem"));
  }

 private:
  void announce() { say("a delayed call by name arrived"); }
  void arrived(const std::string& what) {
    engine::Vector3 p = engine::GameObject::find(what)->transform()->position();
    say(what + " finished its tween at x=" + std::to_string(p.x));
  }
  engine::Routine ticker() {
    for (int i = 1; i <= 3; ++i) {
      // The wait comes before the message, so ticks fall about 2, 4 and 6 seconds after the start.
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
  engine::GameObject::create("Gem");
  auto* narrator = engine::GameObject::create("Narrator");
  narrator->addComponent<DemoNarrator>();
}

}  // namespace scenes
