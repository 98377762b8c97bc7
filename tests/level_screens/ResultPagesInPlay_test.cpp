// The result pages as a player meets them: a level won through its swaps and a level given up through the
// pause popup, in the assembled game (the real start-up, scenes and input path). The pages are made when
// the level ends on them, and hold then what the scene's own build would have given them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/SwapBot.h"
#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_screens/LcFBShare.h"
#include "level_screens/LevelComplete.h"
#include "level_screens/LevelFail.h"
#include "level_screens/PopUpNavigator.h"
#include "shell/services/BackButton.h"
#include "shell/services/languageSetup.h"
#include "support/AssembledGame.h"

namespace {

using engine::GameObject;
using harness::AssembledGame;

bool shown(const GameObject* g) { return g && g->activeInHierarchy(); }

// Plays the level in play with the greedy bot, as the autoplay from the start does (pressing through the
// level's help and the balloons' hint), until it ends.
WinningConditions::Result playToTheEnd(AssembledGame& game) {
  app::SwapBot bot(app::BotKind::Greedy, 7);
  std::optional<engine::Vector2> release;
  app::GameSession::HelpPress help;
  game.runUntil([&] {
    if (WinningConditions::lastResult != WinningConditions::Result::None) return true;
    app::GameSession::touchTeddyUnderHint(release);
    app::GameSession::pressHelp(release, help);
    GameManager* gm = app::GameSession::boardInPlay();
    WinningConditions* goals = WinningConditions::inPlay();
    if (!gm || !goals || !app::GameSession::boardAtRest() || !goals->CanMakeMove() || GameManager::gamePaused)
      return false;
    if (std::optional<app::Swap> swap = bot.choose(*gm)) gm->draggedFromHere(swap->from, swap->to);
    return false;
  }, 120);
  return WinningConditions::lastResult;
}

// The page's map button once its buttons have come in.
GameObject* mapButtonOf(GameObject* page) {
  engine::Transform* t = page ? page->transform()->find("Panel/MapButton") : nullptr;
  return t && shown(t->gameObject()) ? t->gameObject() : nullptr;
}

std::string textOf(GameObject* page, const std::string& path) {
  engine::Transform* t = page->transform()->find(path);
  auto* text = t ? t->gameObject()->getComponent<engine::Text>() : nullptr;
  return text ? text->text : "<none>";
}

// A tree as the player's screen and the page's code see it: names in sibling order, what is shown, where,
// the components in order, and what the texts and pictures hold.
void describe(const GameObject* g, int depth, std::ostringstream& out) {
  const engine::Transform* t = g->transform();
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << g->name << (g->activeSelf() ? "" : " (off)") << " at "
      << t->localPosition().x << "," << t->localPosition().y << "," << t->localPosition().z << " turned "
      << t->localEulerAngles().z << " scale " << t->localScale().x << "," << t->localScale().y << " [";
  for (engine::Component* c : g->getComponents<engine::Component>()) {
    out << AssembledGame::className(*c) << (c->enabled() ? "" : "-off") << " ";
    if (auto* text = dynamic_cast<engine::Text*>(c)) out << "\"" << text->text << "\"/" << text->fontSize << " ";
    if (auto* image = dynamic_cast<engine::Image*>(c))
      out << image->sprite << "/" << image->color.a << (image->raycastTarget ? "/hit " : " ");
    if (auto* rect = dynamic_cast<engine::UIRect*>(c)) out << rect->sizeDelta.x << "x" << rect->sizeDelta.y << " ";
    if (auto* button = dynamic_cast<engine::Button*>(c)) out << (button->interactable ? "on " : "idle ");
  }
  out << "]\n";
  for (const engine::Transform* child : t->children()) describe(child->gameObject(), depth + 1, out);
}

std::string describe(const GameObject* g) {
  std::ostringstream out;
  if (g) describe(g, 0, out);
  return out.str();
}

// The navigator and its children, with the share page's canvas.
std::string pagesNow() {
  PopUpNavigator* pages = PopUpNavigator::obj.get();
  std::string all = pages ? describe(pages->gameObject()) : "no navigator\n";
  if (LcFBShare* share = LcFBShare::Instance()) all += describe(share->transform()->root()->gameObject());
  return all;
}

void inEnglish(engine::Engine&) { engine::PlayerPrefs::setString(languageSetup::kLanguagePref, "english"); }

TEST(ResultPagesInPlay, AWonAndAGivenUpLevelEachEndOnTheirPageWithItsParts) {
  AssembledGame game(1, inEnglish);
  ASSERT_TRUE(game.toLevel());
  ASSERT_TRUE(game.levelBegun());
  for (const char* page : {"LevelComplete", "LevelFail", "LcFBShare"})
    EXPECT_EQ(AssembledGame::object(page), nullptr) << page << " is made when a level ends on it, not before";

  ASSERT_EQ(playToTheEnd(game), WinningConditions::Result::Completed) << "the bot wins the first level";
  PopUpNavigator* pages = PopUpNavigator::obj.get();
  ASSERT_NE(pages, nullptr);
  ASSERT_TRUE(game.runUntil([&] { return mapButtonOf(pages->levelCompletePage()) != nullptr; }, 20));
  GameObject* won = pages->levelCompletePage();
  EXPECT_EQ(won->transform()->parent(), pages->transform());
  EXPECT_EQ(won->transform()->getSiblingIndex(), pages->blackbg->transform()->getSiblingIndex() + 1);
  EXPECT_EQ(BackButton::CurrentPopup(), won) << "the page holds the back key";
  EXPECT_FALSE(shown(AssembledGame::object("LevelFail"))) << "nor is the fail page shown";
  EXPECT_EQ(textOf(won, "Panel/LevelNo"), ResultPage::levelLine());
  EXPECT_EQ(textOf(won, "Panel/Title"), "Level Complete!");
  game.advance(3);
  EXPECT_EQ(textOf(won, "Panel/Score"), std::to_string(static_cast<long long>(GameManager::score)))
      << "the score has counted up";
  auto* complete = won->getComponent<LevelComplete>();
  ASSERT_EQ(complete->Stars.size(), 3u);
  EXPECT_EQ(complete->Stars[0]->sprite, "star_full") << "a won level lights its first star at least";
  EXPECT_TRUE(shown(complete->character.get())) << "its character has come in";
  EXPECT_TRUE(shown(complete->replayButton->gameObject()));
  ASSERT_TRUE(game.press(mapButtonOf(won)));
  ASSERT_TRUE(game.runUntilScene("LevelSelection", 10)) << "the map button leads to the map";

  // The next level, given up: pause, quit, yes.
  ASSERT_TRUE(game.settleMap());
  ASSERT_TRUE(game.toLevel());
  ASSERT_TRUE(game.levelBegun());
  const auto pressWhenShown = [&](const std::string& name) {
    return game.runUntil([&] {
      GameObject* g = AssembledGame::object(name);
      return shown(g) && game.press(g);
    }, 5);
  };
  ASSERT_TRUE(pressWhenShown("PauseButton"));
  game.advance(1);
  ASSERT_TRUE(pressWhenShown("PausePanel/Panel/Quit"));
  game.advance(1);
  ASSERT_TRUE(pressWhenShown("QuitBoard/Panel/Yes"));
  pages = PopUpNavigator::obj.get();
  ASSERT_TRUE(game.runUntil([&] { return mapButtonOf(pages->levelFailPage()) != nullptr; }, 20));
  GameObject* lost = pages->levelFailPage();
  EXPECT_EQ(BackButton::CurrentPopup(), lost);
  EXPECT_EQ(textOf(lost, "Panel/Title"), "Level Failed");
  EXPECT_EQ(textOf(lost, "Panel/LevelNo"), ResultPage::levelLine());
  EXPECT_FALSE(shown(AssembledGame::object("LevelComplete")));
  game.advance(2);
  auto* fail = lost->getComponent<LevelFail>();
  ASSERT_EQ(fail->Lives.size(), 5u);
  EXPECT_FLOAT_EQ(fail->Lives[3]->color.a, 1) << "four lives are left";
  EXPECT_FLOAT_EQ(fail->Lives[4]->color.a, 0.5f) << "the one given up shows half-clear";
  ASSERT_NE(fail->character.get(), nullptr);
  EXPECT_EQ(fail->character->name, "LevelFailCharacter");
  EXPECT_TRUE(shown(fail->character.get())) << "the sad boy has come in after the buttons";
  ASSERT_TRUE(game.press(mapButtonOf(lost)));
  EXPECT_TRUE(game.runUntilScene("LevelSelection", 10));
}

// The same level played twice with the same seed: once with every page made as soon as the scene is built,
// once with each page made when the level ends on it. The pages read the same once shown, and the pages
// never shown read the same as their hidden copies made at the start.
TEST(ResultPagesInPlay, APageMadeWhenItShowsIsThePageTheSceneWouldHaveMade) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "given up");
    std::string seen[2];
    for (const bool atStart : {true, false}) {
      AssembledGame game;
      ASSERT_TRUE(game.toLevel());
      PopUpNavigator* pages = PopUpNavigator::obj.get();
      ASSERT_NE(pages, nullptr);
      if (atStart) {
        pages->levelCompletePage();
        pages->levelFailPage();
        pages->friendBeatenPage();
      }
      ASSERT_TRUE(game.levelBegun());
      if (won) {
        ASSERT_EQ(playToTheEnd(game), WinningConditions::Result::Completed);
      } else {
        pages->ShowLevelFail();
      }
      game.advance(4);
      if (!atStart) {
        // The pages the level did not end on are made now, to be read beside the ones made at the start.
        pages->levelCompletePage();
        pages->levelFailPage();
        pages->friendBeatenPage();
      }
      seen[atStart ? 0 : 1] = pagesNow();
    }
    EXPECT_EQ(seen[1], seen[0]);
  }
}

}  // namespace
