// Every screen and popup a player opens, measured off-screen from what the frame draws (the bounds the
// renderer gives each button and text, not its pixels): no button or text leaves its panel, and none lies
// over another.
//
// The rules that say where an overlap is meant:
// - An element's panel is its nearest parent that draws a picture: a label stays inside its own button, a
//   button inside the page that holds it. An element with no such parent stays on the screen (UI), or is
//   free (the world, which scrolls).
// - An element may lie over its own parts and parents (a label on its button, a badge on it): only elements
//   of which neither holds the other are compared.
// - A badge is a picture on a button; it may hang over the button's edge, its number stays inside it.
// - Only elements of the same screen are compared: a popup stands over the screen it opened on. A popup is
//   a UI top with a backdrop over the whole screen; the other UI tops make one screen, the HUD. In the world
//   a screen is a top object, or a child of a camera (the older HUD and pages ride on it).
// - A round element (a circle in the sprite table) meets another where its circle does, not its corners.
// - An element wholly under a button drawn after it is not seen (a drop-down's entries waiting under it).
// - A button over the whole screen is a backdrop that keeps touches from what is behind it.
// - The board's cells and pieces are the play field, not buttons: they stand on one another.
// - A world button whose pictures are its children (a collider on a holder) is drawn where they are.
// MATCH3_SCREENSHOTS, when set, keeps each screen as a PNG.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "board/GameManager.h"
#include "economy/BuyLives.h"
#include "economy/DiscountStore.h"
#include "economy/counts/StoreManager.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/multiDiscountStore.h"
#include "goals/WinningConditions.h"
#include "shell/DownloadFreeGame.h"
#include "social/ConnectPopUp.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadLevel.h"
#include "level_map/LoadThisLevel.h"
#include "level_screens/PopUpNavigator.h"
#include "engine/render/TextMesh.h"
#include "scenes/GameStatics.h"
#include "shell/services/BackButton.h"
#include "shell/services/Notice.h"
#include "support/AssembledGame.h"

