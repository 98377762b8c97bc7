/*
 * Runs the tutorial as a script: a table of numbered steps says which message, lifted pieces,
 * arrow and frame belong to a number, and the methods carry a row out on the live board. A press
 * schedules two delayed calls on the shared host, callnewmessage to show and okBtnClickEvent to
 * advance, and their order decides which step appears. Showing first undoes the last step in
 * prologue, then brings the message, lifts pieces, and sets the arrow and frame by them. The step
 * number and the list of lifted pieces live in NewUserHelp, shared between these calls.
 */
#include "tutorial/ButtonsHandler.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "level_map/TargetBoard.h"
#include "tutorial/NewUserHelp.h"

using engine::GameObject;
using engine::TweenEngine;
using engine::Vector3;

namespace {

struct Cell {
  int x, y;
};

// Where a panel, box, arrow or button goes: in the layout space (world), or local to its parent; keepZ keeps
// the object's own depth.
struct Place {
  enum Kind : unsigned char { None, World, Local } kind = None;
  Vector3 at{};
  bool keepZ = false;
};
constexpr Place world(float x, float y, float z) { return {Place::World, {x, y, z}, false}; }
constexpr Place worldXY(float x, float y) { return {Place::World, {x, y, 0}, true}; }
constexpr Place local(float x, float y, float z) { return {Place::Local, {x, y, z}, false}; }
constexpr Place localXY(float x, float y) { return {Place::Local, {x, y, 0}, true}; }

// The frame's depth at step 0: it stands with the arrow.
constexpr float kStepZeroFrameZ = ButtonsHandler::kArrowZ;
constexpr float kScaleIn = 2.5f;
constexpr float kArrowScale = 0.8f;
constexpr float kShrinkTime = 0.4f;

// Picks the list that Step::index points into: Panel uses messageObject, Box uses message_Go.
enum class Shows : unsigned char { Nothing, Panel, Box };
// What a step does once it is shown. Continue adds nothing, KeepOk brings the OK button in but
// keeps the number so that a press advances, Final brings it in and clears the number so that the
// next press closes the tutorial, and Close puts the messages and backdrop away at once.
enum class Then : unsigned char { Continue, Final, Close, KeepOk };

// Steps that end their sequence at once when pressed: the backdrop goes and the step becomes none.
constexpr std::array<int, 8> kEndOnPress = {1, 7, 11, 17, 19, 21, 23, 25};

}  // namespace

struct ButtonsHandler::Step {
  int number = 0;
  Shows shows = Shows::Nothing;
  int index = 0;
  // Order matters: `further` and the arrow refer to these cells by position.
  std::vector<Cell> lifted;
  // Entries of `lifted` brought further forward; two make a pair.
  std::vector<int> further;
  bool arrow = false;
  int arrowPicture = -1;  // -1 keeps the picture
  char loopAxis = 0;      // 0: no loop
  float loopDistance = 0;
  bool frame = false;
  // Degrees about z. Just 90 makes frameLifted swap the frame's width and height, so another angle
  // would need code there.
  float frameRotation = 0;
  Then then = Then::Continue;
  // A Place left at None makes place() leave the object where it stands.
  Place panelAt, arrowAt, frameAt, okAt;
};

