#pragma once
// The display side of a board object: the templates of the floating score label and of the floor tiles,
// by template name (made with engine::instantiate or the pool), and, while its board is in play, the loop
// that refreshes the score, moves and score-target texts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
class TextMesh;
}  // namespace engine

class VisualManager : public engine::Component {
 public:
  VisualManager();

  // Floor tiles of square boards, chosen by the parity of the panel counter, and of hexagon boards.
  std::string defaultSquareBackPanel;
  std::string defaultSquareBackPanel2;
  std::string defaultHexBackPanel;
  // Read by the score raise, which shows no pop-up either way.
  bool displayScoreHUD = false;
  // Floating score label each cell copies; empty for none.
  std::string scoreHUD;
  engine::Ref<engine::TextMesh> scoreTxtObject;
  engine::Ref<engine::TextMesh> movesTxtObject;
  engine::Ref<engine::TextMesh> TargetTxtObject;
  // Panel behind the score target; hidden while the board has no score target.
  engine::Ref<engine::GameObject> TargetBoard;
  engine::Ref<engine::Text> ScoreText;

  // A board copy made from a template takes the scene board's text objects.
  void takeSceneValues(const VisualManager& from);
  // The board comes into play: its text loop starts (a running one is restarted).
  void startGUIUpdate();
  engine::Routine GUIUpdate();
  void txtUpdate();
};