namespace {

using namespace engine;
using harness::AssembledGame;
using Area = SdlRenderer::Area;

// Bounds carry a pixel of rounding on each side; what meets by less than this is not an overlap.
constexpr int kSlack = 3;

struct Element {
  GameObject* object;
  std::string what;  // the object's path and what it shows, for the message
  Area area;
  bool ui = false;
  bool round = false;
  bool button = false;
  bool hidden = false;  // wholly under a button drawn after it
};

std::string pathOf(const GameObject* g) {
  std::string path = g->name;
  for (const Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

// The screen an element belongs to: its top object, or the child of a camera it rides on (the older
// screens hang their header and each of their pages on the camera).
const GameObject* topOf(const GameObject* g) {
  const Transform* t = g->transform();
  while (t->parent() && !t->parent()->gameObject()->getComponent<Camera>()) t = t->parent();
  return t->gameObject();
}

bool holds(const GameObject* outer, const GameObject* inner) {
  for (const Transform* t = inner->transform(); t; t = t->parent())
    if (t->gameObject() == outer) return true;
  return false;
}

bool onTheBoard(const GameObject& g) { return g.getComponentInParent<GameManager>() != nullptr; }

bool isButton(const DrawItem& item, const GameObject& g) {
  if (item.ui) return item.kind == DrawKind::Image && g.getComponent<Button>() != nullptr;
  return item.kind == DrawKind::Sprite && g.getComponent<Collider2D>() != nullptr && !onTheBoard(g);
}

bool isRound(const DrawItem& item) {
  const SpriteStyle* style = item.sprite.empty() ? nullptr : SpriteTable::builtIn().find(item.sprite);
  return style && style->image.empty() && (style->shape == SpriteShape::Circle || style->shape == SpriteShape::Ring);
}

bool isText(const DrawItem& item) { return item.kind == DrawKind::Text || item.kind == DrawKind::TextMesh; }

bool inside(const Area& a, const Area& within) {
  return a.x0 >= within.x0 - kSlack && a.y0 >= within.y0 - kSlack && a.x1 <= within.x1 + kSlack &&
         a.y1 <= within.y1 + kSlack;
}

// The circle in a round element's bounds: its centre and radius.
struct Circle {
  float x, y, r;
};
Circle circleIn(const Area& a) {
  return {(a.x0 + a.x1) / 2.0f, (a.y0 + a.y1) / 2.0f, std::min(a.x1 - a.x0, a.y1 - a.y0) / 2.0f - 1};
}

bool overlap(const Element& a, const Element& b) {
  const Area m = a.area.meet(b.area);
  if (m.empty() || m.x1 - m.x0 <= kSlack || m.y1 - m.y0 <= kSlack) return false;
  if (!a.round && !b.round) return true;
  if (a.round && b.round) {
    const Circle p = circleIn(a.area), q = circleIn(b.area);
    return std::hypot(p.x - q.x, p.y - q.y) < p.r + q.r - kSlack;
  }
  // A circle meets a rectangle where the rectangle's nearest point to its centre lies within it.
  const Circle c = circleIn(a.round ? a.area : b.area);
  const Area& r = a.round ? b.area : a.area;
  const float nx = std::clamp(c.x, static_cast<float>(r.x0), static_cast<float>(r.x1));
  const float ny = std::clamp(c.y, static_cast<float>(r.y0), static_cast<float>(r.y1));
  return std::hypot(c.x - nx, c.y - ny) < c.r - kSlack;
}

std::string show(const Area& a) {
  std::ostringstream s;
  s << "[" << a.x0 << "," << a.y0 << " - " << a.x1 << "," << a.y1 << "]";
  return s.str();
}

// The screen of each top: the UI tops without a backdrop over the whole screen are one, the HUD they
// share; a top with a backdrop (a popup), the notice and each world top are screens of their own.
struct Screens {
  std::set<const GameObject*> popups;
  const GameObject* of(const GameObject* g, bool ui) const {
    const GameObject* top = topOf(g);
    // The notice is a line over every screen for a moment.
    return ui && !popups.count(top) && top != Notice::showing() ? nullptr : top;
  }
};

// What is wrong with the screen as it is drawn now, one line a fault.
std::vector<std::string> layoutFaults(SdlRenderer& renderer, const Area& screen) {
  const std::vector<DrawItem> items = DrawList::build();
  const std::vector<Area> areas = renderer.measure(items);
  // The pictures each object draws, by the layer they are drawn in; an element's panel is found among them.
  std::map<std::pair<const GameObject*, bool>, Area> pictures;
  std::map<std::pair<const GameObject*, bool>, size_t> drawnAt;  // the last of its pictures in the frame
  std::vector<Element> elements;  // in drawing order
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    GameObject* g = item.object.get();
    if (!g || areas[i].empty() || item.color.a < 0.05f) continue;
    if (item.kind == DrawKind::Image || item.kind == DrawKind::Sprite || item.kind == DrawKind::Graphic) {
      pictures[{g, item.ui}].add(areas[i]);
      drawnAt[{g, item.ui}] = i;
    }
    // A backdrop over the whole screen takes the touches so nothing behind it does: it is no button.
    const bool button = isButton(item, *g) && !inside(screen, areas[i]);
    if (isText(item) || button)
      elements.push_back({g, pathOf(g) + (button ? " (button)" : " \"" + item.text + "\""), areas[i], item.ui,
                          button && isRound(item), button});
  }
  Screens screens;
  for (const auto& [key, area] : pictures)
    if (key.second && inside(screen, area)) screens.popups.insert(topOf(key.first));
  // World buttons drawn by their children: the nearest holder with a collider and no sprite of its own.
  std::map<GameObject*, Area> holders;
  for (const auto& [key, area] : pictures) {
    if (key.second) continue;
    for (const Transform* t = key.first->transform(); t; t = t->parent()) {
      GameObject* g = t->gameObject();
      if (g->getComponent<Collider2D>() && !g->getComponent<SpriteRenderer>() && !onTheBoard(*g)) {
        holders[g].add(area);
        break;
      }
    }
  }
  for (const auto& [g, area] : holders) {
    pictures[{g, false}].add(area);
    elements.push_back({g, pathOf(g) + " (button)", area, false, false, true});
  }
  for (size_t i = 0; i < elements.size(); ++i)
    for (size_t j = i + 1; j < elements.size() && !elements[i].hidden; ++j) {
      const Element& over = elements[j];
      elements[i].hidden = over.button && over.ui == elements[i].ui && !holds(over.object, elements[i].object) &&
                           inside(elements[i].area, over.area) &&
                           screens.of(over.object, over.ui) == screens.of(elements[i].object, over.ui);
    }
  std::vector<std::string> faults;
  std::set<std::pair<const GameObject*, bool>> panels;
  for (const Element& e : elements) {
    const bool ui = e.ui;
    const GameObject* panel = nullptr;
    for (const Transform* t = e.object->transform()->parent(); t && !panel; t = t->parent())
      if (pictures.count({t->gameObject(), ui})) panel = t->gameObject();
    if (panel) panels.insert({panel, ui});
    if (panel && !inside(e.area, pictures[{panel, ui}]))
      faults.push_back(e.what + " " + show(e.area) + " leaves its panel " + pathOf(panel) + " " +
                       show(pictures[{panel, ui}]));
    else if (!panel && ui && !inside(e.area, screen))
      faults.push_back(e.what + " " + show(e.area) + " leaves the screen");
  }
  for (size_t i = 0; i < elements.size(); ++i)
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const Element& a = elements[i];
      const Element& b = elements[j];
      if (a.ui != b.ui || a.hidden || b.hidden || screens.of(a.object, a.ui) != screens.of(b.object, b.ui)) continue;
      if (holds(a.object, b.object) || holds(b.object, a.object)) continue;
      if (overlap(a, b))
        faults.push_back(a.what + " " + show(a.area) + " overlaps " + b.what + " " + show(b.area));
    }
  // A picture drawn over a larger panel lies on it or off it, never over its edge; badges on buttons may.
  for (const auto& [key, area] : pictures) {
    const auto [g, ui] = key;
    if (panels.count(key) || inside(screen, area)) continue;
    bool onButton = false;
    for (const Transform* t = g->transform(); t && !onButton; t = t->parent())
      onButton = ui ? t->gameObject()->getComponent<Button>() != nullptr : t->gameObject()->getComponent<Collider2D>() != nullptr;
    if (onButton) continue;
    for (const auto& [panel, pui] : panels) {
      if (pui != ui || screens.of(panel, ui) != screens.of(g, ui) || holds(g, panel) || holds(panel, g)) continue;
      const Area& p = pictures[{panel, ui}];
      const auto size = [](const Area& a) { return static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0); };
      if (drawnAt[key] < drawnAt[{panel, ui}] || size(area) >= size(p)) continue;
      const Area m = area.meet(p);
      if (m.empty() || m.x1 - m.x0 <= kSlack || m.y1 - m.y0 <= kSlack || inside(area, p)) continue;
      faults.push_back(pathOf(g) + " " + show(area) + " hangs over the edge of " + pathOf(panel) + " " + show(p));
    }
  }
  return faults;
}

