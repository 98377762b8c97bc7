#pragma once
// A scroll view: dragging moves `content` inside the viewport (the scroll view's own rect by default)
// along the enabled axes, clamped so the content never leaves a gap at an edge. normalizedPosition is
// (0, 0) with the content's bottom-left corner at the viewport's, (1, 1) with its top-right at the
// viewport's (so vertical 1 shows the top). An axis whose content fits the viewport does not scroll.
#include "engine/core/Object.h"
#include "engine/input/Callbacks.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Canvas.h"

namespace engine {

class ScrollRect : public PointerHandler {
 public:
  Ref<UIRect> content;
  Ref<UIRect> viewport;
  bool horizontal = true;
  bool vertical = true;
  Callbacks<Vector2> onValueChanged;

  UIRect* viewRect() const;
  Vector2 normalizedPosition() const;
  void setNormalizedPosition(Vector2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
  bool isDragging() const { return dragging_; }

  bool handlesDrag() const override { return true; }
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent&) override { dragging_ = false; }
  void onDisable() override { dragging_ = false; }

 private:
  // Content and viewport in canvas units.
  struct Extent {
    Vector2 contentMin, contentSize, viewMin, viewSize;
  };
  bool extent(Extent& out) const;
  // Moves the content so its min corner is at `target`, clamped on each axis that scrolls.
  void placeContent(Vector2 target);
  bool cursor(Vector2 screen, Vector2& out) const;

  bool dragging_ = false;
  Vector2 startCursor_, startContentMin_;
};

}  // namespace engine
