#pragma once
// The tile of one friend in the friends popup's lists: the first name cut to fit and the picture from the
// social layer's picture cache. The social layer fills the data when it builds the lists; the tile only
// shows it, and the ticks read its identity and selection.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

class GetImage : public engine::Component {
 public:
  static constexpr size_t kNameChars = 6;

  std::string Name;
  std::string ID;
  std::string ImageURL;
  bool IsAnInvite = false;
  bool IsSelected = false;
  bool IsExistedInAll = false;

  // Scene references.
  engine::Ref<engine::Text> PlayerNameText;
  engine::Ref<engine::Image> FriendImage;
  engine::Ref<engine::SpriteRenderer> FriendImg;

  GetImage();
  // The name, cut to its first six characters.
  void SetDefaults();
  // The name, and the cached picture when the cache has one (else the image keeps what it showed).
  void SetProfilePicture();
  // Downloads the tile's own picture and caches it unless the cache has one for the id already.
  engine::Routine LoadPictureEnumerator();
};
