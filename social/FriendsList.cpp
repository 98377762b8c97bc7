/*
 * Ranks the player and the backend friends by score, shows one tile per ranked entry after a timed
 * loading message, and works out which friends the player's new score has just overtaken. A
 * ranking entry holds an index into the live backend friend list, not a copy of the friend, so the
 * ranking must be rebuilt whenever that list may have been replaced. The overtaken friends go into
 * the BeatenFriends statics and a flag on LevelComplete. Another part of the program can cancel
 * the display through the backend's ShouldForceHide flag, which is cleared here once it is
 * honoured.
 */
#include "social/FriendsList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_map/VerticalLevelSelection.h"
#include "level_screens/LevelComplete.h"
#include "social/FBMainMenu.h"
#include "social/GameStateManager.h"
#include "social/PlayFabInit.h"

void BeatenFriends::reset() {
  beatedPersonName.clear();
  beatedScore.clear();
  beatedPic.clear();
  beatedPicurl.clear();
  beatedPersonName_array.clear();
  beatedScore_array.clear();
  beatedPic_array.clear();
  CurrentPlayerLevelScore = 0;
  CurrentPlayerLevelBestScore = 0;
  dummyTexture.clear();
}

// ShowFriends starts the routine by this name, so the two strings must match.
FriendsList::FriendsList() { exposeRoutine("ShowFriends", &FriendsList::showFriendsRoutine); }

void FriendsList::awake() { Instance = this; }

void FriendsList::onDestroy() {
  // Only the current instance clears the pointer, so destroying an older list after a newer one
  // has awoken leaves the newer one registered.
  if (Instance.get() == this) Instance = nullptr;
}

void FriendsList::resetStatics() {
  Instance = nullptr;
  delay = 2;
  BeatenFriends::reset();
}


