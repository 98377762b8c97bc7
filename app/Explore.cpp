/*
 * Plays the game from start-up with a bot that feeds it pointer and key input frame by frame, and
 * records the events so the run can be played again. The Explorer loop chooses or reads input,
 * pushes it, steps the game, then watches for answers and broken board rules, so an event carries
 * the number of the frame that follows it. Frame numbers go on counting when the game is quit and
 * started again, which keeps one script valid for the whole run. The entry points around it turn
 * settings or a replay file into such a run, print its counts and return an exit code.
 */
#include "app/Explore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>

#include "app/GameSession.h"
#include "app/Invariants.h"
#include "app/Replay.h"
#include "app/StartRun.h"
#include "app/SwapBot.h"
#include "board/PieceTracker.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/input/Collider2D.h"
#include "engine/input/ColliderPointer.h"
#include "engine/input/Input.h"
#include "engine/input/UIPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycast.h"
#include "shell/services/BackButton.h"

namespace app {

// ---- the replay file ----

namespace {
const char* kindWord(ExploreEvent::Kind k) {
  switch (k) {
    case ExploreEvent::Kind::Down: return "down";
    case ExploreEvent::Kind::Move: return "move";
    case ExploreEvent::Kind::Up: return "up";
    case ExploreEvent::Kind::Back: return "back";
  }
  return "";
}
// Points are kept to a thousandth of a pixel, so the file holds exactly what was pushed.
float rounded(float v) { return std::round(v * 1000.0f) / 1000.0f; }
}  // namespace

std::string ExploreReplay::text() const {
  std::ostringstream out;
  out << "match3-explore 1\n";
  if (!note.empty()) out << "# " << note << "\n";
  out << "seed " << seed << "\nseconds " << seconds << "\nolder " << (older ? 1 : 0) << "\n";
  char line[96];
  for (const ExploreEvent& e : events) {
    if (e.kind == ExploreEvent::Kind::Back)
      std::snprintf(line, sizeof line, "back %ld\n", e.frame);
    else
      std::snprintf(line, sizeof line, "%s %ld %.3f %.3f\n", kindWord(e.kind), e.frame, e.x, e.y);
    out << line;
  }
  return out.str();
}

// Settings may stand anywhere among the events, and a missing one keeps the struct's default. The
// lambda judges one line by its key and the words after it.
std::optional<ExploreReplay> ExploreReplay::parse(const std::string& text, std::string& error) {
  ExploreReplay r;
  // Starts below zero so an event at frame 0 passes. Equal frames are allowed: 5, 5, 9 is good, 9,
  // 5 is not.
  long last = -1;
  const auto line = [&](const std::string& key, std::istringstream& words) {
    if (key == "seed") return static_cast<bool>(words >> r.seed);
    if (key == "seconds") return static_cast<bool>(words >> r.seconds) && r.seconds >= 0;
    if (key == "older") {
      int on = 0;
      const bool ok = static_cast<bool>(words >> on) && (on == 0 || on == 1);
      r.older = on == 1;
      return ok;
    }
    // An unknown key falls through with ok still false, so the lambda refuses the line.
    ExploreEvent e;
    bool ok = false;
    if (key == "down" || key == "move" || key == "up") {
      e.kind = key == "down" ? ExploreEvent::Kind::Down : key == "move" ? ExploreEvent::Kind::Move : ExploreEvent::Kind::Up;
      ok = static_cast<bool>(words >> e.frame >> e.x >> e.y);
    } else if (key == "back") {
      e.kind = ExploreEvent::Kind::Back;
      ok = static_cast<bool>(words >> e.frame);
    }
    // In the order they were pushed.
    ok = ok && e.frame >= last;
    last = e.frame;
    r.events.push_back(e);
    return ok;
  };
  if (!readReplayText(text, "match3-explore 1", "a match3 explorer replay", r.note, line, error)) return std::nullopt;
  return r;
}

bool ExploreReplay::save(const std::filesystem::path& file) const {
  // Binary keeps the line ends as "\n" on every platform, which isReplay's exact match of the
  // first line depends on.
  std::ofstream out(file, std::ios::binary);
  out << text();
  return static_cast<bool>(out);
}

namespace {

using engine::GameObject;
using engine::Vector2;

// A place the player can press now: a UI control or a world collider, the top-most at its centre.
struct Target {
  std::string key;  // scene and object path
  // In screen pixels, ready to be pushed as a pointer position.
  Vector2 at;
  // Not owned, and read before the next frame can change the scene.
  GameObject* object = nullptr;
};

// Climbs from the object to its root, putting each parent's name in front, as in
// "Canvas/Panel/Play".
std::string pathOf(const GameObject* g) {
  std::string path = g->name;
  for (engine::Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

bool onScreen(Vector2 p) {
  // The far edges are outside: on a screen 720 wide, x 719.9 is on it and 720 is not.
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width) &&
         p.y < static_cast<float>(engine::Screen::height);
}

// What a press at the point reaches: the UI's press handler there, else the world's top-most collider.
bool pressReaches(Vector2 at) {
  // A UI element at the point settles the answer even when it has no handler; the collider behind
  // it is not asked.
  if (GameObject* hit = engine::UIRaycast::hit(at)) return engine::UIPointer::handlerAbove(hit, false) != nullptr;
  return engine::ColliderPointer::hitAt(at) != nullptr;
}

// Tests the centre of each candidate with the hit tests pressReaches uses, so covered controls
// drop out. The scene name serves as the prefix of the keys and filters nothing.
std::vector<Target> pressableTargets(const std::string& scene) {
  std::vector<Target> out;
  for (engine::Selectable* s : GameObject::findObjectsOfType<engine::Selectable>()) {
    if (!s->isInteractable()) continue;
    auto* rect = s->gameObject()->getComponent<engine::UIRect>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    Vector2 lo, hi;
    rect->canvasRect(lo, hi);
    const Vector2 at = canvas->canvasToScreen((lo + hi) * 0.5f);
    if (!onScreen(at)) continue;
    GameObject* hit = engine::UIRaycast::hit(at);
    // The hit may be a child such as a label, so the handler found above it is compared, not the
    // hit object itself.
    if (!hit || engine::UIPointer::handlerAbove(hit, false) != s) continue;
    out.push_back({scene + ":" + pathOf(s->gameObject()), at, s->gameObject()});
  }
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera no world point can be placed on the screen, but the UI targets found so
  // far still count.
  if (!cam) return out;
  for (engine::Collider2D* c : GameObject::findObjectsOfType<engine::Collider2D>()) {
    if (!c->takesPart() || c->isTrigger) continue;
    const engine::Vector3 scale = c->transform()->lossyScale();
    // The offset is in the collider's own units, so it is scaled first: offset x 0.5 on an object
    // at x 3 with scale 2 gives world x 4.
    const engine::Vector3 world = c->transform()->position() + engine::Vector3{c->offset.x * scale.x, c->offset.y * scale.y, 0};
    const Vector2 at = cam->worldToScreenPoint(world).xy();
    if (!onScreen(at) || engine::UIRaycast::hit(at) || engine::ColliderPointer::hitAt(at) != c->gameObject()) continue;
    out.push_back({scene + ":" + pathOf(c->gameObject()), at, c->gameObject()});
  }
  return out;
}

// The board's cells where a drag starts and ends, by cell.
std::optional<Vector2> cellOnScreen(std::array<int, 2> cell) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  for (PieceTracker* t : GameObject::findObjectsOfType<PieceTracker>())
    if (t->arrayRef == cell) {
      const Vector2 at = cam->worldToScreenPoint(t->transform()->position()).xy();
      // The piece must itself be what a touch finds there; under UI or another collider the drag
      // would start on something else.
      if (onScreen(at) && engine::ColliderPointer::hitAt(at) == t->gameObject() && !engine::UIRaycast::hit(at)) return at;
    }
  return std::nullopt;
}

// Drives one run. act() or playScripted() supplies events, push() sends and records them, and
// watch() compares the game with what it saw a frame earlier. Time is counted in frames_, so the
// random draws and the time limits do not depend on the machine's speed.
class Explorer {
 public:
  // The XOR gives this generator another seed than the swap bot, which takes the plain one. An
  // empty data path means a fresh folder that the destructor removes.
  explicit Explorer(const ExploreSettings& s)
      : s_(s),
        rng_(s.seed ^ 0xe8b10e5e8b10e5ull),
        swaps_(BotKind::Random, s.seed),
        data_(s.data.empty() ? GameSession::makeDataFolder() : std::filesystem::path(s.data)) {
    r_.replay.seed = s.seed;
    r_.replay.seconds = s.seconds;
    r_.replay.older = s.older;
    if (s.script) script_ = &s.script->events;
  }
  // The game was given this folder, so it is closed before the folder is deleted. The error code
  // keeps a failed removal from throwing.
  ~Explorer() {
    run_.reset();
    std::error_code ec;
    if (s_.data.empty()) std::filesystem::remove_all(data_, ec);
  }
  // A copy would delete the same data folder a second time.
  Explorer(const Explorer&) = delete;
  Explorer& operator=(const Explorer&) = delete;