namespace {

using Step = ButtonsHandler::Step;

Step mk(int number, Shows shows = Shows::Nothing, int index = 0, std::vector<Cell> lifted = {}, std::vector<int> further = {},
        bool arrow = false, int arrowPicture = -1, char loopAxis = 0, float loopDistance = 0, bool frame = false,
        float frameRotation = 0) {
  Step s;
  s.number = number;
  s.shows = shows;
  s.index = index;
  s.lifted = std::move(lifted);
  s.further = std::move(further);
  s.arrow = arrow;
  s.arrowPicture = arrowPicture;
  s.loopAxis = loopAxis;
  s.loopDistance = loopDistance;
  s.frame = frame;
  s.frameRotation = frameRotation;
  return s;
}

// The step table: the script has no other steps.
const std::vector<Step>& steps() {
  // Built once, on first use, and not changed afterwards, which is why the pointers handed out by
  // stepOf stay valid.
  static const std::vector<Step> table = [] {
    std::vector<Step> t;
    auto add = [&](Step s) { t.push_back(std::move(s)); };
    Step s0 = mk(0, Shows::Panel, 1, {{2, 2}, {3, 2}, {3, 3}, {3, 4}}, {0, 1, 2, 3}, true, -1, 'x', 3.5f, true, 0);
    s0.arrowAt = worldXY(-2.3f, -3.8f);
    s0.frameAt = world(-1.17f, -2.34f, kStepZeroFrameZ);
    add(s0);
    Step s1 = mk(1, Shows::Panel, 1, {}, {}, true);
    s1.arrowAt = worldXY(-2.907794f, -3.654594f);
    add(s1);
    // The pair {3, 2} names entries 3 and 2, cells (3,2) and (3,3); the first of them is where the
    // arrow starts.
    Step s7 = mk(7, Shows::Panel, 6, {{3, 5}, {3, 4}, {3, 3}, {3, 2}, {4, 3}, {5, 3}}, {3, 2}, true, 0, 'y', 3.5f, true, 90);
    s7.panelAt = local(0, 8.22f, 0);
    s7.arrowAt = worldXY(-1.2f, -9);
    s7.frameAt = world(-2.48f, -8.64f, ButtonsHandler::kFrameZ);
    add(s7);
    Step s12 = mk(12, Shows::Panel, 9, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {3, 3}}, {5, 2}, true, 0, 'y', 3.5f, true, 90);
    s12.panelAt = localXY(0, 7.27f);
    s12.arrowAt = worldXY(-1.07f, -8.38f);
    s12.frameAt = world(-2.44f, -7.15f, ButtonsHandler::kFrameZ);
    add(s12);
    Step s13 = mk(13, Shows::Panel, 11, {{3, 2}, {2, 2}}, {}, true, 3, 'x', -3.5f, true, 0);
    s13.panelAt = localXY(0, 7);
    s13.arrowAt = worldXY(0.8f, -6.1f);
    s13.frameAt = world(-5, -4.8f, ButtonsHandler::kFrameZ);
    add(s13);
    // Shows nothing and continues: showStep reads that combination as the pause before Level3help.
    add(mk(14));
    Step s16 = mk(16, Shows::Panel, 14, {{3, 4}});
    s16.then = Then::Final;
    s16.panelAt = localXY(0, 3);
    s16.okAt = local(-43.4f, -11.3f, -4);
    add(s16);
    Step s17 = mk(17, Shows::Panel, 17);
    s17.then = Then::Final;
    s17.okAt = world(6.4f, 1.1f, -8);
    add(s17);
    // Steps 18, 19 and 20 show panels 18, 15 and 16 and share one button place; what they lift
    // comes from special cases in lift, not from cells here.
    for (int n : {18, 19, 20}) {
      Step s = mk(n, Shows::Panel, n == 18 ? 18 : n == 19 ? 15 : 16);
      s.then = Then::Final;
      s.okAt = world(0.354f, 2.36f, -8);
      add(s);
    }
    Step s26 = mk(26, Shows::Box, 0);
    s26.then = Then::KeepOk;
    s26.panelAt = local(-42, 0, 0);
    s26.okAt = local(-38, -4, -1);
    add(s26);
    const std::array<int, 4> columnBoxes = {1, 10, 11, 2};
    const std::array<std::vector<Cell>, 4> columnCells = {
        std::vector<Cell>{{1, 4}, {1, 5}, {1, 6}, {1, 3}}, std::vector<Cell>{{2, 4}, {2, 5}, {2, 6}, {2, 3}},
        std::vector<Cell>{{4, 4}, {4, 5}, {4, 6}, {4, 3}}, std::vector<Cell>{{4, 3}, {3, 3}, {2, 3}, {1, 3}}};
    const std::array<Place, 4> columnArrows = {local(-46.5f, 3.9f, 0), local(-44, 3.9f, 0), local(-40, 3.9f, 0),
                                               local(-39.2f, -3.64f, 0)};
    const std::array<Place, 4> columnFrames = {world(-7.5f, 0.2f, ButtonsHandler::kFrameZ), world(-5, 0.2f, ButtonsHandler::kFrameZ),
                                               world(0, 0.2f, ButtonsHandler::kFrameZ), world(-2.75f, -2.21f, ButtonsHandler::kFrameZ)};
    // Steps 27 to 30. For i = 0 to 2 the cells form a column: box 1, 10 or 11, the arrow looping
    // on y, the frame turned 90. For i = 3, step 30, they form a row: box 2, the arrow looping on
    // x, the frame unturned.
    for (size_t i = 0; i < 4; ++i) {
      const bool row = i == 3;
      Step s = mk(27 + static_cast<int>(i), Shows::Box, columnBoxes[i], columnCells[i], {}, true, 3,
             row ? 'x' : 'y', -3.5f, true, row ? 0.0f : 90.0f);
      s.panelAt = world(0.15f, 9.64f, -5.721752f);
      s.arrowAt = columnArrows[i];
      s.frameAt = columnFrames[i];
      add(s);
    }
    for (int n : {31, 33, 34, 35, 36}) {
      Step s = mk(n, Shows::Box, n == 31 ? 3 : n - 29);
      s.then = Then::Final;
      s.panelAt = local(-42, 0, 0);
      s.okAt = local(-38, -4, -1);
      add(s);
    }
    Step s38 = mk(38, Shows::Box, 8, {{1, 6}, {1, 5}}, {}, true, 3, 'y', -3.5f, true, 90);
    s38.panelAt = local(-42.1f, -5.2f, -5.721752f);
    s38.arrowAt = local(-46.2f, 4, 0);
    s38.frameAt = world(-7.45f, 0.3f, ButtonsHandler::kFrameZ);
    add(s38);
    Step s39 = mk(39, Shows::Box, 8, {{6, 0}, {7, 0}}, {}, true, 3, 'x', -3.5f, true, 0);
    s39.panelAt = local(-42.35f, -2.8f, -1.721752f);
    s39.arrowAt = local(-30, -9.5f, 0);
    s39.frameAt = world(4.93f, -9.7f, ButtonsHandler::kFrameZ);
    add(s39);
    // kNone needs a row of its own: a press after a final step still runs callnewmessage, whose
    // prologue turns the backdrop on, and this row's closeAll turns it off again.
    for (int n : {40, 46, NewUserHelp::kNone}) {
      Step s = mk(n);
      s.then = Then::Close;
      add(s);
    }
    Step s42 = mk(42, Shows::Panel, 2, {{1, 6}, {2, 7}, {3, 6}, {4, 6}, {2, 6}}, {1, 4}, true, 2, 'y', -3.5f, true, 90);
    s42.panelAt = local(0, 1.91f, 0);
    s42.arrowAt = local(-46.8f, 7.8f, 0);
    s42.frameAt = world(-5, 1.5f, ButtonsHandler::kFrameZ);
    add(s42);
    Step s43 = mk(43, Shows::Panel, 7, {{1, 5}, {2, 5}, {3, 5}, {2, 6}}, {1}, true, 2, 'y', -3.5f, true, 90);
    s43.panelAt = local(0, 0.8f, 0);
    s43.arrowAt = local(-46.8f, 4.3f, 0);
    s43.frameAt = world(-5, -1.23f, ButtonsHandler::kFrameZ);
    add(s43);
    Step s44 = mk(44, Shows::Box, 9, {{7, 1}, {7, 2}, {7, 3}, {7, 0}, {6, 2}}, {1, 4}, true, 1, 'x', 3.5f, true, 0);
    s44.panelAt = world(0, 4.3f, -1.7f);
    s44.arrowAt = local(-39, -7.2f, 0);
    s44.frameAt = world(4.74f, -6.06f, ButtonsHandler::kFrameZ);
    add(s44);
    Step s45 = mk(45, Shows::Panel, 7, {{4, 0}, {5, 0}, {7, 0}, {6, 0}}, {}, true, 3, 'x', -3.5f, true, 0);
    s45.panelAt = local(0, 4.3f, 0);
    s45.arrowAt = local(-34.74f, -9.1f, 0);
    s45.frameAt = world(5.05f, -10.95f, ButtonsHandler::kFrameZ);
    add(s45);
    return t;
  }();
  return table;
}

