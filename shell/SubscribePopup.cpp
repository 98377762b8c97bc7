/*
 * Collects a mail address, and in feedback mode a message with like and dislike marks, and hands
 * them to gameConfigs. Open picks the mode and decides whether the address field shows; address
 * later relies on that decision to choose between the typed text and the known address. Subscribe
 * checks the address before anything is sent or stored, so a refused one leaves the popup open for
 * another try.
 */
#include "shell/SubscribePopup.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/languageSetup.h"

namespace {
bool setActive(engine::GameObject* g, bool on) {
  if (g) g->setActive(on);
  return g != nullptr;
}
template <class T>
void show(const engine::Ref<T>& c, bool on) {
  // Switches the whole object that carries the component, not just the component.
  if (T* p = c.get()) p->gameObject()->setActive(on);
}
std::string text(const char* key) {
  languageSetup* lang = languageSetup::ensure();
  // Without a language setup the key itself is shown.
  return lang ? lang->getNsetText(key) : key;
}

// Takes unsigned char because std::isalnum is undefined for negative values, which a plain char
// can hold.
bool localChar(unsigned char c) {
  static const std::string allowed = "!#$%&'*+/=?^_`{|}~.-";
  return std::isalnum(c) || allowed.find(static_cast<char>(c)) != std::string::npos;
}
bool domainLabel(const std::string& label) {
  // Empty labels fail here, and so do those over 63 characters or with a hyphen at either end;
  // hyphens inside are fine.
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}
}  // namespace

bool SubscribePopup::isMailAddress(const std::string& s) {
  // The length limits cover the whole address; the part before the @ has its own limit of 64
  // below.
  if (s.size() < kShortestMail || s.size() > 254) return false;
  const size_t at = s.find('@');
  // Exactly one @ is accepted, so the split below has no second reading.
  if (at == std::string::npos || s.find('@', at + 1) != std::string::npos) return false;
  const std::string local = s.substr(0, at), domain = s.substr(at + 1);
  // Dots may only separate: "a.b" passes, while ".a", "a." and "a..b" are refused.
  if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
      local.find("..") != std::string::npos)
    return false;
  if (!std::all_of(local.begin(), local.end(), [](unsigned char c) { return localChar(c); })) return false;
  const std::vector<std::string> labels = engine::split(domain, '.');
  // At least two labels are needed, so a bare host name is refused.
  return labels.size() >= 2 && std::all_of(labels.begin(), labels.end(), domainLabel);
}

SubscribePopup::SubscribePopup() : MapPopup(popupStyles::Subscribe) {
  // The string "Subscribe" is bound to submitButton, not to the method called Subscribe.
  expose("Subscribe", &SubscribePopup::submitButton);
  expose("OpenPrivacyPolicy", &SubscribePopup::OpenPrivacyPolicy);
}

bool SubscribePopup::Open(bool isFeedBack) {
  // When the base refuses to open, the mode and the field stay as they were.
  if (!Popup::Open()) return false;
  feedback_ = isFeedBack;
  // A known address is submitted as it is; without one the player types it, so the field shows.
  addressShown_ = true;
  if (gameConfigs::subscribeCheck() && !gameConfigs::myEmailJava.empty()) {
    subscribeMail = gameConfigs::myEmailJava;
    if (engine::InputField* field = MyEmail.get()) field->setText(subscribeMail);
    addressShown_ = false;
  }
  show(MyEmail, addressShown_);
  engine::log::debug("---- subscrobe pop up open::" + std::string(isFeedBack ? "True" : "False"));
  if (engine::Text* heading = Heading.get()) {
    heading->text = text(isFeedBack ? "sbhead" : "sbhead2");
    heading->gameObject()->setActive(true);
  }
  // The description belongs to plain subscribing; the message field and both toggles belong to
  // feedback.
  setActive(description.get(), !isFeedBack);
  show(feedbackMsg, isFeedBack);
  show(toggleLike, isFeedBack);
  show(toggleDisLike, isFeedBack);
  if (engine::Text* label = subscribeButton.get()) label->text = text("submit");
  return true;
}

std::string SubscribePopup::address() const {
  const engine::InputField* field = MyEmail.get();
  // What the player typed counts when the field shows, so a corrected address is the one sent.
  if (addressShown_ && field) return field->text();
  return subscribeMail;
}

bool SubscribePopup::Subscribe() {
  const std::string mail = address();
  if (!isMailAddress(mail)) {
    gameConfigs::jarToast(kInvalidMail);
    return false;
  }
  gameConfigs::subscribeMeNow(mail, !feedback_);
  // Set once the request has been handed over; no answer is awaited here.
  engine::PlayerPrefs::setInt(PREF_KEY, 1);
  // Copied before Close, so the steps after it don't depend on what closing does to the member.
  const bool feedback = feedback_;
  Close();
  if (!feedback) return true;
  const std::string message = feedbackMsg ? feedbackMsg->text() : std::string();
  // The toggles are tested separately: with both on, the message goes out twice under different
  // subjects, and with neither on it isn't sent.
  if (toggleLike && toggleLike->isOn()) gameConfigs::sendGmailFeebBack(kLikedSubject, message);
  if (toggleDisLike && toggleDisLike->isOn()) gameConfigs::sendGmailFeebBack(kDislikedSubject, message);
  return true;
}