// Highest score first; a stable sort keeps the player (added first) ahead of equal friends, and the
// friends in list order among themselves.
std::vector<FriendsList::Entry> FriendsList::rank(int playerScore, const std::vector<PlayFabFBFriend>& friends) {
  std::vector<Entry> board;
  // Scores of zero or less stay off the board. A player on 500 with friends on 700, 0 and 500
  // gives friend 0, the player, then friend 2; the indexes still count the skipped friend.
  if (playerScore > 0) board.push_back({playerScore, playerEntry});
  for (size_t i = 0; i < friends.size(); ++i)
    if (friends[i].LevelScore > 0) board.push_back({friends[i].LevelScore, static_cast<int>(i)});
  std::stable_sort(board.begin(), board.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
  return board;
}

namespace {
const std::vector<PlayFabFBFriend>& backendFriends() {
  static const std::vector<PlayFabFBFriend> none;
  PlayFabInit* init = PlayFabInit::Instance();
  return init && init->PlayerFBFriends ? *init->PlayerFBFriends : none;
}

std::string ownScoreText() {
  PlayFabInit* init = PlayFabInit::Instance();
  if (!init) return {};
  auto& mirror = init->LocalPlayerData();
  auto it = mirror.find(PlayFabInit::levelScoreKey());
  return it == mirror.end() ? std::string() : it->second;
}

// Accepts a number only if it runs to the end of the text: "120" gives 120, while "120a", an empty
// string and an out-of-range value give 0, which makes rank leave the player out.
int parsed(const std::string& text) {
  try {
    size_t used = 0;
    const int v = std::stoi(text, &used);
    return used == text.size() ? v : 0;
  } catch (...) {
    return 0;
  }
}
}  // namespace

void FriendsList::SortFriendsScores() { ScoresInSort = rank(parsed(ownScoreText()), backendFriends()); }

// Walks the board from the highest score down. The player's entry arms canCheckBeat and the next
// friend entry disarms it, so only the friend ranked directly below the player can fill the single
// beated fields and raise the flag. With best 100, now 300 and friends on 250, 200 and 90, the 250
// friend does that and takes slot 0, 200 takes slot 1, and 90 is not above the old best, so slot 2
// keeps its placeholder.
void FriendsList::checkBeaten(const std::vector<Entry>& board, const std::vector<PlayFabFBFriend>& friends) {
  const int best = BeatenFriends::CurrentPlayerLevelBestScore;
  const int now = BeatenFriends::CurrentPlayerLevelScore;
  for (const Entry& e : board) {
    if (e.index == playerEntry) {
      canCheckBeat = best >= 0 && now >= best;
      continue;
    }
    if (e.index < 0 || static_cast<size_t>(e.index) >= friends.size()) continue;  // the list was replaced
    const PlayFabFBFriend& f = friends[static_cast<size_t>(e.index)];
    const int s = e.score;
    const bool beaten = best < s && s < now;
    if (canCheckBeat && beaten) {
      BeatenFriends::beatedPersonName = f.Name;
      BeatenFriends::beatedScore = std::to_string(s);
      BeatenFriends::beatedPic = FBMainMenu::GetProfilePic(f.FacebookID);
      BeatenFriends::beatedPicurl = Util::GetPictureURL(f.FacebookID);
      LevelComplete::IsFBScoreBeaten = true;
    }
    canCheckBeat = false;
    if (LevelComplete::IsFBScoreBeaten && beaten && !BeatenFriends::beatedPersonName.empty() && jj <= 2) {
      // The first overtaken friend resets all three slots to placeholders, so fewer than three
      // names still leave full arrays; the jj <= 2 test above keeps the slot index inside them.
      if (jj == 0) {
        BeatenFriends::beatedPersonName_array.assign(3, "--");
        BeatenFriends::beatedScore_array.assign(3, "--");
        BeatenFriends::beatedPic_array = BeatenFriends::dummyTexture;
        BeatenFriends::beatedPic_array.resize(3, FBMainMenu::DummyTex);
      }
      const auto slot = static_cast<size_t>(jj);
      BeatenFriends::beatedPersonName_array[slot] = f.Name;
      BeatenFriends::beatedScore_array[slot] = std::to_string(s);
      BeatenFriends::beatedPic_array[slot] = FBMainMenu::GetProfilePic(f.FacebookID);
      ++jj;
    }
  }
}

void FriendsList::setMessage(const std::string& text) {
  engine::GameObject* holder = LoadingText.get();
  if (!holder) return;
  // isCanvasType decides which text component is looked up; message() must use the same choice to
  // read back what was written here.
  if (isCanvasType) {
    if (auto* t = holder->getComponent<engine::Text>()) t->text = text;
  } else if (auto* t = holder->getComponent<engine::TextMesh>()) {
    t->text = text;
  }
}

std::string FriendsList::message() const {
  engine::GameObject* holder = LoadingText.get();
  if (!holder) return {};
  if (isCanvasType) {
    if (auto* t = holder->getComponent<engine::Text>()) return t->text;
  } else if (auto* t = holder->getComponent<engine::TextMesh>()) {
    return t->text;
  }
  return {};
}

void FriendsList::ShowFriends() { startRoutine("ShowFriends"); }

namespace {
// A copy's component refs still name the template's objects: find the same place inside the copy (the
// path of child indexes from the template down to the named object).
template <class T>
T* inCopy(T* inTemplate, const engine::GameObject* prefab, engine::GameObject* copy) {
  if (!inTemplate || !prefab || !copy) return nullptr;
  // The path is collected from the bottom up and walked in reverse: an object at child 2, then
  // child 0 of the template is stored as 0, 2 and looked up in the copy as 2, then 0. An empty
  // path means the root itself.
  std::vector<int> path;
  const engine::Transform* t = inTemplate->transform();
  while (t && t != prefab->transform()) {
    path.push_back(t->getSiblingIndex());
    t = t->parent();
  }
  if (!t) return nullptr;  // not inside the template
  engine::Transform* at = copy->transform();
  for (auto it = path.rbegin(); it != path.rend() && at; ++it)
    at = *it < at->childCount() ? at->getChild(*it) : nullptr;
  return at ? at->gameObject()->getComponent<T>() : nullptr;
}
}  // namespace

engine::GameObject* FriendsList::makeTile(size_t position) {
  engine::GameObject* prefab = FriendPrefab.get();
  if (!prefab) return nullptr;
  engine::GameObject* tile = engine::instantiate(prefab);
  if (!tile) return nullptr;
  tile->setActive(true);
  tile->transform()->setParent(ScrollParent.get() ? ScrollParent.get() : transform());
  // Positions beyond the dummyUsers anchors, or with an unset anchor, keep the placement that
  // parenting gave them.
  if (position < dummyUsers.size())
    if (engine::Transform* anchor = dummyUsers[position].get()) {
      tile->transform()->setPosition(anchor->position());
      tile->transform()->setEulerAngles(anchor->eulerAngles());
    }
  tile->transform()->setLocalScale({1, 1, 1});
  return tile;
}

engine::Routine FriendsList::showFriendsRoutine() {
  SortFriendsScores();
  setMessage("");
  // The delay is split 70 to 30: with delay 2 the message is blank for 1.4 seconds, then
  // loadingText shows for 0.6.
  co_await engine::wait(static_cast<float>(delay) * 0.7f);
  setMessage(loadingText);
  co_await engine::wait(static_cast<float>(delay) * 0.3f);
  if (engine::GameObject* holder = LoadingText.get()) {
    if (!ScoresInSort.empty()) holder->setActive(false);
    else setMessage(emptyText);
  }
  PlayFabInit* init = PlayFabInit::Instance();
  if (init && init->ShouldForceHide) {
    // Clearing the flag uses up the request, so it cancels this display and not the next one as
    // well.
    init->ShouldForceHide = false;
    co_return;
  }
  // A friends answer that came during the waits replaced the list the ranking indexes: rank again.
  const auto& friends = backendFriends();
  // Nothing below suspends the routine, so the indexes in ScoresInSort keep matching friends
  // through the loop and checkBeaten; a wait added in between would break that.
  SortFriendsScores();
  for (size_t k = 0; k < ScoresInSort.size(); ++k) {
    const Entry& e = ScoresInSort[k];
    engine::GameObject* tile = makeTile(k);
    LevelTile* fields = tile ? tile->getComponent<LevelTile>() : nullptr;
    const bool isPlayer = e.index == playerEntry;
    const std::string name = isPlayer ? GameStateManager::Instance()->Username() : friends[static_cast<size_t>(e.index)].Name;
    const std::string score = isPlayer ? ownScoreText() : std::to_string(e.score);
    const std::string picture = isPlayer ? GameStateManager::UserTexture
                                         : FBMainMenu::GetProfilePic(friends[static_cast<size_t>(e.index)].FacebookID);
    if (fields) {
      engine::GameObject* prefab = FriendPrefab.get();
      if (auto* t = inCopy(fields->NameText.get(), prefab, tile)) t->text = engine::leadingChars(name, kNameChars);
      if (auto* t = inCopy(fields->ScoreText.get(), prefab, tile)) t->text = score;
      // Without a login the tile keeps the template's picture.
      if (FBMainMenu::IsLoggedIn)
        if (auto* img = inCopy(fields->ProfilePic.get(), prefab, tile)) img->sprite = picture;
    }
  }
  checkBeaten(ScoresInSort, friends);
  if (init && init->ShouldForceHide) DestroyProfilePics();
}

void FriendsList::DestroyProfilePics() {
  engine::Transform* parent = ScrollParent.get();
  if (parent) {
    auto children = parent->children();
    // Every child of ScrollParent goes, not just tiles made by makeTile, so nothing lasting can be
    // kept under it.
    for (engine::Transform* child : children) engine::destroy(child->gameObject());
  }
  if (PlayFabInit* init = PlayFabInit::Instance()) init->ShouldForceHide = false;
}

void FriendsList::HideFriends() {
  DestroyProfilePics();
  setMessage("加载中..");
  if (engine::GameObject* holder = LoadingText.get()) holder->setActive(false);
}