  // Ends at the time bound, at the first breach unless keepGoing is set, or as soon as stopped_
  // holds a reason.
  ExploreResult play() {
    start();
    const long end = static_cast<long>(std::llround(s_.seconds / GameSession::kStep));
    while (frames_ < end && (s_.keepGoing || r_.breaches.empty()) && stopped_.empty()) {
      if (engine::Application::quitRequested()) {
        // The player left through the exit question and opens the game again, on the same data.
        ++r_.restarts;
        start();
      }
      // Input goes in before frame() so that this frame reads it; a replay repeats the same order
      // and so meets the same frames.
      if (script_) playScripted();
      else act();
      run_->frame();
      ++frames_;
      watch();
    }
    r_.frames = frames_;
    // A broken invariant that ended the run arrives here too, so it stands among the breaches as
    // well as the violations.
    if (!stopped_.empty()) r_.breaches.push_back(stopped_);
    return r_;
  }

 private:
  double now() const { return static_cast<double>(frames_) * GameSession::kStep; }
  // At least one frame, so that a very short time never becomes no wait.
  long framesOf(double seconds) const { return std::max(1L, std::lround(seconds / GameSession::kStep)); }
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  bool chance(double p) { return uniform(0, 1) < p; }

  // The old game is destroyed before the next is made. Steps still pending belonged to the old one
  // and are dropped, visits_ at -1 lets watch() take the first scene as a change, and the bot
  // waits a second before it acts.
  void start() {
    run_.reset();
    run_ = std::make_unique<StartRun>(s_.seed, s_.prepare, data_.string(), s_.older, false);
    visits_ = -1;
    pending_.clear();
    nextAction_ = frames_ + framesOf(1);
    resetWatch();
  }

