/*
 * Keeps one holder of the player's name, pictures and score, and runs a small round on it.
 * StartGame opens scoring, onFriendSmash adds to the score, and onFriendDie takes lives until the
 * last one calls EndGame. That step removes the round's objects, posts to the social graph when
 * logged in and loads the main menu.
 */
#include "social/GameStateManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "social/FBMainMenu.h"

GameStateManager* GameStateManager::Instance() {
  if (auto* found = instance_.get()) return found;
  engine::GameObject* holder = engine::GameObject::create("GameStateManagerManager");
  // The new component enters itself in instance_ from awake; nothing here does it.
  auto* made = holder->addComponent<GameStateManager>();
  made->lives = StartingLives;
  made->score = StartingScore;
  made->highScore.reset();
  return made;
}

void GameStateManager::awake() {
  // The first holder keeps the place; a later one stays alive but is not registered, and onDestroy
  // leaves the place alone for it.
  if (!instance_) instance_ = this;
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
}

void GameStateManager::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void GameStateManager::resetStatics() {
  instance_ = nullptr;
  ScoringLockout = true;
  UserTexture.clear();
  FriendTexture.clear();
  CelebFriend = ToSmash = -1;
  IsFullscreen = false;
  immortal = false;
}

void GameStateManager::StartGame() {
  lives = StartingLives;
  score = StartingScore;
  immortal = Immortal;
  ScoringLockout = false;
  engine::Time::timeScale = 1;
}

void GameStateManager::onFriendSmash() {
  if (!ScoringLockout) ++score;
}

void GameStateManager::onFriendDie() {
  // Compares the value before the decrement: 1 ends the round with 0 lives left, and a further
  // call goes from 0 to -1 without ending it twice.
  if (lives-- == 1) EndGame();
}

void GameStateManager::EndGame() {
  // Set from Immortal by StartGame; the round then goes on past its last life.
  if (immortal) return;
  for (const char* tag : {"Friend", "Enemy"})
    for (engine::GameObject* g : engine::GameObject::findGameObjectsWithTag(tag)) engine::destroy(g);
  // Without a known best nothing is posted. A best of 10 is replaced by 12, but not by another 10.
  if (FBMainMenu::IsLoggedIn && highScore && *highScore < score) {
    highScore = score;
    FBMainMenu::Instance()->client().graph("POST", "/me/scores", {{"score", std::to_string(score)}},
                                           [](const std::string& error, const std::string&) {
                                             engine::log::info("score posted" + (error.empty() ? "" : ": " + error));
                                           });
  }
  if (FBMainMenu::IsLoggedIn && !friendID.empty())
    FBMainMenu::Instance()->client().graph("POST", "/me/" + FBMainMenu::AppId + ":smash", {{"profile", friendID}},
                                           [](const std::string& error, const std::string&) {
                                             engine::log::info("smash posted" + (error.empty() ? "" : ": " + error));
                                           });
  engine::SceneManager::loadScene("MainMenu");
  // Time stands still until StartGame sets the scale back to 1.
  engine::Time::timeScale = 0;
}