const Step* stepOf(int number) {
  for (const Step& s : steps())
    if (s.number == number) return &s;
  return nullptr;
}

NewUserHelp* help() { return NewUserHelp::mee.get(); }

// The sign is tested before the cast, since a negative k would turn into a huge size_t.
GameObject* at(const std::vector<engine::Ref<GameObject>>& list, int k) {
  return k >= 0 && static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)].get() : nullptr;
}

void setWorldZ(engine::Transform* t, float z) {
  Vector3 p = t->position();
  p.z = z;
  t->setPosition(p);
}

// A table position: world positions are laid out in the board's tutorial space, at their own depth.
void place(GameObject* g, const Place& p) {
  if (!g || p.kind == Place::None) return;
  engine::Transform* t = g->transform();
  if (p.kind == Place::Local) {
    t->setLocalPosition({p.at.x, p.at.y, p.keepZ ? t->localPosition().z : p.at.z});
    return;
  }
  Vector3 w = p.at;
  // Just x and y go through the layout space; the depth is replaced on the next line because the
  // table's depths are plain world values.
  if (GameObject* space = ButtonsHandler::layoutSpace.get()) w = space->transform()->transformPoint({p.at.x, p.at.y, 0});
  w.z = p.keepZ ? t->position().z : p.at.z;
  t->setPosition(w);
}

