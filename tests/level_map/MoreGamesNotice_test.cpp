// The map's more-games button leads to a page of the publisher this edition lacks: it says so on the screen,
// in the player's language.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "scenes/Scenes.h"
#include "shell/services/Notice.h"
#include "shell/services/languageSetup.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;

TEST(MoreGamesNotice, TheButtonSaysInThePlayersLanguageThatThereAreNoMoreGames) {
  for (auto [language, says] : {std::pair{"english", "More games are not in this edition."},
                                {"chinese", "本版本没有更多游戏。"}}) {
    SCOPED_TRACE(language);
    harness::Harness h{1, 0.02f};
    app::GameSession::resetStatics();
    scenes::registerAll(h.engine());
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
    PlayerPrefs::setString(languageSetup::kLanguagePref, language);
    h.engine().loadScene("LevelSelection");
    h.advance(2);
    GameObject* more = GameObject::find("moreGameButton");
    ASSERT_NE(more, nullptr);
    // As a tap would, past any first-visit popup over the map.
    more->getComponent<engine::Button>()->press();
    GameObject* notice = Notice::showing();
    ASSERT_NE(notice, nullptr);
    engine::Transform* line = notice->transform()->find("Notice/NoticeText");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject()->getComponent<engine::Text>()->text, says);
    app::GameSession::resetStatics();
  }
}
