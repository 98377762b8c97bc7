/*
 * Builds a sprite path from the current language's folder and a picture name, and puts it on the
 * object's SpriteRenderer, at start and again on each language event while enabled.
 */
#include "shell/services/setLanguageImg.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/services/languageSetup.h"

setLanguageImg::setLanguageImg() { expose("setImage", &setLanguageImg::setImage); }

void setLanguageImg::start() { setImage(); }

void setLanguageImg::onEnable() { languageSetup::languageSetupEvent.add(this, &setLanguageImg::setImage); }

void setLanguageImg::onDisable() { languageSetup::languageSetupEvent.remove(this, &setLanguageImg::setImage); }

void setLanguageImg::setImage() {
  const languageSetup* lang = languageSetup::langObj.get();
  // Without a languageSetup the English folder is used.
  const std::string folder = lang ? lang->resLoadPath : "english/";
  loadedSprite = folder + (imgName.empty() ? gameObject()->name : imgName);
  if (auto* r = gameObject()->getComponent<engine::SpriteRenderer>()) r->sprite = loadedSprite;
}