void scaleIn(GameObject* g, float to, float delay = 0) {
  if (!g) return;
  TweenEngine::scale(g, {to, to, to}, 1).setDelay(delay).setEase(engine::Ease::OutExpo);
}

// Shrinks x and y away, keeping z.
engine::Tween* shrinkAway(GameObject* g, float delay) {
  if (!g) return nullptr;
  const float z = g->transform()->localScale().z;
  return &TweenEngine::scale(g, {0, 0, z}, kShrinkTime).setDelay(delay).setEase(engine::Ease::InBack);
}

Board* cellAt(int x, int y) {
  GameManager* gm = BrixUtils::gm.get();
  if (!gm) gm = GameManager::mee.get();
  return gm ? gm->iBoard(x, y) : nullptr;
}

// Null at any missing link: no cell, no piece on it, or no object behind the piece. Callers skip
// such cells.
GameObject* pieceAt(int x, int y) {
  Board* c = cellAt(x, y);
  GamePiece* p = c ? c->piece() : nullptr;
  return p ? p->thisPiece.get() : nullptr;
}

void showBackdrop(bool on) {
  if (GameManager* gm = GameManager::mee.get())
    if (GameObject* bg = gm->transparentBg.get()) bg->setActive(on);
}

// Buttons inside a panel or box stand at their rest size again when it is shown.
void restoreButtons(GameObject* holder) {
  if (!holder) return;
  // A press may have left a button shrinking, so its tween is stopped first or it would go on
  // overwriting the restored size.
  for (ButtonsHandler* b : holder->getComponentsInChildren<ButtonsHandler>(true)) {
    TweenEngine::stop(b->gameObject());
    b->callMethod("restoreRest");
  }
}

}  // namespace

ButtonsHandler::ButtonsHandler() {
  // These names are the strings given to invoke, isInvoking and callMethod here; renaming a method
  // without its string breaks the timed calls.
  expose("callnewmessage", &ButtonsHandler::callnewmessage);
  expose("okBtnClickEvent", &ButtonsHandler::okBtnClickEvent);
  expose("Level3help", &ButtonsHandler::Level3help);
  expose("restoreRest", &ButtonsHandler::restoreRest);
}

void ButtonsHandler::awake() {
  // Taken before the early return below, so buttons that do not become the host can still be
  // restored.
  restScale_ = transform()->localScale();
  // Steps are shown on the general OK button, which stays active: a panel's own button wakes only when its
  // panel first shows, and must not take its place (the panel goes inactive again, and its calls with it).
  const NewUserHelp* h = help();
  const GameObject* general = h ? h->okbtn.get() : nullptr;
  if (mee && general && general != gameObject() && mee->gameObject() == general) return;
  mee = this;
}

void ButtonsHandler::start() {
  if (NewUserHelp* h = help())
    if (GameObject* panel = at(h->messageObject, 1))
      if (engine::Transform* parent = panel->transform()->parent()) Moparent = parent->gameObject();
}

void ButtonsHandler::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void ButtonsHandler::resetStatics() {
  mee = nullptr;
  layoutSpace = nullptr;
}

void ButtonsHandler::restoreRest() { transform()->setLocalScale(restScale_); }

void ButtonsHandler::onMouseUpAsButton() { press(); }

bool ButtonsHandler::advancePending() const {
  const ButtonsHandler* host = mee.get();
  return host && host->isInvoking("okBtnClickEvent");
}

