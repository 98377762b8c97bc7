#pragma once
// A plain vertical level list: copies of a block template stacked upwards, the blocks and their buttons
// numbered by name, scrolled up and down within bounds. No road of the game opens it; its own namespace
// keeps its name apart from the map scene "LevelSelection".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Renderer;
class Text;
class TextMesh;
}  // namespace engine

namespace verticalList {

class LevelSelection : public engine::Component {
 public:
  std::string obj;  // the block template
  int totallevels = 0;
  int totalobjectsinblock = 1;
  float reqdisttootherblock = 0;
  engine::Vector3 pos{};
  int finalval = 0;
  float speed = 0.1f;
  int noofobjectstobecreated = 0;
  std::vector<engine::Ref<engine::GameObject>> clone;

  // Blocks for a level count: whole blocks, one more for a remainder.
  static int blockCount(int levels, int perBlock);

  void start() override;
  void update() override;
  // One frame: the vertical axis and a touch's movement along y this frame (0 when none moved).
  void scrollStep(float axis, float touchDeltaY);

 private:
  void nameBlocks(int b);
  // The pointer's height on the last frame it was held, to tell how far a drag moved.
  bool dragging_ = false;
  float lastPointerY_ = 0;
};

}  // namespace verticalList

// A display record on the friend tiles of the friends' score lists; no behaviour of its own.
class LevelTile : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> _name, _score;
  engine::Ref<engine::GameObject> _profilePic, _profilePicBG;
  engine::Ref<engine::Text> NameText, ScoreText;
  engine::Ref<engine::Image> ProfilePic;
  std::vector<engine::Ref<engine::Image>> Gtextures;
};
