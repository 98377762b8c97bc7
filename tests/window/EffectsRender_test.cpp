// Board effects drawn off-screen in a real level: a banner is its panel, a beam a bright bar across the board,
// a burst sparks around its cell. MATCH3_EFFECTS_SHOT=FILE also writes the frame as a PNG to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "effects/ComboPopUp.h"
#include "effects/CustomAnimations.h"
#include "effects/bar.h"
#include "goals/GameProgressBar.h"
#include "level_screens/LevelComplete.h"
#include "level_screens/PopUpNavigator.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "goals/WinningConditions.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "window/OffscreenScenes.h"
#include "window/OpenLevel.h"

using namespace engine;

// Starts several effects in one level, lets a quarter second pass and renders once. The pixel
// checks read that single frame, and the spark count builds its draw list at the same moment
// because no time passes after the render.
TEST(EffectsRender, BannerBeamAndBurstShowInTheirSpriteTableLooks) {
  // Set before the SDL session exists, because SDL reads the driver's name when video starts. The
  // dummy driver needs no display, and the final 1 replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  OffscreenScenes offscreen;
  ASSERT_TRUE(offscreen.ready()) << offscreen.sdl.error();
  harness::Harness& h = offscreen.h;
  engine::SdlRenderer& renderer = *offscreen.renderer;
  engine::OffscreenTarget& target = offscreen.target;
  openLevel(h, 1);
  GameManager* gm = GameManager::mee.get();
  ASSERT_NE(gm, nullptr);
  CustomAnimations* fx = gm->animScript.get();
  ASSERT_NE(fx, nullptr);
  fx->doAnim(animType::NOMOREMOVES, 0, 0, -1);
  fx->doAnim(animType::ARROWH, 4, 1, -1);
  fx->doAnim(animType::GLOBALDESTROY, 1, 4, 0);
  fx->doAnim(animType::BOMB, 4, 4, 2);
  if (ComboPopUp* praise = ComboPopUp::obj.get()) praise->startRoutine(praise->displayCombo(4));
  GameObject* rotator = fx->ShuffleRotator.get();
  ASSERT_NE(rotator, nullptr);
  rotator->setActive(true);  // as the board's shuffle shows it
  // The effects must run before the render: the wheel has to have left angle 0, and the beam,
  // banner and sparks must still be showing.
  h.advance(0.25);
  EXPECT_NE(rotator->transform()->localEulerAngles().z, 0) << "the wheel turns";
  renderer.render();
  if (const char* shot = std::getenv("MATCH3_EFFECTS_SHOT")) {
    EXPECT_TRUE(target.savePng(shot));
  }

  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  // Takes a world point through the camera to the screen, then through the letterbox to the
  // target's pixels, dropping fractions. It reads what the last render left, so it is of use only
  // after one.
  auto pixelAt = [&](Vector3 world) {
    Vector2 w = renderer.letterbox().toWindow(camera->worldToScreenPoint(world).xy());
    return target.pixel(static_cast<int>(w.x), static_cast<int>(w.y));
  };
  // The beam runs along row 1, bright over the pieces, well away from the cell it started on.
  const Vector3 row = gm->getBoardPosition(0, 1);
  // This samples 0.6 units right of column 0's centre, while the beam was started at column 4.
  // Blue has a lower floor than red and green, so a slightly yellow white passes.
  auto beam = pixelAt({row.x + 0.6f, row.y, row.z});
  EXPECT_GT(beam.r, 200);
  EXPECT_GT(beam.g, 200);
  EXPECT_GT(beam.b, 170);
  // The no-more-moves banner: its panel's colour beside its text.
  GameObject* banner = GameObject::find("fx_nomoves");
  ASSERT_NE(banner, nullptr);
  const SpriteStyle* style = SpriteTable::builtIn().find("fx_nomoves_banner");
  ASSERT_NE(style, nullptr);
  // The style's channels run from 0 to 1 and the pixel's from 0 to 255, so a fill of 0.5 asks for
  // 127.5, give or take 40.
  auto panel = pixelAt(banner->transform()->position() + Vector3{-8, 1.6f, 0});
  EXPECT_NEAR(panel.r, style->fill.r * 255, 40);
  EXPECT_NEAR(panel.b, style->fill.b * 255, 40);
  // The bursts are drawn as their sparks.
  int sparks = 0;
  // Searching backwards from position 0 can match only at the very start, so this counts names
  // beginning with the prefix. Both bursts add to the one total.
  for (const DrawItem& d : DrawList::build()) sparks += d.sprite.rfind("fx_spark", 0) == 0 ? 1 : 0;
  EXPECT_GE(sparks, 20);
  Screen::reset();
}