  // ---- input ----

  void push(ExploreEvent e) {
    // Overwrites whatever frame the event came with, so the record tells when it was really
    // pushed. The point is rounded before use, not just before saving, so the live run and its
    // replay press the same spot.
    e.frame = frames_;
    e.x = rounded(e.x);
    e.y = rounded(e.y);
    const Vector2 at{e.x, e.y};
    switch (e.kind) {
      case ExploreEvent::Kind::Down:
        // Asked while the screen is still as the bot saw it, before the press takes effect.
        if (pressReaches(at)) answered();
        engine::Input::pushPointerDown(at);
        break;
      case ExploreEvent::Kind::Move: engine::Input::pushPointerMove(at); break;
      case ExploreEvent::Kind::Up: engine::Input::pushPointerUp(at); break;
      case ExploreEvent::Kind::Back: engine::Input::pushKey(engine::KeyCode::Escape); break;
    }
    r_.replay.events.push_back(e);
    noteAction(e);
  }

  // next_ goes only forward, so a restarted game continues the script where the old one left it.
  // When the events run out, the game goes on without input until the time bound.
  void playScripted() {
    while (next_ < script_->size() && (*script_)[next_].frame <= frames_) push((*script_)[next_++]);
  }

  // The events of one action, each a number of frames after the one before.
  struct Step {
    // Counted from the step before it, or from the current frame for the first.
    long after = 0;
    ExploreEvent event;
  };
  // Turns relative waits into due frames. A double tap queued at frame 100 with waits 0, 1, 3, 1
  // is due at 100, 101, 104 and 105.
  void queue(std::vector<Step> steps) {
    long at = frames_;
    for (Step& s : steps) {
      at += s.after;
      pending_.push_back({at, s.event});
    }
  }

  // Chooses nothing new while steps are pending, so a press gets its release before the next
  // action is picked.
  void act() {
    while (!pending_.empty() && pending_.front().first <= frames_) {
      push(pending_.front().second);
      pending_.erase(pending_.begin());
    }
    if (!pending_.empty() || frames_ < nextAction_) return;
    choose();
    // The pause of 0.15 to 1.2 seconds runs from the last queued step, so a long hold does not use
    // it up.
    nextAction_ = (pending_.empty() ? frames_ : pending_.back().first) + framesOf(uniform(0.15, 1.2));
  }

