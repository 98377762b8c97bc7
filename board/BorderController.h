#pragma once
// The frame of one cell: nine child sprites (four rounded corners, four straight sides and a whole box), found
// by name when the component is made and all hidden; the operations switch them on and off.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class BoardPanel;

class BorderController : public engine::Component {
 public:
  // The child names, in field order.
  static constexpr std::array<const char*, 9> kPartNames = {
      "BORDER_top_left", "BORDER_top_right", "BORDER_bottom_left", "BORDER_bottom_right", "Border_top",
      "Border_right",    "Border_down",      "Border_left",        "Boxx"};
  // The template a border object is made from, and the one of a border that only shows its box: that
  // border is its box, one object shown from the start (the other parts, never shown, are not made).
  static inline const std::string templateName = "BorderPanal";
  static inline const std::string boxTemplateName = "BorderPanalBox";
  // The depth every border object sits at, behind the floor of any panel.
  static constexpr float kDepth = 26;
  // How far the box reaches past the floor tile in front of it, so the cells' boxes join into the board's
  // frame: its scale across, against its border's.
  static constexpr float kBoxReach = 1.42f;

  engine::Ref<engine::GameObject> top_left_curve;
  engine::Ref<engine::GameObject> top_right_curve;
  engine::Ref<engine::GameObject> bottom_left_curve;
  engine::Ref<engine::GameObject> bottom_right_curve;
  engine::Ref<engine::GameObject> boader_top;
  engine::Ref<engine::GameObject> boader_right;
  engine::Ref<engine::GameObject> boader_down;
  engine::Ref<engine::GameObject> boader_left;
  engine::Ref<engine::GameObject> BoarderBox;
  // Set by the box-only template, whose object is its box: waking leaves the box shown instead of hiding it
  // for the layout to show it again at once.
  bool boxShownFromStart = false;

  void awake() override;
  void hideAll();
  void showTopLeftCurve();
  void showTopRightCurve();
  void showBottomLeftCurve();
  void showBottomRightCurve();
  void ShowTop();
  void ShowRight();
  void ShowDown();
  void ShowLeft();
  void RemoveUp();
  void RemoveDown();
  void RemoveLeft();
  void RemoveRight();
  void ShowBox();

  // Where the border of a cell panel goes in the board object's space: at its floor tile (the cell's centre
  // when it has none), at the border depth; and the scale it takes, a little under the tile's.
  static engine::Vector3 placeFor(const BoardPanel& bp);
  static engine::Vector3 scaleFor(const BoardPanel& bp);
  // The scale of a box-only border there: its border's, with the box's reach.
  static engine::Vector3 boxScaleFor(const BoardPanel& bp);
  // Carries a panel's border to where the panel now is, in `seconds` (at once for 0): for a block that moves
  // its panel to another cell.
  static void followPanel(BoardPanel& bp, float seconds);

 private:
  // The nine parts in field order.
  std::array<engine::Ref<engine::GameObject>*, 9> parts();
};
