/*
 * Scrolls a list by dragging and fills its tiles with pictures. Each frame update hands the
 * pointer to dragStep, which moves the list, lets it glide after release and keeps it between
 * MinVal and MaxVal. The static CanMoreGamesClick ties the two classes together: pointer movement
 * during a press clears it, and tiles ignore taps while it is false. A tile finds its entry by the
 * number that is its object's name.
 */
#include "shell/MoreGamesList.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "services/inhouse/GameConfigs2015.h"
#include "shell/PromoPicture.h"
#include "level_map/TargetBoard.h"

float MoreGamesList::minValFor(size_t n, float current) {
  if (n <= 4) return -8;
  if (n <= 6) return -15;
  if (n <= 8) return -24;
  if (n <= 10) return -30;
  // Above ten entries the caller's value stands. The steps are inclusive: 4 entries give -8, 5
  // give -15.
  return current;
}

void MoreGamesList::start() { MinVal = minValFor(GameConfigs2015::allMoregamesImgData.size(), MinVal); }

void MoreGamesList::update() {
  dragStep(engine::Input::getMouseButtonDown(0), engine::Input::getMouseButton(0), engine::Input::getMouseButtonUp(0),
           engine::Input::mousePosition().y);
}

void MoreGamesList::dragStep(bool down, bool held, bool up, float y) {
  if (down) {
    onpress = true;
    inity = y;
  }
  // inity is moved on every pressed frame, so this measures movement since the last frame, not
  // since the press. One frame of 0.1 or more is enough to block taps until release.
  if (held && onpress && std::fabs(y - inity) >= 0.1f) CanMoreGamesClick = false;
  if (up) {
    onpress = false;
    CanMoreGamesClick = true;
  }
  if (onpress) {
    ydiff = y - inity;
    inity = y;
    offset = ydiff * 0.013f;
  } else {
    // The last drag step lives on as a glide that loses 5% a frame: 0.13 becomes 0.1235, and about
    // half is left after 14 frames.
    offset *= 0.95f;
  }
  engine::Vector3 at = transform()->localPosition();
  at.y -= offset;
  if (at.y <= MinVal) at.y = MinVal;
  if (at.y >= MaxVal) at.y = MaxVal;
  transform()->setLocalPosition(at);
}

TryitButton::TryitButton() {
  expose("AfterClick", &TryitButton::AfterClick);
  expose("hideFreeLivesBG", &TryitButton::hideFreeLivesBG);
}

void TryitButton::showPicture(const std::string& sprite) {
  if (auto* r = gameObject()->getComponent<engine::SpriteRenderer>()) r->sprite = sprite;
}

void TryitButton::awake() {
  const std::string& name = gameObject()->name;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), no);
  const auto& addresses = GameConfigs2015::allMoregamesImgData;
  // The whole name must be a number that indexes a non-empty address: "3" can pass, while "3a",
  // "-1" or an index past the end hides the tile.
  const bool listed = ec == std::errc() && end == name.data() + name.size() && no >= 0 &&
                      static_cast<size_t>(no) < addresses.size() && !addresses[static_cast<size_t>(no)].empty();
  if (!GameConfigs2015::mee || !listed) {
    gameObject()->setActive(false);
    return;
  }
  const std::string& address = addresses[static_cast<size_t>(no)];
  if (auto it = GameConfigs2015::MoreGameImages.find(address); it != GameConfigs2015::MoreGameImages.end()) {
    showPicture(it->second.sprite);
    return;
  }
  engine::log::info("ImgData:=" + address);
  // The download runs on GameConfigs2015, not on the tile, so it can finish after the tile is
  // gone; the callback therefore checks the reference before using it.
  const engine::Ref<TryitButton> self(this);
  GameConfigs2015::mee->startRoutine(promo::downloadPicture(address, [self](const engine::Picture& p) {
    if (TryitButton* tile = self.get()) tile->showPicture(p.sprite);
  }));
}

void TryitButton::onEnable() { GameConfigs2015::ClaimedSuccessEvent.add(this, &TryitButton::hideFreeLivesBG); }
void TryitButton::onDisable() { GameConfigs2015::ClaimedSuccessEvent.remove(this, &TryitButton::hideFreeLivesBG); }

void TryitButton::onMouseUpAsButton() {
  if (!MoreGamesList::CanMoreGamesClick || WinningConditions::Maxlevelplayed) return;
  engine::TweenEngine::punchScale(gameObject(), {0.5f, 0.5f, 0}, 0.5f);
  invoke("AfterClick", 0.2f);
  engine::log::info("MOre Games Clicked...");
}

void TryitButton::hideFreeLivesBG() {
  // The free-lives page belongs to the older level board.
  if (TargetBoard* board = TargetBoard::obj.get()) board->HideFreeLivesPage();
}