  // Frame 0 is a filler that push() replaces.
  static ExploreEvent at(ExploreEvent::Kind k, Vector2 p) { return {0, k, p.x, p.y}; }

  void tap(Vector2 p) {
    ++r_.actions["tap"];
    queue({{0, at(ExploreEvent::Kind::Down, p)}, {1, at(ExploreEvent::Kind::Up, p)}});
  }
  void doubleTap(Vector2 p) {
    ++r_.actions["double tap"];
    queue({{0, at(ExploreEvent::Kind::Down, p)}, {1, at(ExploreEvent::Kind::Up, p)},
           {3, at(ExploreEvent::Kind::Down, p)}, {1, at(ExploreEvent::Kind::Up, p)}});
  }
  void hold(Vector2 p) {
    ++r_.actions["hold"];
    queue({{0, at(ExploreEvent::Kind::Down, p)}, {framesOf(uniform(0.6, 1.6)), at(ExploreEvent::Kind::Up, p)}});
  }
  void drag(Vector2 from, Vector2 to, const char* what) {
    ++r_.actions[what];
    std::vector<Step> steps{{0, at(ExploreEvent::Kind::Down, from)}};
    const int n = 6;
    // Six equal moves, the last one on the target: from x 100 to 160 they land on 110, 120 and so
    // on to 160, where the release follows.
    for (int i = 1; i <= n; ++i) steps.push_back({1, at(ExploreEvent::Kind::Move, from + (to - from) * (static_cast<float>(i) / n))});
    steps.push_back({1, at(ExploreEvent::Kind::Up, to)});
    queue(std::move(steps));
  }
  void back() {
    ++r_.actions["back key"];
    queue({{0, {0, ExploreEvent::Kind::Back, 0, 0}}});
  }

  // One action: a legal swap on a level that waits for one, else the back key now and then, a drag now and
  // then, else a press on something the player can press, the ones pressed least the likeliest.
  void choose() {
    // swapDrag() queues nothing when it returns false, so the choice goes on with the other
    // actions.
    if (playable() && chance(0.6) && swapDrag()) return;
    if (chance(0.08)) return back();
    const std::vector<Target> targets = pressableTargets(run_->scene());
    // Counted at each look, pressed or not; run() compares this with the pressed counts to name
    // what was never tried.
    for (const Target& t : targets) ++r_.seen[t.key];
    // With nothing to press, a tap or a drag at a random point keeps the input coming.
    if (chance(0.08) || targets.empty()) {
      const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
      const Vector2 from{static_cast<float>(uniform(0.1, 0.9)) * w, static_cast<float>(uniform(0.2, 0.8)) * h};
      if (targets.empty() && chance(0.5)) return tap(from);
      const Vector2 to = from + Vector2{static_cast<float>(uniform(-0.2, 0.2)) * w, static_cast<float>(uniform(-0.3, 0.3)) * h};
      return drag(from, to, "drag");
    }
    std::vector<double> weights;
    for (const Target& t : targets) {
      const auto pressed = r_.pressed.find(t.key);
      // A target not yet pressed weighs 1 and one pressed three times 0.25, so the new one is four
      // times as likely.
      weights.push_back(1.0 / (1.0 + (pressed == r_.pressed.end() ? 0 : pressed->second)));
    }
    // targets cannot be empty here, since that case returned above; an empty list of weights would
    // still yield index 0.
    const Target& t = targets[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_)];
    ++r_.pressed[t.key];
    engine::log::debug("explore: frame " + std::to_string(frames_) + " presses " + t.key);
    const double how = uniform(0, 1);
    // One press in ten is a double tap, one in ten a hold, the rest single taps.
    if (how < 0.1) return doubleTap(t.at);
    if (how < 0.2) return hold(t.at);
    tap(t.at);
  }

  // Gives up when there is no board, no legal swap, or an end of the swap that a touch could not
  // reach on the screen.
  bool swapDrag() {
    GameManager* gm = GameSession::boardInPlay();
    if (!gm) return false;
    const std::optional<Swap> swap = swaps_.choose(*gm);
    if (!swap) return false;
    const auto from = cellOnScreen(swap->from), to = cellOnScreen(swap->to);
    if (!from || !to) return false;
    drag(*from, *to, "swap drag");
    // Keeps the frame of the first unanswered swap; if later drags moved it on, the bound would
    // never run out.
    if (!swapAsked_) swapAsked_ = frames_;
    return true;
  }

