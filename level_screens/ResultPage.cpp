#include "level_screens/ResultPage.h"

#include "engine/ui/Button.h"
#include "goals/WinningConditions.h"
#include "shell/BackButton.h"

ResultPage::ResultPage() : Popup(popupStyles::LevelResult) {
  expose("GoToMap", &ResultPage::GoToMap);
  expose("PlayAgain", &ResultPage::PlayAgain);
}

void ResultPage::awake() {
  Popup::awake();
  const engine::Ref<ResultPage> self(this);
  if (engine::Button* b = mapButton.get())
    b->onClick.addListener("ResultPage", [self] {
      if (self) self->GoToMap();
    });
  if (engine::Button* b = replayButton.get())
    b->onClick.addListener("ResultPage", [self] {
      if (self) self->PlayAgain();
    });
}

void ResultPage::onEnable() { Open(); }

void ResultPage::Close() {
  if (!isOpen() || !BackButton::IsTop(gameObject()) || leaving_) return;
  leaving_ = true;
  GoToMap();
}

void ResultPage::GoToMap() { leaveFor("LevelSelection"); }

void ResultPage::leaveFor(const std::string& sceneName) {
  if (WinningConditions* wc = WinningConditions::inPlay()) wc->ShowLoadingBG(kLeaveDelay, sceneName);
}