bool ButtonsHandler::showing() {
  const ButtonsHandler* host = mee.get();
  if (!host) return false;
  // Covers gaps between displays, such as the 2.5 seconds after step 14, when the backdrop is off
  // but Level3help is due.
  if (host->isInvoking()) return true;
  GameManager* gm = GameManager::mee.get();
  GameObject* bg = gm ? gm->transparentBg.get() : nullptr;
  if (bg && bg->activeSelf()) return true;
  NewUserHelp* h = help();
  GameObject* ok = h ? h->okbtn.get() : nullptr;
  // A pressed button is shrunk, not deactivated, so its scale tells whether it can be seen.
  return ok && ok->activeInHierarchy() && ok->transform()->localScale().x > 0.01f;
}

// Schedules the step change on the host instead of making it at once, so that the shrinking can
// play first; gamePaused is set meanwhile.
void ButtonsHandler::press() {
  if (gameObject()->name != "okBtn") return;
  ButtonsHandler* host = mee.get();
  if (!host) host = this;
  // A second press before the first has advanced would advance twice and skip a step.
  if (advancePending()) return;
  const bool stepZero = NewUserHelp::CurrenthelpNumber == 0;
  host->makeGamePause();
  // The two delays swap places at step 0. There the message shows at 0.5 and the number advances
  // at 0.6, so step 0 itself appears. Otherwise the number advances at 0.5 and the message follows
  // at 0.6: a press at 12 makes it 13 and then shows step 13.
  host->invoke("callnewmessage", stepZero ? 0.5f : 0.6f);
  NewUserHelp* h = help();
  if (h) {
    shrinkAway(h->arrowdirection.get(), 0.2f);
    shrinkAway(h->messagebox.get(), 0.2f);
  }
  shrinkAway(gameObject(), 0);
  TweenEngine::punchScale(gameObject(), {0.3f, 0.3f, 0}, 0.3f);
  host->invoke("okBtnClickEvent", stepZero ? 0.6f : 0.5f);
  if (h)
    if (GameObject* frame = h->frame1.get()) frame->setActive(false);
}

void ButtonsHandler::okBtnClickEvent() {
  int& step = NewUserHelp::CurrenthelpNumber;
  // After a final step the number is already kNone and must stay there, so that callnewmessage
  // finds the closing row.
  if (step == NewUserHelp::kNone) return;
  if (std::find(kEndOnPress.begin(), kEndOnPress.end(), step) != kEndOnPress.end()) {
    showBackdrop(false);
    step = NewUserHelp::kNone;
    return;
  }
  ++step;
}

void ButtonsHandler::makeGamePause() {
  GameManager::gamePaused = true;
  // A new press starts the second afresh; an earlier routine left running would end the pause too
  // soon.
  stopRoutine("pauseForPress");
  startRoutine(pauseForPress(), "pauseForPress");
}

engine::Routine ButtonsHandler::pauseForPress() {
  co_await engine::wait(1);
  GameManager::gamePaused = false;
  if (TeskLevelParserXML::currentLevelVo().showhelp == 0) co_return;
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    if (WinningConditions* goals = boards->activeConditions()) {
      goals->StartTimer();
      co_return;
    }
  if (WinningConditions* goals = WinningConditions::obj.get()) goals->StartTimer();
}

// prologue must come first: it resets the depths of the pieces in highlightobjects, and lift,
// called from showStep, overwrites that list.
void ButtonsHandler::callnewmessage() {
  prologue();
  showStep(NewUserHelp::CurrenthelpNumber);
}

void ButtonsHandler::prologue() {
  showBackdrop(true);
  NewUserHelp* h = help();
  if (!h) return;
  if (GameObject* bg = h->bg2.get()) bg->setActive(false);
  if (GameObject* frame = h->frame1.get()) frame->setActive(false);
  stopArrowLoop();
  // Puts what the last step lifted back to the board's depth of 0; empty entries are passed over.
  for (auto& t : h->highlightobjects)
    if (engine::Transform* tr = t.get()) setWorldZ(tr, 0);
}

