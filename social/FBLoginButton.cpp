/*
 * Turns a tap into a social action chosen by the button's flags and the login state. A tap plays a
 * punch and runs AfterClick half a second later; for a logged-out player that leaves flags in
 * FBMainMenu for after the login and raises LoginEvent. LoggedInEvent brings the new state back to
 * ApplyState, which relabels the button.
 */
#include "social/FBLoginButton.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Text.h"
#include "shell/services/setLanguageText.h"
#include "social/FBMainMenu.h"

FBLoginButton::FBLoginButton() { expose("AfterClick", &FBLoginButton::AfterClick); }

void FBLoginButton::awake() { Obj = this; }

void FBLoginButton::start() { ApplyState(FBMainMenu::IsLoggedIn); }

void FBLoginButton::onEnable() { FBMainMenu::LoggedInEvent.add(this, &FBLoginButton::onLoggedIn); }

void FBLoginButton::onDisable() { FBMainMenu::LoggedInEvent.remove(this, &FBLoginButton::onLoggedIn); }

void FBLoginButton::resetStatics() {
  Obj = nullptr;
  LoginEvent.clear();
}

std::string FBLoginButton::labelFor(bool loggedIn) const {
  if (loggedIn) return IsAskForLives ? "Get Lives" : IsShare ? "Share It" : "Disconnect";
  if (IsAskForLives) return "Get Lives";
  // The empty word makes setLabel leave a share button's label alone while logged out.
  return IsShare ? "" : "Connect";
}

void FBLoginButton::setLabel(const std::string& word) {
  if (word.empty()) return;
  auto apply = [&word](engine::GameObject* holder, std::string& text) {
    text = word;
    // The object is renamed too, because a setLanguageText with isFB_Txt takes its key from the
    // name; its setText then puts the translated text over the raw word.
    holder->name = word;
    if (auto* localised = holder->getComponent<setLanguageText>()) localised->setText();
  };
  if (engine::Text* t = LoginStatusText.get()) apply(t->gameObject(), t->text);
  if (engine::TextMesh* t = LoginText.get()) apply(t->gameObject(), t->text);
}

void FBLoginButton::ApplyState(bool loggedIn) {
  // The badge shows until a first login has been recorded under firstLoginKey.
  if (engine::GameObject* badge = EarnCoinsText.get())
    badge->setActive(engine::PlayerPrefs::getInt(FBMainMenu::firstLoginKey, 0) == 0);
  setLabel(labelFor(loggedIn));
  if (loggedIn && !ShouldBeActive) gameObject()->setActive(false);
}

void FBLoginButton::onMouseUpAsButton() {
  engine::TweenEngine::punchScale(gameObject(), {0.2f, 0.2f, 0}, 0.5f);
  invoke("AfterClick", 0.5f);
}

void FBLoginButton::AfterClick() {
  if (FBMainMenu::IsFBPopupOpened) return;
  if (FBMainMenu::IsLoggedIn) {
    FBMainMenu* layer = FBMainMenu::Instance();
    if (IsAskForLives) {
      layer->ShowInvitePopup = false;
      layer->OpenPopup();
    } else if (IsShare) {
      if (!IsGetCoinsShare && !InviteFbShare) {
        if (IsBeatShare) layer->ShareOnBeat();
        else layer->ShareLevelComplete();
      }
    } else if (InviteOnly) {
      layer->ShowInvitePopup = true;
      layer->OpenPopup();
    } else {
      LoginEvent();
    }
    return;
  }
  // The flags go in before LoginEvent, because the steps that follow a login read them.
  if (IsShare) FBMainMenu::IsShareOnLoggedIn = true;
  if (IsAskForLives) FBMainMenu::OpenPopupOnLoggedIn = true;
  if (ShowFriendsOnLoggedIn) FBMainMenu::ShoouldShowScores = true;
  LoginEvent();
}
