#pragma once
// The social layer's two popups, on a canvas of their own that lives across scenes: the friends popup
// (ask friends who play for lives, or invite friends) and the requests popup (send the lives friends
// asked for, take the ones they gave). It builds the friend tiles once per run from the friend lists,
// opens and closes both popups with their motions and dark tints on the popup stack, and holds the
// selection events the tiles and ticks listen to. The social layer reaches it through its popup hooks.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "social/FriendRecords.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class ScrollRect;
class Transform;
}  // namespace engine
class GetImage;

class FBPopups : public engine::Component {
 public:
  static constexpr float kTiltFrom = -40;
  static constexpr float kTiltSeconds = 1;
  static constexpr float kScaleSeconds = 0.5f;
  static constexpr float kTintAlpha = 0.5f;
  static constexpr float kTintSeconds = 0.5f;
  static constexpr float kRetrySeconds = 1;
  static constexpr size_t kRequestNameChars = 10;
  static inline const std::string kRowTemplate = "HorizontalListFriends";
  static inline const std::string kRequestTemplate = "MessageFriendTemplate";
  static inline const std::string kSceneKey = "FBPopups";

  // Settings (scene data).
  engine::Ref<engine::GameObject> FacebookCanvas;
  engine::Ref<engine::GameObject> FriendsListPopup;
  engine::Ref<engine::GameObject> RequestPopup;
  // The template of one row of friend tiles; its number of tiles is the row length.
  std::string HorizontalListFriends = kRowTemplate;
  // The template of one request row.
  std::string MessageFriendTemplate = kRequestTemplate;
  std::vector<engine::Ref<engine::Transform>> ScrollviewParents;  // all friends, playing friends
  // Rows (and request rows) stack downward this far apart from their container's origin, and the
  // container grows to hold them; 0 leaves them where the template puts them.
  float RowHeight = 0;
  std::vector<engine::Ref<engine::GameObject>> FriendListsParents;
  std::vector<engine::Ref<engine::GameObject>> SelectAllToggles;
  std::vector<engine::Ref<engine::ScrollRect>> Scrollers;
  std::vector<engine::Ref<engine::Button>> GetLivesButtons;
  std::vector<engine::Ref<engine::GameObject>> MessageFriendListParents;  // send, accept
  std::vector<engine::Ref<engine::ScrollRect>> MessageScrollers;
  std::vector<engine::Ref<engine::Button>> MessageButtons;
  std::vector<engine::Ref<engine::GameObject>> inviteTexts;
  engine::Ref<engine::GameObject> InviteButton;
  std::vector<engine::Ref<engine::GameObject>> FBNonInviteElements;

  // Run-time state.
  std::vector<engine::Ref<GetImage>> invitationsBackup;
  std::vector<engine::Ref<GetImage>> asklifeIdsBackup;
  engine::Ref<engine::Graphic> localLivesTint, localRequestsTint;
  static inline bool IsInstantiatedFriendsListPopup = false;

  // Select or deselect every tile.
  static inline engine::Event<bool> SelectFriendEvent;
  // One-shot: raised at the next close of the friends popup, then cleared.
  static inline engine::Event<> ClosePopupEvent;
  // Kept for the list components; nothing raises them.
  static inline engine::Event<> PopupEvent, RequestPopupEvent, CloseRequestPopupEvent;

  static FBPopups* Instance();
  // Opens the friends popup through the social layer, in invite mode or ask-for-lives mode; true when
  // it is open.
  static bool OpenFor(bool invite);

  FBPopups();
  // Opens the friends popup, building the tiles first when needed; without friend lists yet it retries
  // every second while a logged-out ask for lives waits for them, else does nothing.
  void OpenPopup();
  // Builds the tiles when the lists are known, without opening.
  void OpenPopup(bool);
  void InstantiateFriendList(const std::vector<FriendsDetails>& friends, bool isInvitable);
  void ControlButtons(bool isInvite);
  void OpenFriendsList();
  void CloseFriendsList();
  void OpenRequestsList();
  void CloseRequestsList();
  // Fills both request tabs from the rows the social layer read last.
  void ShowRequestRows(const std::vector<RequestRow>& send, const std::vector<RequestRow>& accept);
  void SelectDeselectFriends(bool select);
  void MakeListSelected();
  void MakeButtonsInteractable(bool isGetLivesButtons);
  void ResetScrollers();
  void ResetRequestScrollers();
  void ActiveLivesTint();
  void ChangeLivesAlpha(float alpha);
  void ActiveTint();
  void ChangeAlpha(float alpha);

  bool friendsOpen() const { return friendsOpen_; }
  bool requestsOpen() const { return requestsOpen_; }

  void awake() override;
  void start() override;
  void onDestroy() override;
  void hideCanvas();
  static void resetStatics();

 private:
  void build();
  void refreshTiles();
  void fillTile(GetImage& tile, const FriendsDetails& f, bool invite, bool inAll);
  engine::GameObject* newRow(size_t tab);
  void stack(engine::GameObject* row, engine::Transform* parent) const;
  void clearRows(size_t tab);
  void fillRequestTab(size_t tab, const std::vector<RequestRow>& rows);
  void popIn(engine::GameObject* popup, bool friends);
  void closeFriendsByBack() { CloseFriendsList(); }
  void closeRequestsByBack() { CloseRequestsList(); }
  void retryOpen() { OpenPopup(); }
  engine::Graphic* tintOf(engine::GameObject* popup, engine::Ref<engine::Graphic>& slot);

  bool friendsOpen_ = false;
  bool requestsOpen_ = false;
  static inline engine::Ref<FBPopups> instance_;
};
