/*
 * Answers sign-in and sign-out requests from one process-wide state, in a later frame than the
 * request. Each request is logged and queued with its frame number; the system's per-frame pass
 * takes out the entries of earlier frames, updates the signed-in flag and raises the matching
 * event. The settings are read when an answer is delivered, not when it is asked for.
 */
#include "engine/platform/GameServicesSignIn.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::platform {

namespace {
enum class Answer { SignIn, SignOut };
struct Pending {
  Answer answer;
  int64_t frame;
};
struct State {
  GameServicesSignIn::Settings settings;
  bool signedIn = false;
  std::vector<std::string> calls;
  std::vector<Pending> pending;
};
State& state() {
  static State s;
  return s;
}
void queue(Answer a) {
  state().pending.push_back({a, Time::frameCount});
  if (Engine::exists()) Engine::current().system<GameServicesSignInSystem>();
}
}  // namespace

GameServicesSignIn::Settings& GameServicesSignIn::settings() { return state().settings; }
bool GameServicesSignIn::isSignedIn() { return state().signedIn; }
const std::vector<std::string>& GameServicesSignIn::calls() { return state().calls; }
std::size_t GameServicesSignIn::pending() { return state().pending.size(); }

void GameServicesSignIn::signIn(bool silent) {
  state().calls.push_back(silent ? "signIn silent" : "signIn");
  queue(Answer::SignIn);
}

void GameServicesSignIn::signOut() {
  state().calls.push_back("signOut");
  queue(Answer::SignOut);
}

void GameServicesSignIn::reset() {
  state() = State{};
  authenticationSucceeded.clear();
  signedOut.clear();
  authenticationFailed.clear();
}

void GameServicesSignInSystem::onFrame() {
  auto& s = state();
  // An entry queued in frame 10 is held during frame 10, since 10 < 10 is false, and is answered
  // in frame 11. The queue is replaced before any event is raised, so a handler that calls signIn
  // adds to the live queue and not to the list being walked.
  std::vector<Pending> due, later;
  for (auto& p : s.pending) (p.frame < Time::frameCount ? due : later).push_back(p);
  s.pending = std::move(later);
  for (const auto& p : due) {
    if (p.answer == Answer::SignOut) {
      if (!s.signedIn) continue;
      s.signedIn = false;
      GameServicesSignIn::signedOut.raise();
    } else if (s.signedIn || s.settings.playerSignsIn) {
      s.signedIn = true;
      GameServicesSignIn::authenticationSucceeded.raise(s.settings.account);
    } else {
      GameServicesSignIn::authenticationFailed.raise(s.settings.failureReason);
    }
  }
}

}  // namespace engine::platform