  // ---- the liveness check ----

  void answered() { lastAnswer_ = frames_; }
  void noteAction(const ExploreEvent& e) {
    // Moves and releases belong to a press already counted.
    if (e.kind == ExploreEvent::Kind::Move || e.kind == ExploreEvent::Kind::Up) return;
    // Holds the earliest action not older than the last answer. With actions at 100 and 150 and
    // the last answer at 90 it stays 100; an answer at 120 makes it 150.
    if (!actedSince_ || *actedSince_ < lastAnswer_) actedSince_ = frames_;
    // The key is held against a popup only after the popup has been on top for the time in which
    // back presses are ignored. Further presses keep the first frame, so they do not extend the
    // wait.
    if (e.kind == ExploreEvent::Kind::Back && top_ && frames_ - topSince_ >= framesOf(BackButton::kIgnoreSeconds) &&
        BackButton::Instance() && BackButton::Instance()->SetBackClick() && !backAt_)
      backAt_ = frames_;
  }
  // Starts the time limits afresh, so a stall that goes on after a breach is reported again only
  // after another full bound. Clearing top_ makes watch() treat a popup still open as newly come.
  void resetWatch() {
    lastAnswer_ = frames_;
    actedSince_.reset();
    top_ = nullptr;
    topSince_ = frames_;
    backAt_.reset();
    closeTapped_ = false;
    swapAsked_.reset();
    checks_.reset();
  }

  std::string onTop() const {
    std::string s = "scene \"" + run_->scene() + "\"";
    if (GameObject* top = BackButton::CurrentPopup()) s += ", popup \"" + pathOf(top) + "\" on top";
    return s;
  }
  void breach(const std::string& what) {
    // Built before the reset below, with the time and the top popup as they are at the breach.
    const std::string line = what + " (at " + std::to_string(static_cast<int>(now())) + " s, " + onTop() + ")";
    if (s_.keepGoing) r_.breaches.push_back(line);
    else stopped_ = line;
    resetWatch();
  }

  // The board in play, at rest, with nothing over it and its goals still open: it must take a swap.
  bool playable() const {
    if (run_->scene() != "InGame" || BackButton::CurrentPopup()) return false;
    WinningConditions* goals = WinningConditions::inPlay();
    GameManager* gm = GameSession::boardInPlay();
    if (!gm || !goals || !gm->boardCheckStarted || GameManager::gamePaused || !goals->CanMakeMove()) return false;
    // A level that is ending or has its result owes no answer to a swap.
    if (WinningConditions::levelEnding.get() || WinningConditions::lastResult != WinningConditions::Result::None)
      return false;
    // An armed booster turns the next touch into its use; the level's help takes only its own swap.
    if (const std::string& armed = Extrapack_btns::selectedPowerIs; !armed.empty() && armed != "None") return false;
    return !GameSession::helpShowing() && GameSession::boardAtRest();
  }

  // Changes are taken in before the limits are judged, so an answer arriving in the last allowed
  // frame still counts.
  void watch() {
    // Scene changes.
    if (run_->visits() != visits_) {
      visits_ = run_->visits();
      ++r_.screens[run_->scene()];
      engine::log::debug("explore: frame " + std::to_string(frames_) + " scene " + run_->scene());
      answered();
      backAt_.reset();
      swapAsked_.reset();
      checks_.reset();
      top_ = nullptr;
    }
    // The popup on top.
    GameObject* top = BackButton::CurrentPopup();
    if (top != top_.get()) {
      top_ = top;
      topSince_ = frames_;
      backAt_.reset();
      closeTapped_ = false;
      if (top) ++r_.screens["popup " + pathOf(top)];
      engine::log::debug("explore: frame " + std::to_string(frames_) + " on top " + (top ? pathOf(top) : "nothing"));
      answered();
    }
    // The level's moves.
    if (GameManager::moves != moves_) {
      // Only a rise is a move taken; a fall, as when a level starts again from 0, just updates the
      // stored count.
      if (GameManager::moves > moves_) ++r_.swaps;
      moves_ = GameManager::moves;
      swapAsked_.reset();
      answered();
    }
    checkLevel();
    const long bound = framesOf(s_.answerBound);
    if (actedSince_ && *actedSince_ >= lastAnswer_ && frames_ - *actedSince_ > bound) {
      breach("no press reached a handler and nothing changed for " + std::to_string(static_cast<int>(s_.answerBound)) +
             " s after an action");
      return;
    }
    if (top && backAt_) {
      // Escape went unanswered for a while: the close button, as a player tries next.
      if (!closeTapped_ && frames_ - *backAt_ > bound / 2 && !script_) {
        // Tried once for each popup, halfway through the bound: with 10 seconds, the tap comes
        // after 5 and the breach after 10. A replay skips this because the recorded tap is already
        // in its script.
        closeTapped_ = true;
        if (auto close = closeButton(top)) tap(*close);
      }
      if (frames_ - *backAt_ > bound) return breach("the popup on top closed neither with the back key nor its close");
    }
    // The swap limit measures unbroken readiness: as soon as the board moves, pauses or is
    // covered, the wait is forgotten.
    if (!playable()) {
      swapAsked_.reset();
    } else if (swapAsked_ && frames_ - *swapAsked_ > bound) {
      breach("the level at rest took none of the legal swaps dragged on it");
    }
  }

