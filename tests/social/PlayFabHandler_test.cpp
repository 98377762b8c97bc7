// The write path alone: which keys are public, and the outbox while nothing can be sent.
#include "social/PlayFabHandler.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

// Checks the handler's writing side with no backend at hand: a key is public only if it is
// levelsUnlock_87 or "level" followed by digits alone, and writes made while signed out are kept
// in the prefs until flush hands them over.
TEST(PlayFabHandler, OnlyWhatFriendsReadIsPublic) {
  const std::pair<const char*, bool> keys[] = {{"levelsUnlock_87", true}, {"level1", true},   {"level120", true},
                                               {"levelstarsdata_87", false}, {"Email", false}, {"pnid", false},
                                               {"level", false},           {"level1x", false}, {"levels", false}};
  for (auto [key, open] : keys) EXPECT_EQ(PlayFabHandler::isPublicKey(key), open) << key;
}

TEST(PlayFabHandler, SignedOutWritesWaitInTheOutboxWhichStaysBounded) {
  harness::Harness h;
  PlayFabHandler::resetStatics();
  auto* handler = engine::GameObject::create("PlayFab")->addComponent<PlayFabHandler>();
  // Six more writes than the outbox has room for. The write at index i stores the value i under
  // level i + 1, so level3 holds 2.
  const size_t n = PlayFabHandler::kMaxPendingBatches + 6;
  for (size_t i = 0; i < n; ++i) handler->SetPlayerData({"level" + std::to_string(i + 1)}, {std::to_string(i)});
  EXPECT_TRUE(handler->sentBatches.empty()) << "nothing goes out signed out";
  EXPECT_EQ(handler->playerValue("level3"), "2") << "the mirror has every value at once";
  auto pending = PlayFabHandler::pendingBatches();
  ASSERT_EQ(pending.size(), PlayFabHandler::kMaxPendingBatches);
  // The newest batch holds its own pair and the six that found no room.
  EXPECT_EQ(pending.back().size(), 7u) << "the overflow folds into the newest batch";
  EXPECT_EQ(pending.back().at("level" + std::to_string(n)), std::to_string(n - 1));

  // Signed in (no backend object here: handing over is all there is), the batches leave oldest first.
  handler->playFabId = "me";
  // Setting the id alone sends nothing here; flush empties the outbox into sentBatches.
  handler->flush();
  ASSERT_EQ(handler->sentBatches.size(), PlayFabHandler::kMaxPendingBatches);
  EXPECT_EQ(handler->sentBatches.front(), (PlayFabHandler::Pairs{{"level1", "0"}}));
  EXPECT_TRUE(PlayFabHandler::pendingBatches().empty());
  PlayFabHandler::resetStatics();
}

TEST(PlayFabHandler, AnUnreadableOutboxIsDroppedWithAWarning) {
  harness::Harness h;
  PlayerPrefs::setString(PlayFabHandler::pendingKey, "{not json");
  EXPECT_TRUE(PlayFabHandler::pendingBatches().empty());
  // Damage inside a readable list costs only the damaged part: the 5 and the number under b are
  // left out, while a and c remain.
  PlayerPrefs::setString(PlayFabHandler::pendingKey, R"([{"a":"1"}, 5, {"b": 2, "c": "3"}])");
  EXPECT_EQ(PlayFabHandler::pendingBatches(),
            (std::vector<PlayFabHandler::Pairs>{{{"a", "1"}}, {{"c", "3"}}}));
}

}  // namespace
