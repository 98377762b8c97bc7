/*
 * Fills a friend's tile and shares pictures between tiles through FBMainMenu::friendImages, keyed
 * by ID. SetProfilePicture shows a cached picture in FriendImage at once, while
 * LoadPictureEnumerator downloads one over several frames, shows it in FriendImg and leaves it in
 * the cache.
 */
#include "social/GetImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/FBMainMenu.h"

// The name given here lets the routine be started by text.
GetImage::GetImage() { exposeRoutine("LoadPictureEnumerator", &GetImage::LoadPictureEnumerator); }

void GetImage::SetDefaults() {
  if (engine::Text* t = PlayerNameText.get()) t->text = engine::leadingChars(Name, kNameChars);
}

void GetImage::SetProfilePicture() {
  SetDefaults();
  const auto cached = FBMainMenu::friendImages.find(ID);
  if (cached == FBMainMenu::friendImages.end()) return;
  if (engine::Image* image = FriendImage.get()) image->sprite = cached->second;
}

engine::Routine GetImage::LoadPictureEnumerator() {
  SetDefaults();
  if (!engine::Http::isWebUrl(ImageURL)) co_return;
  engine::HttpOptions options;
  options.maxBytes = FBMainMenu::maxPictureBytes;
  const std::shared_ptr<engine::WebRequest> request = engine::WebRequest::picture(ImageURL, {}, options);
  while (!request->isDone()) co_await engine::nextFrame();
  // A failed or refused download leaves the tile as it was.
  if (!request->succeeded()) co_return;
  // Bytes that give no picture leave both the tile and the cache unchanged.
  const std::optional<engine::Picture> picture = engine::Pictures::add(request->bytes());
  if (!picture) co_return;
  // The reference is looked up only after the wait, as the renderer may have gone meanwhile. The
  // tile shows its own download even when the cache keeps an earlier picture.
  if (engine::SpriteRenderer* r = FriendImg.get()) r->sprite = picture->sprite;
  // The first picture cached for a friend stays.
  FBMainMenu::friendImages.try_emplace(ID, picture->sprite);
}