  // A button under the popup whose name says it closes it.
  static std::optional<Vector2> closeButton(GameObject* popup) {
    // The keys are not used here, so the scene name is left empty.
    for (const Target& t : pressableTargets("")) {
      std::string name = t.object->name;
      // The unsigned char parameter matters: tolower is undefined for negative char values, which
      // bytes outside ASCII can be.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name.find("close") == std::string::npos) continue;
      // Climbs from the button to the root, so a close button that belongs to something other than
      // this popup is passed over.
      for (engine::Transform* p = t.object->transform(); p; p = p->parent())
        if (p->gameObject() == popup) return t.at;
    }
    return std::nullopt;
  }

  // The board's invariants: the counters every frame, the board and its visuals once at rest.
  void checkLevel() {
    GameManager* gm = run_->scene() == "InGame" ? GameSession::boardInPlay() : nullptr;
    if (!gm || !gm->boardCheckStarted) return;
    // Once the level has its result, a retry starts the counters again before the scene comes back.
    if (WinningConditions::lastResult != WinningConditions::Result::None) return checks_.reset();
    // A level back at its start values is a new game (a retry from a page that recorded no result).
    if (GameManager::moves == 0 && GameManager::scoreToShow == 0) checks_.reset();
    // One checker is kept from frame to frame through a level; a scene change, a result, a fresh
    // start or a reported fault drops it, and the next check makes a new one.
    if (!checks_) checks_.emplace();
    std::vector<std::string> faults = checks_->checkCounters();
    // The board is looked at as autoplay looks at it: at rest, with no booster on its way.
    const std::string& armed = Extrapack_btns::selectedPowerIs;
    const bool boosterBusy = PieceTracker::reserved() || (!armed.empty() && armed != "None");
    // The whole board is examined only on every 25th frame, and only if it happens to be at rest
    // then; the counters above are checked each time.
    if (GameSession::boardAtRest() && !boosterBusy && frames_ % 25 == 0) {
      for (auto& f : Invariants::checkBoard(*gm)) faults.push_back(f);
      for (auto& f : Invariants::checkVisuals(*gm)) faults.push_back(f);
    }
    if (faults.empty()) return;
    r_.violations.push_back("level " + std::to_string(TeskLevelParserXML::currentLevel) + " at " +
                            std::to_string(static_cast<int>(now())) + " s: " + joined(faults));
    if (!s_.keepGoing) stopped_ = "invariant broken: " + r_.violations.back();
    // Starts over with a new checker, so one fault is not carried into the following frames.
    checks_.reset();
  }