struct Row {
  const char* name;
  bool older;
  std::function<bool(AssembledGame&)> open;
  int unlocked = 1;  // the levels the player has opened before the start
  bool noBoosters = false;  // the player holds no booster (a tap on one offers to buy it)
};

std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.name; }

// A tap on a button, then time for its popup to come in.
bool tapAndWait(AssembledGame& game, const std::string& path, double seconds = 1.5) {
  if (!game.press(path)) return false;
  game.advance(seconds);
  return true;
}

bool onSettledMap(AssembledGame& game) { return game.toMap() && game.settleMap(); }

// The map's first level button, as toLevel taps it.
bool tapFirstLevel(AssembledGame& game) {
  LevelsController* map = LevelsController::Instance();
  if (!map || map->Levels.empty() || !map->Levels.front()) return false;
  if (!game.press(map->Levels.front()->gameObject())) return false;
  game.advance(1.5);
  return true;
}

// A button that may still be coming in: tapped once it is active.
bool tapWhenShown(AssembledGame& game, const std::string& path, double seconds = 1.5) {
  const bool tapped = game.runUntil(
      [&] {
        GameObject* g = AssembledGame::object(path);
        return g && g->activeInHierarchy() && game.press(g);
      },
      5);
  if (tapped) game.advance(seconds);
  return tapped;
}

// The level's end as the board raises it, on a board reached through the map.
bool levelEnds(AssembledGame& game, bool won) {
  game.advance(3);
  PopUpNavigator* pages = PopUpNavigator::obj.get();
  if (!pages) return false;
  if (won) pages->ShowLevelComplete();
  else pages->ShowLevelFail();
  game.advance(6);
  return true;
}

bool onChallengeStart(AssembledGame& game) {
  return onSettledMap(game) && tapAndWait(game, "DialyChallengeIcon") && tapWhenShown(game, "Challenge1/Button");
}

// The older map's first level button (its number reads 1).
bool tapOlderFirstLevel(AssembledGame& game) {
  for (engine::Component* c : AssembledGame::components("LoadThisLevel")) {
    auto* level = static_cast<LoadThisLevel*>(c);
    GameObject* g = level->gameObject();
    engine::Transform* number = g->transform()->find("Lev_No");
    auto* text = number ? number->gameObject()->getComponent<TextMesh>() : nullptr;
    if (level->IsChallengeMode || !text || text->text != "1") continue;
    if (!game.press(g)) return false;
    game.advance(2);
    return true;
  }
  return false;
}

