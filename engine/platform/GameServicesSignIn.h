#pragma once
// The sign-in part of the game-services client: the sign-in state, a sign-in (interactive or silent), the
// sign-out, and the three answers as events (succeeded with the text the service reports, signed out,
// failed with its reason). Achievements, the leaderboard and saved games are not here.
//
// There is no game service on this platform: the stand-in answers each sign-in once, on the main thread
// in a later frame, with a failure, so the player stays signed out, unless its settings let the player
// in (tests, or a build that brings a working client). The state lasts for the run; the game keeps its
// own marker of a past sign-in across runs. Account texts are never logged.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/System.h"

namespace engine::platform {

class GameServicesSignIn {
 public:
  struct Settings {
    // A sign-in succeeds (else it fails with `failureReason`).
    bool playerSignsIn = false;
    // What a successful sign-in reports.
    std::string account = "player";
    std::string failureReason = "no game services on this platform";
  };
  static Settings& settings();

  static bool isSignedIn();
  // `silent`: no dialog; used for a player who signed in on an earlier run. Already signed in: answers
  // success again.
  static void signIn(bool silent);
  // Raises `signedOut` in a later frame when signed in; nothing when not.
  static void signOut();

  static inline Event<std::string> authenticationSucceeded;
  static inline Event<> signedOut;
  static inline Event<std::string> authenticationFailed;

  // What was asked, in order: "signIn", "signIn silent", "signOut".
  static const std::vector<std::string>& calls();
  static std::size_t pending();
  // Forgets the state, the calls and the handlers of the events.
  static void reset();
};

// Delivers the answers, in the input phase of a frame after they were asked for.
class GameServicesSignInSystem : public System {
 public:
  static constexpr Phase phase = Phase::Input;
  void onFrame() override;
};

}  // namespace engine::platform
