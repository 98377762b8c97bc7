/*
 * Hides the strip registered in SliderControlHorizontal::mee on awake, or does nothing without
 * one.
 */
#include "social/HideFBScroller.h"

#include "social/SliderControlHorizontal.h"

void HideFBScroller::awake() {
  if (SliderControlHorizontal* strip = SliderControlHorizontal::mee.get()) strip->HideMe();
}
