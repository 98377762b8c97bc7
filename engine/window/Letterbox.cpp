/*
 * Maps between window points and screen points: fit() works out one scale and the bar offsets, and
 * the two conversions apply them in opposite directions.
 */
#include "engine/window/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace engine {

Letterbox Letterbox::fit(float windowWidth, float windowHeight, int screenWidth, int screenHeight) {
  Letterbox b;
  b.screenWidth = std::max(1, screenWidth);
  b.screenHeight = std::max(1, screenHeight);
  float ww = std::max(1.0f, windowWidth), wh = std::max(1.0f, windowHeight);
  // The smaller ratio fits both ways: a 100 x 200 screen in a 300 x 400 window gets min(3, 2) = 2,
  // so 200 x 400 with x = 50.
  b.scale = std::min(ww / b.screenWidth, wh / b.screenHeight);
  b.width = b.screenWidth * b.scale;
  b.height = b.screenHeight * b.scale;
  b.x = (ww - b.width) * 0.5f;
  b.y = (wh - b.height) * 0.5f;
  return b;
}

Letterbox Letterbox::fit(float windowWidth, float windowHeight) {
  return fit(windowWidth, windowHeight, Screen::width, Screen::height);
}

int Letterbox::screenWidthFor(int windowWidth, int windowHeight, int screenHeight) {
  // For a height of 1000, a 900 x 600 window gives 1.5 and a width of 1500; 3000 x 1000 is held at
  // 2.5, giving 2500.
  const float aspect = std::clamp(static_cast<float>(std::max(1, windowWidth)) / std::max(1, windowHeight), 0.4f, 2.5f);
  return std::max(1, static_cast<int>(std::lround(aspect * std::max(1, screenHeight))));
}

Vector2 Letterbox::toScreen(Vector2 w) const {
  return {(w.x - x) / scale, screenHeight - (w.y - y) / scale};
}

Vector2 Letterbox::toWindow(Vector2 s) const { return {x + s.x * scale, y + (screenHeight - s.y) * scale}; }

}  // namespace engine