// The win is set up by hand before the page is turned on, then time runs past the star animation.
// The result is checked in the page's own sprites, in the draw list and in the star bar.
TEST(EffectsRender, TheLevelCompletePageSetsItsStarsWonInTheirSlots) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  OffscreenScenes offscreen;
  ASSERT_TRUE(offscreen.ready()) << offscreen.sdl.error();
  harness::Harness& h = offscreen.h;
  engine::SdlRenderer& renderer = *offscreen.renderer;
  engine::OffscreenTarget& target = offscreen.target;
  TeskLevelParserXML::currentLevel = 1;
  h.engine().loadScene("InGame");
  h.frames(3);
  ASSERT_NE(PopUpNavigator::obj.get(), nullptr);
  // A false flag stands for a star won, and the progress bar's count is set to agree with the two
  // flags.
  GameManager::starOne = GameManager::starTwo = false;  // two stars won
  if (GameProgressBar* progress = GameProgressBar::Instance()) progress->StarCount = 2;
  GameObject* page = PopUpNavigator::obj->levelCompletePage();
  ASSERT_NE(page, nullptr);
  page->setActive(true);
  // Counts the lit stars drawn before any time passes with the page on, so the later check sees
  // only what the animation added: 1 before and 3 after would give 2.
  int litBefore = 0;
  for (const DrawItem& d : DrawList::build()) litBefore += d.sprite == "star_full" ? 1 : 0;
  h.advance(LevelComplete::kStarsWait + 3.5);
  renderer.render();
  if (const char* shot = std::getenv("MATCH3_STARS_SHOT")) {
    EXPECT_TRUE(target.savePng(shot));
  }
  auto* complete = page->getComponent<LevelComplete>();
  // Stops here on another size, since the loop below indexes three entries.
  ASSERT_EQ(complete->Stars.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(complete->Stars[static_cast<size_t>(i)]->sprite, i < 2 ? "star_full" : "star_slot") << "star " << i;
  int lit = 0;
  for (const DrawItem& d : DrawList::build()) lit += d.sprite == "star_full" ? 1 : 0;
  EXPECT_EQ(lit - litBefore, 2) << "the two stars won are drawn lit, and the effects over them are gone";
  // The star bar under the score shows the same two stars, each settled in its slot.
  bar* strip = page->getComponentInChildren<bar>();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(bar::StarCount, 2);
  for (int i = 0; i < 3; ++i) {
    GameObject* star = strip->Stars[static_cast<size_t>(i)].get();
    GameObject* slot = strip->starposi[static_cast<size_t>(i)].get();
    if (i < 2) {
      // World positions are compared, so the check holds whatever parents the star and its slot
      // have.
      EXPECT_NEAR(star->transform()->position().x, slot->transform()->position().x, 0.5f) << "star " << i;
      EXPECT_NEAR(star->transform()->position().y, slot->transform()->position().y, 0.5f) << "star " << i;
      EXPECT_NEAR(star->transform()->localScale().x, 0.3f, 1e-3) << "star " << i;
    } else {
      // A scale of exactly 0 keeps the third star from showing, so its position does not matter.
      EXPECT_EQ(star->transform()->localScale().x, 0) << "the third is not won";
    }
  }
  Screen::reset();
}