// Order matters: lift fills highlightobjects, and placeArrow and frameLifted read their positions
// from it. What the step does with the OK button or the sequence comes last.
void ButtonsHandler::showStep(int number) {
  const Step* s = stepOf(number);
  NewUserHelp* h = help();
  if (!s || !h) return;
  // Step 44's box 9 is in message_Go, which CloseAllMessages does not touch, so it is hidden by
  // hand.
  if (number == 45)
    if (GameObject* box9 = at(h->message_Go, 9)) box9->setActive(false);
  // Drops the box so that a later press has none to shrink.
  if (number == 40 || number == 46) h->messagebox = nullptr;
  if (s->shows == Shows::Panel) showPanel(s->index, number);
  if (s->shows == Shows::Box) showBox(s->index, number);
  if (s->shows == Shows::Nothing && s->then == Then::Continue) {
    // Step 14: the messages go for a moment before the level's closing panel.
    CloseAllMessages();
    showBackdrop(false);
  }
  lift(*s);
  if (s->arrow) placeArrow(*s);
  if (s->frame) frameLifted(*s);
  switch (number) {
    case 0:
      if (GameObject* ok = h->okbtn.get())
        if (auto* look = ok->getComponent<engine::SpriteRenderer>(); look && h->messageTexture.size() > 26)
          look->sprite = h->messageTexture[26];
      break;
    case 1: TweenEngine::move(gameObject(), {50, 4.4f, transform()->position().z}, 0.2f).setEase(engine::Ease::OutExpo); break;
    case 14: invoke("Level3help", 2.5f); break;
    case 42:
    case 44:
      // The piece the player must not take: the move shown is the other one.
      if (GameObject* p = number == 42 ? pieceAt(1, 6) : pieceAt(7, 3))
        if (auto* c = p->getComponent<engine::Collider2D>()) c->setEnabled(false);
      break;
    default: break;
  }
  if (s->then == Then::KeepOk) placeOk(number);
  if (s->then == Then::Final) finalStep(number);
  if (s->then == Then::Close) closeAll();
}

// Swaps the visible panel, but the growing is done on Moparent, the common parent, so the panel's
// own scale is untouched.
void ButtonsHandler::showPanel(int k, int step) {
  NewUserHelp* h = help();
  CloseAllMessages();
  GameObject* panel = at(h->messageObject, k);
  if (panel) {
    panel->setActive(true);
    restoreButtons(panel);
    if (const Step* s = stepOf(step)) place(panel, s->panelAt);
  }
  scaleIn(Moparent.get(), step == 0 ? 2.3f : kScaleIn);
}

void ButtonsHandler::showBox(int k, int step) {
  NewUserHelp* h = help();
  CloseAllMessages();
  GameObject* box = at(h->message_Go, k);
  h->messagebox = box;
  if (!box) return;
  box->setActive(true);
  restoreButtons(box);
  if (const Step* s = stepOf(step)) place(box, s->panelAt);
  scaleIn(box, kScaleIn, step == 31 ? 0.1f : 0);
}

// The arrow starts on the piece that moves: the first of a lifted pair, else the first lifted piece. The
// board's own cells place it; the table's place serves a step that lifts nothing.
void ButtonsHandler::placeArrow(const Step& s) {
  NewUserHelp* h = help();
  GameObject* arrow = h->arrowdirection.get();
  if (!arrow) return;
  // For step 42 `further` is {1, 4}, so the arrow starts on entry 1. A mover past the end of the
  // list, when pieces are missing, falls back to the table's place.
  const size_t mover = s.further.size() == 2 ? static_cast<size_t>(s.further[0]) : 0;
  engine::Transform* on = mover < h->highlightobjects.size() ? h->highlightobjects[mover].get() : nullptr;
  if (on)
    arrow->transform()->setPosition(on->position());
  else
    place(arrow, s.arrowAt);
  // Whatever the branch above set, the arrow ends in front of the lifted pieces: kArrowZ is about
  // -8.9 against -6 for kFurtherZ.
  setWorldZ(arrow->transform(), kArrowZ);
  scaleIn(arrow, kArrowScale);
  if (s.arrowPicture >= 0 && static_cast<size_t>(s.arrowPicture) < h->arrowsTexture.size())
    if (auto* look = arrow->getComponent<engine::SpriteRenderer>())
      look->sprite = h->arrowsTexture[static_cast<size_t>(s.arrowPicture)];
  // The handle is kept so that stopArrowLoop can cancel the routine while it is still waiting.
  if (s.loopAxis) arrowLoop_ = startRoutine(LoopIT(std::string(1, s.loopAxis), "", s.loopDistance, 0));
}