bool onOlderMap(AssembledGame& game) { return game.toOlderMap() && (game.advance(4), true); }

bool onOlderLevel(AssembledGame& game) {
  return onOlderMap(game) && tapOlderFirstLevel(game) && tapWhenShown(game, "TR_Play", 0.5) &&
         game.runUntilScene("InGame");
}

// The level's moves are used up: the goal check offers the continue (or the older page).
bool outOfMoves(AssembledGame& game, const std::string& page) {
  if (!game.levelBegun(20)) return false;
  WinningConditions::allowedMoves = GameManager::moves;
  const bool shown = game.runUntil(
      [&] {
        GameObject* g = AssembledGame::object(page);
        return g && g->activeInHierarchy();
      },
      8);
  game.advance(1.5);
  return shown;
}

// A tap on a booster of the level's strip, by its slot's name.
bool tapBooster(AssembledGame& game, const std::string& id) {
  if (!game.levelBegun(20)) return false;
  for (engine::Component* c : AssembledGame::components("Extrapack_btns"))
    if (c->gameObject()->name == id) return game.press(c->gameObject()) && (game.advance(1.5), true);
  return false;
}

// A popup that opens on its own on a visit (an offer on arrival, the lives page when none are left): opened
// as the map opens it, on a settled map.
template <class T>
bool mapOpens(AssembledGame& game) {
  if (!onSettledMap(game)) return false;
  T* popup = T::Instance();
  if (!popup || !popup->Open()) return false;
  game.advance(1.5);
  return true;
}

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"MainMenu", false, [](AssembledGame& g) { return g.toMainMenu() && (g.advance(2), true); }},
      {"MainMenuExitPopup", false,
       [](AssembledGame& g) {
         if (!g.toMainMenu()) return false;
         g.advance(2);
         g.back();
         g.advance(1.5);
         return true;
       }},
      {"MapWithItsWelcome", false, [](AssembledGame& g) { return g.toMap() && (g.advance(4), true); }},
      {"Map", false, onSettledMap},
      {"MapStartPopup", false,
       [](AssembledGame& g) { return onSettledMap(g) && tapFirstLevel(g); }},
      {"MapDailyChallenges", false,
       [](AssembledGame& g) { return onSettledMap(g) && tapAndWait(g, "DialyChallengeIcon"); }},
      {"MapStore", false, [](AssembledGame& g) { return onSettledMap(g) && tapAndWait(g, "StoreButton"); }},
      {"MapSettings", false,
       [](AssembledGame& g) {
         return onSettledMap(g) && tapAndWait(g, "SettingsButton", 1.2) && tapAndWait(g, "SettingBtn0");
       }},
      {"MapHelp", false,
       [](AssembledGame& g) {
         return onSettledMap(g) && tapAndWait(g, "SettingsButton", 1.2) && tapAndWait(g, "SettingBtn0") &&
                tapAndWait(g, "SettingsPage/Help", 2);
       }},
      {"MapSpinWheel", false, [](AssembledGame& g) { return onSettledMap(g) && tapAndWait(g, "SpinWheelBtn"); }},
      {"MapFriends", false, [](AssembledGame& g) { return onSettledMap(g) && tapAndWait(g, "SocialButtons/FBFriends"); }},
      {"MapRequests", false, [](AssembledGame& g) { return onSettledMap(g) && tapAndWait(g, "SocialButtons/FBMessages"); }},
      {"Level", false, [](AssembledGame& g) { return g.toLevel() && (g.advance(8), true); }},
      // The last level: portals, frost, surprises and colour bombs on the board.
      {"LevelWithSpecialsAndObstacles", false,
       [](AssembledGame& g) { return onSettledMap(g) && g.toLevel() && (g.advance(8), true); }, 88},
      {"LevelQuitBoard", false,
       [](AssembledGame& g) {
         if (!g.toLevel()) return false;
         g.advance(3);
         g.back();
         g.advance(1.5);
         return true;
       }},
      {"MapChallengeStart", false, onChallengeStart},
      {"LevelPause", false,
       [](AssembledGame& g) { return g.toLevel() && (g.advance(3), true) && tapAndWait(g, "PauseButton"); }},
      {"LevelComplete", false, [](AssembledGame& g) { return g.toLevel() && levelEnds(g, true); }},
      {"LevelFail", false, [](AssembledGame& g) { return g.toLevel() && levelEnds(g, false); }},
      {"ChallengeFail", false,
       [](AssembledGame& g) {
         return onChallengeStart(g) && tapWhenShown(g, "TargetPopup/Popup/Play", 0.5) && g.runUntilScene("InGame") &&
                levelEnds(g, false);
       }},
      {"OlderMenu", true, [](AssembledGame& g) { return g.toOlderMenu() && (g.advance(2), true); }},
      {"OlderMap", true, onOlderMap},
      {"OlderMapLevelStart", true, [](AssembledGame& g) { return onOlderMap(g) && tapOlderFirstLevel(g); }},
      {"OlderMapChallenges", true, [](AssembledGame& g) { return onOlderMap(g) && tapWhenShown(g, "DailyChallenge", 2); }},
      {"OlderMapSettings", true, [](AssembledGame& g) { return onOlderMap(g) && tapWhenShown(g, "Setting_Btn", 2); }},
      {"OlderMapLives", true, [](AssembledGame& g) { return onOlderMap(g) && tapWhenShown(g, "LifesPlus", 2); }},
      {"OlderMapCoins", true, [](AssembledGame& g) { return onOlderMap(g) && tapWhenShown(g, "CoinsPlus", 2); }},
      {"OlderLevel", true, [](AssembledGame& g) { return onOlderLevel(g) && (g.advance(6), true); }},
      {"OlderComplete", true, [](AssembledGame& g) { return onOlderLevel(g) && levelEnds(g, true); }},
      {"OlderFail", true, [](AssembledGame& g) { return onOlderLevel(g) && levelEnds(g, false); }},
      {"MainMenuFeedback", false,
       [](AssembledGame& g) {
         if (!g.toMainMenu()) return false;
         g.advance(2);
         g.back();
         g.advance(1.5);
         return tapAndWait(g, "Feedback");
       }},
      {"MapLivesPage", false,
       [](AssembledGame& g) {
         if (!onSettledMap(g)) return false;
         BuyLives::OpenPage();
         g.advance(1.5);
         return true;
       }},
      {"MapDiscountOffer", false, mapOpens<multiDiscountStore>},
      {"MapConnectOffer", false, mapOpens<ConnectPopUp>},
      {"MapFreeGameOffer", false, mapOpens<DownloadFreeGame>},
      {"LevelFailureDiscount", false,
       [](AssembledGame& g) {
         return g.toLevel() && g.levelBegun(20) && DiscountStore::OpenOffer() && (g.advance(1.5), true);
       }},
      {"LevelContinueOffer", false, [](AssembledGame& g) { return g.toLevel() && outOfMoves(g, "NoMovesPanel"); }},
      {"LevelBoosterLocked", false, [](AssembledGame& g) { return g.toLevel() && tapBooster(g, "magic_pwr"); }},
      {"LevelBoosterBuy", false, [](AssembledGame& g) { return g.toLevel() && tapBooster(g, "loly_pwr"); }, 14, true},
      {"OlderLevelOutOfMoves", true, [](AssembledGame& g) { return onOlderLevel(g) && outOfMoves(g, "NoMovesPage"); }},
      {"OlderLevelPurchase", true,
       [](AssembledGame& g) {
         return onOlderLevel(g) && outOfMoves(g, "NoMovesPage") && tapAndWait(g, "NoMovesPage/keepmoving");
       }},
      {"OlderLevelFoldOut", true,
       [](AssembledGame& g) { return onOlderLevel(g) && g.levelBegun(20) && tapAndWait(g, "ExitButtonsToggle"); }},
  };
  return table;
}

class ScreenLayout : public testing::TestWithParam<Row> {
 protected:
  void TearDown() override {
    scenes::resetGameStatics();
    Screen::reset();
  }
};

TEST_P(ScreenLayout, NoButtonOrTextLeavesItsPanelOrLiesOverAnother) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const Row& row = GetParam();
  const int unlocked = row.unlocked;
  const bool noBoosters = row.noBoosters;
  AssembledGame game(
      1,
      [unlocked, noBoosters](engine::Engine&) {
        if (unlocked > 1) engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, unlocked);
        if (noBoosters) StoreManager::saveBoosterArray(std::vector<int>(8, 0));
      },
      row.older);
  SdlSession sdl{SdlSession::Video::Dummy};
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  OffscreenTarget target{720, 1280};
  SdlRenderer renderer{target.renderer()};
  ASSERT_TRUE(row.open(game)) << row.name << " did not open; at " << game.scene();
  if (const char* dir = std::getenv("MATCH3_SCREENSHOTS")) {
    renderer.render();
    target.savePng(std::filesystem::path(dir) / (std::string("layout_") + row.name + ".png"));
  }
  const std::vector<std::string> faults = layoutFaults(renderer, {0, 0, 720, 1280});
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << row.name << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
