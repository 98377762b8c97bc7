#pragma once
// Where the screen (Screen::width x Screen::height, the camera's aspect) sits in a window of another shape:
// scaled to fit and centred, with bars on the two other sides. Window points have their origin at the top
// left, screen points at the bottom left.
#include "engine/core/Math.h"

namespace engine {

struct Letterbox {
  // The drawn area in window pixels (top-left corner and size).
  float x = 0, y = 0, width = 0, height = 0;
  // Window pixels per screen pixel.
  float scale = 1;
  int screenWidth = 1, screenHeight = 1;

  // The largest area of the screen's aspect that fits the window, centred. Sizes below 1 count as 1.
  static Letterbox fit(float windowWidth, float windowHeight, int screenWidth, int screenHeight);
  // fit() for the current Screen::width and Screen::height.
  static Letterbox fit(float windowWidth, float windowHeight);

  // The screen width that gives a screen of this height the window's shape, so the layout follows a
  // resized window; shapes beyond 2:5 or 5:2 keep bars rather than squeeze the layout further.
  static int screenWidthFor(int windowWidth, int windowHeight, int screenHeight);

  // A window point as a screen point (y flipped); points on the bars land outside 0..size.
  Vector2 toScreen(Vector2 window) const;
  Vector2 toWindow(Vector2 screen) const;
};

}  // namespace engine