// Fills highlightobjects in the table's order. A cell without a piece is left out and later
// entries move down, so `further` and the arrow's entry match the table when the listed cells all
// hold pieces.
void ButtonsHandler::lift(const Step& s) {
  NewUserHelp* h = help();
  std::vector<engine::Ref<engine::Transform>> lifted;
  for (const Cell& c : s.lifted)
    if (GameObject* p = pieceAt(c.x, c.y)) lifted.emplace_back(p->transform());
  Board* cell = cellAt(3, 4);
  BoardPanel* panel = cell ? cell->panel.get() : nullptr;
  // Steps 18 to 20 speak of the panel of cell (3,4).
  if (s.number == 18 && panel) {
    GameObject* piece = pieceAt(3, 4);
    if (piece) lifted.emplace_back(piece->transform());
    if (GameObject* back = panel->backPanel.get()) {
      const Vector3 p = piece ? piece->transform()->position() : back->transform()->position();
      back->transform()->setPosition({p.x, p.y, kLiftZ});
      lifted.emplace_back(back->transform());
    }
  }
  if (s.number == 19 && panel)
    if (GameObject* front = panel->frontPanel.get()) lifted.emplace_back(front->transform());
  if (s.number == 20 && panel)
    if (GameObject* front = panel->frontPanel.get()) setWorldZ(front->transform(), kLiftZ);
  h->highlightobjects = lifted;
  // Step 0 brings its four cells straight to the further depth.
  for (auto& t : h->highlightobjects) setWorldZ(t.get(), s.number == 0 ? kFurtherZ : kLiftZ);
  for (int e : s.further)
    if (static_cast<size_t>(e) < h->highlightobjects.size())
      if (engine::Transform* t = h->highlightobjects[static_cast<size_t>(e)].get()) setWorldZ(t, kFurtherZ);
  // A pair also turns on bg2, which prologue switches off again; step 43 has a single further
  // entry and gets neither bg2 nor new indexes.
  if (s.further.size() == 2 && s.number != 0) {
    _index = s.further[0];
    _index2 = s.further[1];
    if (GameObject* bg = h->bg2.get()) bg->setActive(true);
  }
}

void ButtonsHandler::placeOk(int step) {
  NewUserHelp* h = help();
  GameObject* ok = h->okbtn.get();
  if (!ok) return;
  // Ends a shrink or punch left from the last press, which would otherwise compete with the
  // scale-in.
  TweenEngine::stop(ok);
  if (const Step* s = stepOf(step)) place(ok, s->okAt);
  scaleIn(ok, kScaleIn);
}

// The sequence ends while its last message is still up: with the number at kNone, the next press
// goes to the closing row.
void ButtonsHandler::finalStep(int step) {
  placeOk(step);
  NewUserHelp::CurrenthelpNumber = NewUserHelp::kNone;
  TargetBoard::IsHelpShowing = false;
}

void ButtonsHandler::closeAll() {
  CloseAllMessages();
  showBackdrop(false);
  NewUserHelp::CurrenthelpNumber = NewUserHelp::kNone;
  TargetBoard::IsHelpShowing = false;
}

// Called 2.5 seconds after step 14. It does the work of a final step for panel 10, which has no
// row in the table, and clears the number so that the next press closes it.
void ButtonsHandler::Level3help() {
  showBackdrop(true);
  CloseAllMessages();
  NewUserHelp* h = help();
  if (!h) return;
  if (GameObject* panel = at(h->messageObject, 10)) {
    panel->setActive(true);
    restoreButtons(panel);
    place(panel, localXY(0, 5));
  }
  scaleIn(Moparent.get(), kScaleIn);
  if (GameObject* ok = h->okbtn.get()) {
    TweenEngine::stop(ok);
    place(ok, world(0, -6, -8));
    scaleIn(ok, kScaleIn);
  }
  NewUserHelp::CurrenthelpNumber = NewUserHelp::kNone;
}

// Hides the panels in messageObject; boxes in message_Go stay as they are.
void ButtonsHandler::CloseAllMessages() {
  if (NewUserHelp* h = help())
    for (auto& m : h->messageObject)
      if (GameObject* g = m.get()) g->setActive(false);
}

