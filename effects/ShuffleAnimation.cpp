/*
 * Grows a banner from scale 0 to its recorded size and shrinks it again with timed scale tweens,
 * and turns a configuration attribute into a global skip flag. Creation registers the component,
 * records the size that PlayAnim later grows to, and hides the banner. The flag is worked out
 * again each time the configuration event fires while the component is subscribed.
 */
#include "effects/ShuffleAnimation.h"

#include <charconv>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/GameFlags.h"

ShuffleAnimation* ShuffleAnimation::Instance() {
  if (instance_) return instance_.get();
  if (auto* found = engine::GameObject::findObjectOfType<ShuffleAnimation>(true)) {
    instance_ = found;
    return found;
  }
  instance_ = engine::GameObject::create("ShuffleAnimation")->addComponent<ShuffleAnimation>();
  return instance_.get();
}

void ShuffleAnimation::awake() {
  instance_ = this;
  Reset(false);
  GameConfigs2015::CheckSkipLevelEvent.add(this, &ShuffleAnimation::CheckSkipLevelButton);
}

void ShuffleAnimation::onDestroy() {
  GameConfigs2015::CheckSkipLevelEvent.remove(this, &ShuffleAnimation::CheckSkipLevelButton);
  // Another banner may have registered since, so the reference is cleared only if it still points
  // here.
  if (instance_.get() == this) instance_ = nullptr;
}

engine::Routine ShuffleAnimation::PlayAnim() {
  WinningConditions* wc = WinningConditions::obj.get();
  if (!wc || wc->isGameOver) co_return;
  // The component can be destroyed during the wait below; this reference then turns empty and the
  // routine ends before touching the object.
  const engine::Ref<ShuffleAnimation> self(this);
  gameObject()->setActive(true);
  if (auto* r = gameObject()->getComponent<engine::SpriteRenderer>()) r->sortingOrder = 1;
  engine::TweenEngine::stop(gameObject());
  engine::TweenEngine::scale(gameObject(), defaultScale, 1).setEase(engine::Ease::OutExpo);
  // Covers the 1 s growth and 1 s at full size.
  co_await engine::wait(2);
  if (!self) co_return;
  engine::TweenEngine::scale(gameObject(), {0, 0, 0}, 1).setEase(engine::Ease::OutExpo);
}

bool ShuffleAnimation::skipSwitchOf(const pugi::xml_document* doc) {
  if (!doc) return false;
  const pugi::xpath_node_set nodes = doc->select_nodes("gameconfigs/skip");
  if (nodes.empty()) return false;
  const pugi::xml_attribute on = nodes.first().node().attribute("On");
  if (!on) return false;
  // A text that is not wholly a whole number (spaces around allowed) counts as 0.
  std::string_view text = on.value();
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus but no plus, so a plus before a digit is dropped: "+1" reads as 1,
  // while "+-1" keeps its plus and fails.
  if (text.size() > 1 && text.front() == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow or a missing number sets error, and trailing text such as "1x" leaves end short of
  // the text's end; both give false.
  return error == std::errc() && end == text.data() + text.size() && value == 1;
}

void ShuffleAnimation::CheckSkipLevelButton() {
  gameConfigs* configs = gameConfigs::mee.get();
  GameFlags::isSkipLeelbtn = skipSwitchOf(configs ? configs->xmlDoc.get() : nullptr);
}

void ShuffleAnimation::Reset() {
  engine::TweenEngine::stop(gameObject(), engine::TweenKind::Scale);
  transform()->setLocalScale({0, 0, 0});
}

void ShuffleAnimation::Reset(bool) {
  // Read before Reset() zeroes it. Call this only at full size: on a hidden banner it would record
  // 0.
  defaultScale = transform()->localScale();
  Reset();
}

void ShuffleAnimation::hideShuffleObject() { gameObject()->setActive(false); }

void ShuffleAnimation::resetStatics() { instance_ = nullptr; }
