// The device user record (switched off in this game) and the player state holder.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/gameConfigs.h"
#include "social/GameStateManager.h"
#include "social/InitializeParseUser.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

TEST(InitializeParseUser, SwitchedOffItPublishesItselfAndStoresNothing) {
  harness::Harness h;
  InitializeParseUser::resetStatics();
  // The object's name is already right before a frame has run, while mee is read after one frame.
  InitializeParseUser* record = InitializeParseUser::ensure();
  EXPECT_EQ(record->gameObject()->name, "H_Scroller");
  h.frames(1);
  EXPECT_EQ(InitializeParseUser::mee.get(), record);
  EXPECT_FALSE(PlayerPrefs::hasKey(InitializeParseUser::userIdKey));
  EXPECT_TRUE(record->userId.empty());
  // Nothing is checked right after this send, so the line shows just that the message can be sent
  // by name while the record is switched off.
  record->gameObject()->sendMessage("pluginAnalytics", engine::Value(std::string("exitpromo")), true);
  EXPECT_EQ(InitializeParseUser::eventRecord("FBL").at("etype"), "FBL");
  EXPECT_EQ(InitializeParseUser::ensure(), record) << "one a run";
  InitializeParseUser::resetStatics();
}

TEST(InitializeParseUser, SwitchedOnTheUserIdIsTAndTheDeviceIdTo15Characters) {
  // Forty characters are cut to fourteen, and the T in front brings the id to fifteen.
  EXPECT_EQ(InitializeParseUser::deviceUserId(std::string(40, 'a')), "T" + std::string(14, 'a'));
  harness::Harness h;
  InitializeParseUser::resetStatics();
  // The switch is a static of gameConfigs, so it goes on before ensure() and off again straight
  // after the frame; left on, it would reach the tests that run later in this process.
  gameConfigs::isParseActive = true;
  InitializeParseUser* record = InitializeParseUser::ensure();
  h.frames(1);
  gameConfigs::isParseActive = false;
  EXPECT_EQ(record->userId.size(), 15u);
  EXPECT_EQ(PlayerPrefs::getString(InitializeParseUser::userIdKey), record->userId);
  InitializeParseUser::resetStatics();
}

TEST(GameStateManager, DefaultsAndTheMiniGame) {
  harness::Harness h;
  GameStateManager::resetStatics();
  GameStateManager* state = GameStateManager::Instance();
  EXPECT_EQ(state->gameObject()->name, "GameStateManagerManager");
  EXPECT_EQ(GameStateManager::Instance(), state);
  EXPECT_EQ(state->FriendName(), "Blue Guy");
  EXPECT_EQ(state->HighScore(), 0);
  EXPECT_EQ(state->LivesRemaining(), 3);
  h.frames(1);
  // Two smashes give a score of 2, and two deaths take the three starting lives down to 1.
  state->onFriendSmash();
  state->onFriendSmash();
  EXPECT_EQ(state->Score(), 2);
  state->onFriendDie();
  state->onFriendDie();
  EXPECT_EQ(state->LivesRemaining(), 1);
  GameStateManager::resetStatics();
}

}  // namespace