// The loop lives in two places: first the routine, waiting its second, then the tweens it leaves
// running. Both have to be stopped, or an old loop would carry the newly placed arrow away.
void ButtonsHandler::stopArrowLoop() {
  if (arrowLoop_.running()) stopRoutine(arrowLoop_);
  NewUserHelp* h = help();
  GameObject* arrow = h ? h->arrowdirection.get() : nullptr;
  if (!arrow) return;
  TweenEngine::stop(arrow);
  TweenEngine::fade(arrow, 0.3f, 0);
}

engine::Routine ButtonsHandler::LoopIT(std::string direction, std::string direction2, float val, float val2) {
  // The wait is as long as the arrow's scale-in, so it starts sliding at full size.
  co_await engine::wait(1);
  NewUserHelp* h = help();
  GameObject* arrow = h ? h->arrowdirection.get() : nullptr;
  if (!arrow) co_return;
  // An axis other than x or y gives a zero vector and adds nothing to the sum; x with -3.5 gives
  // (-3.5, 0, 0).
  auto along = [](const std::string& axis, float v) {
    return axis == "x" ? Vector3{v, 0, 0} : axis == "y" ? Vector3{0, v, 0} : Vector3{};
  };
  const Vector3 by = along(direction, val) + along(direction2, val2);
  TweenEngine::move(arrow, by, 1).setRelative().setLoop(engine::LoopType::Restart).setEase(engine::Ease::Linear);
  if (direction2.empty())
    TweenEngine::fade(arrow, 0.3f, 1).setLoop(engine::LoopType::Restart).setEase(engine::Ease::Linear);
}

void ButtonsHandler::LoopArrow(const std::string& direction, const std::string& direction2, float val, float val2) {
  arrowLoop_ = startRoutine(LoopIT(direction, direction2, val, val2));
}

// The frame goes round the lifted pieces, sized to them on this board; the table's place serves a step that
// lifts nothing.
void ButtonsHandler::frameLifted(const Step& s) {
  NewUserHelp* h = help();
  GameObject* frame = h->frame1.get();
  if (!frame) return;
  bool any = false;
  Vector3 lo, hi;
  for (auto& t : h->highlightobjects) {
    engine::Transform* tr = t.get();
    if (!tr) continue;
    const Vector3 p = tr->position();
    lo = any ? Vector3{std::min(lo.x, p.x), std::min(lo.y, p.y), 0} : p;
    hi = any ? Vector3{std::max(hi.x, p.x), std::max(hi.y, p.y), 0} : p;
    any = true;
  }
  if (!any) {
    arrangeFrame(s.frameAt.at, s.frameRotation);
    return;
  }
  GameManager* gm = GameManager::mee.get();
  // Side of one cell in world units: the manager's size times its scale, or 4 without a manager.
  const float cell = gm ? gm->size * gm->transform()->lossyScale().x : 4;
  const float z = s.frameAt.kind == Place::None ? kFrameZ : s.frameAt.at.z;
  arrangeFrame({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, z}, s.frameRotation);
  // Placed in world terms: the frame's own space is undone, and a quarter turn swaps its sides.
  if (auto* look = frame->getComponent<engine::SpriteRenderer>()) {
    const Vector3 scale = frame->transform()->lossyScale();
    // Piece centres span one cell less than the pieces do, so a cell is added. Centres at x 0 and
    // 4 with the same y and a cell of 4 give a width of 8 and a height of 4; at scale 1 and a turn
    // of 90 the size is set to (4, 8).
    const float w = (hi.x - lo.x + cell) / (scale.x != 0 ? scale.x : 1);
    const float hgt = (hi.y - lo.y + cell) / (scale.y != 0 ? scale.y : 1);
    look->size = s.frameRotation == 90 ? engine::Vector2{hgt, w} : engine::Vector2{w, hgt};
  }
  // arrangeFrame has just sent these world coordinates through the layout space, so the true
  // position is set again here.
  frame->transform()->setPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, z});
}

void ButtonsHandler::arrangeFrame(Vector3 Pos, float rot) {
  NewUserHelp* h = help();
  GameObject* frame = h ? h->frame1.get() : nullptr;
  if (!frame) return;
  frame->setActive(true);
  place(frame, {Place::World, Pos, false});
  frame->transform()->setLocalEulerAngles({0, 0, rot});
}
