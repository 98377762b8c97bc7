/*
 * Reads a picture address and a link from the parsed configuration, downloads the picture and puts
 * it on this object's own image. init needs the document to be loaded, and it fills the static
 * link that clickStep tests later; while that link is empty a tap reports nothing.
 */
#include "services/inhouse/ExitPageImage.h"

#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "services/inhouse/gameConfigs.h"

ExitPageImage::ExitPageImage() {
  expose("init", &ExitPageImage::init);
  expose("clickStep", &ExitPageImage::clickStep);
}

void ExitPageImage::awake() { obj = this; }

void ExitPageImage::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void ExitPageImage::init() {
  gameConfigs* config = gameConfigs::mee.get();
  if (!config || !config->xmlDoc) return;
  // pugixml gives an empty node for a missing element and an empty text for its attributes, so an
  // absent exitpopupimg simply leads to the return below.
  pugi::xml_node exit = config->xmlDoc->child("gameconfigs").child("exitpopupimg");
  linkToTryMe = exit.attribute("linkto").value();
  linkToTryMeImageLink = exit.attribute("img").value();
  // No picture named: the popup keeps its own image, as after a failed download.
  if (linkToTryMeImageLink.empty()) return;
  engine::Ref<ExitPageImage> self(this);
  // A failed download leaves the popup's image as it is; there is no retry.
  download_ = engine::WebRequest::picture(linkToTryMeImageLink, [self](engine::WebRequest& r) {
    ExitPageImage* me = self.get();
    if (!me || !r.succeeded()) return;
    me->picture = engine::Pictures::add(r.bytes());
    if (!me->picture) return;
    if (auto* image = me->gameObject()->getComponent<engine::Image>()) image->sprite = me->picture->sprite;
  });
}

void ExitPageImage::clickStep() {
  gameConfigs* config = gameConfigs::mee.get();
  if (!config || !config->xmlDoc) return;
  if (!config->xmlDoc->child("gameconfigs").child("exitpopupimg").attribute("linkto")) return;
  // A link of two characters or fewer counts as none, so no promotion is reported for it.
  if (linkToTryMe.size() <= 2) return;
  if (auto* scroller = engine::GameObject::find("H_Scroller"))
    scroller->sendMessage("pluginAnalytics", engine::Value(std::string("exitpromo")), false);
}

void ExitPageImage::resetStatics() {
  obj = nullptr;
  linkToTryMe.clear();
  linkToTryMeImageLink.clear();
}
