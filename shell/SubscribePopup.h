#pragma once
// One popup, two forms: the e-mail subscription form the map offers at listed levels, and the feedback
// form (like, dislike and a message) of the exit popup and the quit board. Submitting checks the address,
// hands it to the library, records the subscription and closes; the feedback form then passes the
// message under the subject of each toggle that is on.
#include <string>

#include "engine/core/Object.h"
#include "shell/MapPopups.h"

namespace engine {
class GameObject;
class InputField;
class Text;
class Toggle;
}  // namespace engine

class SubscribePopup : public MapPopup<SubscribePopup> {
 public:
  static inline const std::string PREF_KEY = "SubscribeStatus";
  static inline const std::string kInvalidMail = "Invalid mail id";
  static inline const std::string kLikedSubject = "Mellowmere Feedback Liked";
  static inline const std::string kDislikedSubject = "Mellowmere Disliked";
  static constexpr size_t kShortestMail = 6;

  // Scene references.
  engine::Ref<engine::InputField> MyEmail, feedbackMsg;
  engine::Ref<engine::Text> subscribeButton, Heading;
  engine::Ref<engine::GameObject> description;
  engine::Ref<engine::Toggle> toggleLike, toggleDisLike;

  // The address to submit when the library knows one.
  std::string subscribeMail;

  // A plain mail address: one "@", a local part of the characters addresses allow, and a domain of at
  // least two dot-separated labels of letters, digits and inner hyphens; no spaces or control characters.
  static bool isMailAddress(const std::string& text);

  SubscribePopup();

  // Feedback form when true, subscription form when false; true when it opened.
  bool Open(bool isFeedBack);
  // The submit button; true when the address was taken.
  bool Subscribe();
  void OpenPrivacyPolicy() {}
  bool isFeedBackForm() const { return feedback_; }

 private:
  void submitButton() { Subscribe(); }
  std::string address() const;
  bool feedback_ = false;
  bool addressShown_ = true;
};