  // A reference, so the settings must outlive the Explorer; Explore::play holds a copy for that.
  const ExploreSettings& s_;
  std::mt19937_64 rng_;
  SwapBot swaps_;
  std::filesystem::path data_;
  std::unique_ptr<StartRun> run_;
  // Null when the bot chooses for itself; otherwise it points into the caller's replay.
  const std::vector<ExploreEvent>* script_ = nullptr;
  size_t next_ = 0;
  // Counts the whole run and is not reset by a restart.
  long frames_ = 0;
  long nextAction_ = 0;
  // Due frame and event, taken from the front in the order they were queued.
  std::vector<std::pair<long, ExploreEvent>> pending_;
  int visits_ = -1;
  int moves_ = 0;
  long lastAnswer_ = 0;
  std::optional<long> actedSince_;
  engine::Ref<GameObject> top_;
  long topSince_ = 0;
  std::optional<long> backAt_;
  bool closeTapped_ = false;
  std::optional<long> swapAsked_;
  std::optional<Invariants> checks_;
  // Empty while the run may go on; any text ends the loop in play().
  std::string stopped_;
  ExploreResult r_;
};

void printCounts(const char* what, const std::map<std::string, int>& counts, std::ostream& out) {
  for (const auto& [key, n] : counts) out << what << " " << n << " " << key << "\n";
}

}  // namespace

ExploreResult Explore::play(const ExploreSettings& settings) {
  // A copy, because a script's seed, length and generation replace those given, and because the
  // Explorer refers to it throughout the run.
  ExploreSettings s = settings;
  if (s.script) {
    s.seed = s.script->seed;
    s.seconds = s.script->seconds;
    s.older = s.script->older;
  }
  return Explorer(s).play();
}

int Explore::run(const ExploreSettings& s, std::ostream& out, std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  out << "explore: seed " << s.seed << ", " << s.seconds << " simulated seconds, "
      << (s.older ? "older" : "newer") << " screens" << (s.script ? ", replayed" : "") << "\n";
  // Cleared before playing, so the list printed below covers this run alone.
  engine::clearNotBuiltReached();
  ExploreResult r = play(s);
  printCounts("screen", r.screens, out);
  printCounts("pressed", r.pressed, out);
  for (const auto& [key, n] : r.seen)
    if (!r.pressed.count(key)) out << "never pressed " << key << "\n";
  out << "actions:";
  for (const auto& [kind, n] : r.actions) out << " " << kind << " " << n << ",";
  out << " restarts " << r.restarts << ", swaps taken " << r.swaps << "\n";
  const std::vector<std::string> unbuilt = engine::notBuiltReached();
  out << "not built yet, reached:" << (unbuilt.empty() ? " none" : "");
  for (const std::string& name : unbuilt) out << " " << name;
  out << "\n";
  for (const std::string& b : r.breaches) err << "match3: liveness breach: " << b << "\n";
  for (const std::string& v : r.violations) err << "match3: invariant broken: " << v << "\n";
  out << "breaches: " << r.breaches.size() << ", violations: " << r.violations.size() << "\n";
  // A replayed run writes no file, so the script it came from stays as it was.
  if (!s.script) {
    // The first breach becomes the note, or the first violation when there was no breach; replay()
    // prints it before playing.
    if (!r.breaches.empty()) r.replay.note = r.breaches.front();
    else if (!r.violations.empty()) r.replay.note = r.violations.front();
    // Named by the seed alone, so a later run with the same seed and folder replaces the file.
    const auto file = s.replayFolder / ("match3-explore-" + std::to_string(s.seed) + ".txt");
    if (r.replay.save(file)) out << "replay: " << file.string() << " (match3 --replay " << file.string() << ")\n";
    else err << "match3: could not write the replay " << file.string() << "\n";
  }
  // Elapsed time by a steady clock, not processor time.
  const double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  out << "explore: " << r.frames << " frames, " << static_cast<double>(r.frames) * GameSession::kStep
      << " simulated seconds in " << cpu << " s\n";
  return r.breaches.empty() && r.violations.empty() ? 0 : 1;
}

// A file that cannot be opened or is empty gives no first line and so counts as no replay.
bool Explore::isReplay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string first;
  return std::getline(in, first) && first == "match3-explore 1";
}

// Returns 2 for text that cannot be parsed, apart from run()'s 1 for a breach or violation.
int Explore::replay(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  std::string error;
  auto script = ExploreReplay::parse(all.str(), error);
  if (!script) {
    err << "match3: " << error << "\n";
    return 2;
  }
  if (!script->note.empty()) out << "replay of: " << script->note << "\n";
  ExploreSettings s;
  // Points into the local script, which lives until run() has returned.
  s.script = &*script;
  // play() takes these from the script as well, but run() prints them before it calls play().
  s.seed = script->seed;
  s.seconds = script->seconds;
  s.older = script->older;
  // Goes on past a breach, so the script is played for its full length and later faults are
  // reported too.
  s.keepGoing = true;
  return run(s, out, err);
}

}  // namespace app
