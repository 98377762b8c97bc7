/*
 * Drives the level-complete page from the win to the last star. On start it loads the best-score
 * tables, records the new score and sends the "well done" character in and out; wellDoneGone then
 * opens the page, or first the reward chest in a challenge. ShowLevelCompletepage slides the parts
 * in, fills in and sends the scores, and starts the stars, which trigger one another as their
 * tweens end. Later steps rely on firstChallengeWin and the tables set during start, so the page
 * must not be shown before start has run.
 */
#include "level_screens/LcAnim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "effects/ButtonAnims.h"
#include "effects/CharacterAnimators.h"
#include "effects/ShuffleAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "level_screens/LcFBShare.h"
#include "level_screens/LevelComplete.h"
#include "social/SliderControlHorizontal.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "level_screens/PopUpNavigator.h"
#include "services/inhouse/PushNotificator.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/FadeImage.h"
#include "shell/MainCharacter.h"
#include "shell/services/RPlayer.h"
#include "social/GSConfig.h"
#include "social/PlayFabHandler.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::TweenEngine;
using engine::Vector3;

namespace {
constexpr uint64_t kClipDelay = 1000;
constexpr float kWellDoneSeconds = 1;
// Counted from the start of wellDoneOut: the character waits 1 s and moves for 1 s, so it is gone
// at 2 s and the next step comes 0.3 s later.
constexpr float kWellDoneLeaves = 2.3f;
constexpr float kMusicDelay = 2;
constexpr float kBoardSeconds = 0.5f;
// Equal to kBoardSeconds, so the score lines appear as Board1 comes to rest.
constexpr float kScoresAfter = 0.5f;
constexpr float kBurstSeconds = 1;
constexpr float kCardSeconds = 1;
constexpr float kCardShows = 5;
constexpr float kNoticeShows = 5;

void show(const engine::Ref<GameObject>& g, bool on) { engine::setActive(g, on); }

void setText(const engine::Ref<engine::TextMesh>& t, const std::string& text) {
  if (engine::TextMesh* m = t.get()) m->text = text;
}

// A local move that keeps the coordinates it is not given.
void moveTo(const engine::Ref<GameObject>& g, float x, std::optional<float> y, float seconds, float delay = 0) {
  GameObject* o = g.get();
  if (!o) return;
  // The target is read now, not when a delayed move begins, so a coordinate left out keeps the
  // value it has at the call.
  Vector3 to = o->transform()->localPosition();
  to.x = x;
  if (y) to.y = *y;
  TweenEngine::moveLocal(o, to, seconds).setDelay(delay);
}

void place(const engine::Ref<GameObject>& g, float x, std::optional<float> y) {
  GameObject* o = g.get();
  if (!o) return;
  Vector3 at = o->transform()->localPosition();
  at.x = x;
  if (y) at.y = *y;
  o->transform()->setLocalPosition(at);
}

// Zeroes the width and height and keeps z, which matches scaleTo: that one animates x and y and
// leaves z alone.
void flat(const engine::Ref<GameObject>& g) {
  GameObject* o = g.get();
  if (!o) return;
  Vector3 s = o->transform()->localScale();
  o->transform()->setLocalScale({0, 0, s.z});
}

// Returns null when the object is missing. The star chain uses this to tell that no tween will end
// and that it must call the next step itself.
engine::Tween* scaleTo(const engine::Ref<GameObject>& g, float to, float seconds, float delay,
                       engine::Ease ease = engine::Ease::OutQuad) {
  GameObject* o = g.get();
  if (!o) return nullptr;
  return &TweenEngine::scale(o, {to, to, 1}, seconds).setAxes(true, true, false).setDelay(delay).setEase(ease);
}

int level() { return TeskLevelParserXML::currentLevel; }
}  // namespace

// invoke finds these methods by the strings given here, and the reward chest sends
// "ShowLevelCompletepage" to its page by name, so a renamed string must change at its callers too.
LcAnim::LcAnim() {
  expose("ShowLevelCompletepage", &LcAnim::ShowLevelCompletepage);
  expose("wellDoneGone", &LcAnim::wellDoneGone);
  expose("startMusic", &LcAnim::startMusic);
  expose("pageActions", &LcAnim::pageActions);
  expose("entranceEnd", &LcAnim::entranceEnd);
  expose("showUnlockPower", &LcAnim::showUnlockPower);
  expose("hideUnlockPower", &LcAnim::hideUnlockPower);
}

// ---- tables ----

std::vector<int> LcAnim::widened(std::vector<int> table, int totalLevels) {
  // Both generations' pages grow the stored best scores alike.
  return LevelComplete::grownHighScores(std::move(table), totalLevels);
}

// Reports whether the table changed, so that callers write to storage just when needed. An index
// outside the table and a score equal to the stored one both give false: with 500 stored, 500
// changes nothing and 501 is taken. The score is capped at the int maximum before it is compared,
// so the narrowing below cannot overflow.
bool LcAnim::raise(std::vector<int>& table, int index, long long score) {
  if (index < 0 || index >= static_cast<int>(table.size())) return false;
  const long long capped = std::min<long long>(score, std::numeric_limits<int>::max());
  int& entry = table[static_cast<size_t>(index)];
  if (capped <= entry) return false;
  entry = static_cast<int>(capped);
  return true;
}

// Adds up the bests until the first entry below 1, which counts as a level without a score. {300,
// 200, 0, 0} gives 500 and true; {300, 0, 200} stops at 300. A table with no such entry, an empty
// one included, returns false.
bool LcAnim::leaderboardSum(const std::vector<int>& bests, long long& sum) {
  sum = 0;
  for (int b : bests) {
    if (b < 1) return true;
    sum += b;
  }
  return false;
}

// Challenges count from 1 and the money table from 0, so challenge 1 reads entry 0. A number
// outside 1 to kChallenges gives 0, which entrance and entranceEnd take as nothing to pay or
// announce.
int LcAnim::challengeMoney(int levelNumber) {
  const int k = LController::challengeNode(levelNumber);
  return k >= 1 && k <= kChallenges ? DailyChallengeMoney[static_cast<size_t>(k - 1)] : 0;
}

bool LcAnim::challengeMode() { return LController::ChallengeMode; }

std::string LcAnim::levelLine(int levelNumber, bool challenge) {
  return "Level " + std::to_string(challenge ? LController::challengeNode(levelNumber) : levelNumber);
}

// ---- lifecycle ----

void LcAnim::awake() {
  hidePageParts();
  show(GoodJob, false);
  Obj = this;
  if (FadeImage* fade = FadeImage::Instance.get()) fade->SetFade(false);
  show(GPlusStrip, false);
  // Switches its own object off last, so the page stays out of sight until something switches it
  // on. Obj is set by then, so others can still reach it.
  gameObject()->setActive(false);
}

void LcAnim::onDestroy() {
  if (Obj.get() == this) Obj = nullptr;
}

void LcAnim::resetStatics() {
  Obj = nullptr;
  IsFBscoreBeated = false;
}

// Sets the starting state that entrance animates away from: boards off to the left at x -10,
// buttons, cake and stars flattened, score lines off. A part added to the entrance needs its
// hidden state here as well.
void LcAnim::hidePageParts() {
  place(Board1, -10, std::nullopt);
  place(Board2, -10, 1.6f);
  place(FbLike, 7.65f, 5.5f);
  for (auto* g : {&Cake, &NextBtn, &FBButton, &Star1, &Star2, &Star3}) flat(*g);
  setActive(Score ? Score->gameObject() : nullptr, false);
  setActive(BestScore ? BestScore->gameObject() : nullptr, false);
}

void LcAnim::start() {
  hidePageParts();
  IsFBscoreBeated = false;
  if (PlayerPrefs::getInt(StoreManager::FBLOGIN_FIRSTTIME, 0) == 1) show(FbfreecoinsImg, false);
  const bool challenge = challengeMode();
  if (challenge) show(BestScoreTxt, false);
  if (ShuffleAnimation* shuffle = ShuffleAnimation::Instance()) shuffle->Reset();
  show(boosterunlock, false);
  if (GameObject* well = Welldone_Char.get()) {
    // The callback keeps a Ref and checks it when the tween ends, since the page may be destroyed
    // in the meantime.
    const engine::Ref<LcAnim> self(this);
    TweenEngine::moveLocal(well, {-0.9f, 1, -5}, kWellDoneSeconds)
        .setEase(engine::Ease::InOutBack)
        .setOnComplete([self] {
          if (LcAnim* page = self.get()) page->wellDoneOut();
        });
  } else {
    // Without the character there is no tween to wait for, so the sequence is moved on by hand.
    // The page itself still opens 2.3 s later, after the tables below are loaded.
    wellDoneOut();
  }
  // Must come before raiseBestScore, which compares the new score with these tables.
  readTables();
  raiseBestScore();
  show(Booster_Popup, false);
  if (RPlayer* player = RPlayer::obj.get()) {
    player->PlayClip(0, kClipDelay);
    player->PlaySource4Clip(3, kClipDelay);
    player->PlaySource5Clip(7, kClipDelay);
  }
  invoke("startMusic", kMusicDelay);
  setText(Level_no, levelLine(level(), challenge));
}

void LcAnim::startMusic() {
  if (RPlayer* player = RPlayer::obj.get()) player->PlayBgM(true);
}

void LcAnim::readTables() {
  High_Score = engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES, 0, LController::totallevels);
  // One entry more than there are challenges, because this table is indexed by the challenge
  // number itself and entry 0 is not used. The resize below covers a shorter table that was stored
  // earlier.
  DailyHigh_score = engine::ArrayPrefs::getIntArray(StoreManager::DAILY_BEST_SCORE, 0, kChallenges + 1);
  if (DailyHigh_score.size() < static_cast<size_t>(kChallenges) + 1) DailyHigh_score.resize(kChallenges + 1, 0);
  if (challengeMode()) return;
  const std::vector<int> wide = widened(High_Score, LController::totallevels);
  // Stored again just when widening changed something, then read back so that memory and storage
  // agree.
  if (wide != High_Score) {
    engine::ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, wide);
    High_Score = engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
  }
}

// Records this win's score in the table of the current mode. Fractions are dropped first, so
// 1234.9 counts as 1234.
void LcAnim::raiseBestScore() {
  const long long score = static_cast<long long>(std::trunc(GameManager::scoreToShow));
  if (challengeMode()) {
    const int k = LController::challengeNode(level());
    // Has to be read before raise below overwrites the entry. Running this method a second time
    // for the same challenge win would find the new score and turn the flag false, which is why
    // scoreStep skips it in challenge mode.
    firstChallengeWin = k >= 1 && k < static_cast<int>(DailyHigh_score.size()) && DailyHigh_score[static_cast<size_t>(k)] <= 0;
    // A win with score 0 is stored as 1, so the entry is no longer 0 and the next win of that
    // challenge does not count as the first.
    if (raise(DailyHigh_score, k, std::max<long long>(score, 1))) {
      engine::ArrayPrefs::setIntArray(StoreManager::DAILY_BEST_SCORE, DailyHigh_score);
      DailyHigh_score = engine::ArrayPrefs::getIntArray(StoreManager::DAILY_BEST_SCORE);
    }
  } else if (raise(High_Score, level() - 1, score)) {
    // Levels count from 1 and the table from 0: level 7 is entry 6.
    engine::ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, High_Score);
    High_Score = engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
  }
}

void LcAnim::wellDoneOut() {
  if (GameObject* well = Welldone_Char.get())
    TweenEngine::moveLocal(well, {-0.9f, -40, -5}, kWellDoneSeconds)
        .setDelay(kWellDoneSeconds)
        .setEase(engine::Ease::InOutBack);
  if (MainCharacter* mascot = MainCharacter::Instance()) mascot->StartAnimation();
  invoke("wellDoneGone", kWellDoneLeaves);
}

void LcAnim::wellDoneGone() {
  show(Welldone_Char, false);
  if (MainCharacter* mascot = MainCharacter::Instance()) mascot->StopAnimation();
  // A challenge's reward chest takes over; it shows the page once it has shown its coins.
  if (challengeMode() && GoldBox) show(GoldBox, true);
  else ShowLevelCompletepage();
}

// ---- the page show ----

void LcAnim::ShowLevelCompletepage() {
  // The chest is hidden at the end because in a challenge it is the one that led here; in a normal
  // level that last call changes nothing visible.
  show(LcPage, true);
  entrance();
  scoreStep();
  show(GoldBox, false);
}

void LcAnim::entrance() {
  moveTo(Board1, 0, std::nullopt, kBoardSeconds);
  moveTo(Board2, 0, 1.6f, kBoardSeconds);
  moveTo(Board2, 0, -2.48f, kBoardSeconds, 0.3f);  // takes over from the first move when it begins
  if (challengeMode()) {
    i = LController::challengeNode(level()) - 1;
    // Pays the challenge's coins on its first win. The flag is not cleared by paying, so entrance
    // is meant to run once for a win.
    if (const int coins = challengeMoney(level()); coins > 0 && firstChallengeWin) StoreManager::AddCoins(coins, true);
    show(GoodJob, true);
    scaleTo(GoodJob, 1, 0.5f, 0.5f);
    if (GameObject* good = GoodJob.get()) TweenEngine::fade(good, 1, 0.5f).setDelay(0.5f);
  }
  // The delays stagger the parts after the boards: next button at 1 s, share button at 1.3 s, like
  // button at 1.4 s, cake at 1.6 s.
  scaleTo(NextBtn, 1.45f, 0.5f, 1, engine::Ease::OutBounce);
  scaleTo(FBButton, 1, 0.5f, 1.3f, engine::Ease::OutBounce);
  if (GameObject* like = FbLike.get()) {
    const float z = like->transform()->localPosition().z;
    TweenEngine::moveLocal(like, {2.85f, 0.54f, z}, 0.5f).setDelay(1.4f);
  }
  scaleTo(Cake, 0.8f, 0.5f, 1.6f);
  invoke("entranceEnd", kScoresAfter);
}

void LcAnim::entranceEnd() {
  const bool challenge = challengeMode();
  setActive(Score ? Score->gameObject() : nullptr, true);
  if (!challenge) setActive(BestScore ? BestScore->gameObject() : nullptr, true);
  // Uses the same conditions as the payment in entrance, so the toast appears just when coins were
  // added. Change the two together.
  if (challenge && firstChallengeWin && challengeMoney(level()) > 0) gameConfigs::jarToast(coinsToast(challengeMoney(level())));
}

void LcAnim::scoreStep() {
  const bool challenge = challengeMode();
  // Start has already done this once. With an unchanged score the repeat finds an equal entry and
  // writes nothing; with a higher one it brings the table up to date before it is shown and sent.
  if (!challenge) raiseBestScore();
  if (GameObject* invite = Invitefrnd.get()) TweenEngine::moveLocalY(invite, -14.5f, 0.5f).setDelay(0.3f);
  setText(Score, std::to_string(static_cast<long long>(std::trunc(GameManager::score))));
  const int index = level() - 1;
  if (!challenge) {
    High_Score = engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
    // A level outside the table shows 0 here and is not sent to the backend below.
    const bool listed = index >= 0 && index < static_cast<int>(High_Score.size());
    setText(BestScore, std::to_string(listed ? High_Score[static_cast<size_t>(index)] : 0));
  }
  if (Charactor)
    if (auto* mascot = Charactor->getComponent<CharacterLevelComplete>()) mascot->StartAnimation();
  star1();
  PlayFabHandler* backend = PlayFabHandler::Instance();
  if (!challenge && backend && index >= 0 && index < static_cast<int>(High_Score.size()))
    backend->SetPlayerData({"level" + std::to_string(level())}, {std::to_string(High_Score[static_cast<size_t>(index)])});
  // The friends board of this level: its tiles go, then the backend lists the friends' scores.
  if (backend) SliderControlHorizontal::ShowingFriendsProfiles();
  long long sum = 0;
  // High_Score is loaded in both modes, so the total is also worked out after a challenge. It
  // covers the normal levels, not the challenge scores.
  if (leaderboardSum(High_Score, sum)) GSConfig::PushLeaderBoardScore(sum);
}

// ---- the stars, each started by the end of the previous one's tween ----

void LcAnim::star1() {
  if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(3, kClipDelay);
  const engine::Ref<LcAnim> self(this);
  scaleTo(Star1, 2, 0.5f, 0.2f);
  // This tween begins 0.1 s after the one above, on the same star, and settles it at size 1. It
  // ends at 0.3 + 0.5 = 0.8 s, and that end starts star2.
  if (engine::Tween* t = scaleTo(Star1, 1, 0.5f, 0.3f, engine::Ease::OutBack))
    t->setOnComplete([self] {
      if (LcAnim* page = self.get()) page->star2();
    });
  else
    star2();
  burst(StarEff_1_posi);
}

void LcAnim::star2() {
  // Scheduled before the star count is checked, so the page actions also run for a win with one
  // star. Moving it below the return would lose them there.
  invoke("pageActions", gameConfigs::LcAdDelay);
  if (PopUpNavigator::starsEarned() < 2) return;
  if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(4, kClipDelay);
  const engine::Ref<LcAnim> self(this);
  scaleTo(Star2, 2, 0.5f, 0);
  // Ends 0.7 s after star2 begins, so the third star starts about 1.5 s after the first. star3
  // makes its own check of the count.
  if (engine::Tween* t = scaleTo(Star2, 1, 0.5f, 0.2f, engine::Ease::OutBack))
    t->setOnComplete([self] {
      if (LcAnim* page = self.get()) page->star3();
    });
  else
    star3();
  burst(StarEff_2_posi);
}

void LcAnim::star3() {
  if (PopUpNavigator::starsEarned() < 3) return;
  if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(5, kClipDelay);
  scaleTo(Star3, 2, 0.5f, 0);
  scaleTo(Star3, 1, 0.5f, 0.2f, engine::Ease::OutBack);
  burst(StarEff_3_posi);
}

void LcAnim::burst(const engine::Ref<GameObject>& anchor) {
  Effect_posi = anchor;
  const engine::Ref<LcAnim> self(this);
  // Each callback needs its own copy of the anchor: Effect_posi is overwritten by the next star,
  // possibly before this burst is due.
  const engine::Ref<GameObject> at = anchor;
  // The burst waits for the star to come down on its place.
  TweenEngine::value(gameObject(), 0.0f, 1.0f, starTravellingTime)
      .setOverwrite(false)
      .setOnComplete([self, at] {
        LcAnim* page = self.get();
        GameObject* spot = at.get();
        if (!page || !spot || !page->Effect) return;
        engine::Transform* t = spot->transform();
        GameObject* b = engine::instantiate(page->Effect.get(), t->position(), t->eulerAngles(), t->parent());
        b->setActive(true);
        // The copy removes itself after a second, so bursts do not pile up under the parent.
        engine::destroy(b, kBurstSeconds);
      });
}

void LcAnim::pageActions() {
  const int unlocked = PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 1);
  // Written ahead of the config check, so the stored value is reset even when there is no config
  // to run the actions.
  PlayerPrefs::setInt("LALF", 0);
  gameConfigs* config = gameConfigs::mee.get();
  if (!config) return;
  config->runActions(gameConfigs::LEVELCOMPLETE_page, level());
  PushNotificator::setPushTag("UNL", std::to_string(unlocked));
  PushNotificator::setPushTag("LALF", "0");
}

// ---- the friend-beaten notice and the booster-unlock card and notice ----

void LcAnim::ShowFBpopup() {
  show(FBpopup, true);
  if (LcFBShare* page = LcFBShare::Instance()) page->Open();
}

// Shows a booster card when the unlocked level equals the card's level exactly and its key is
// still empty. At 11 the second card appears once; if the unlocked level goes from 10 straight to
// 12, that card is passed over. The key is stored before the card is shown, which keeps it from
// coming back.
void LcAnim::BoosterUnlockPopup() {
  struct Card {
    int unlocked;
    const std::string* key;
    const char* text;
  };
  const Card cards[] = {{4, &booster1_unlock, "You have unlocked\nColor Cake"},
                        {11, &booster2_unlock, "You have unlocked\nHorizaltal Power"},
                        {12, &booster3_unlock, "You have unlocked\nVerticle Power"}};
  const int unlocked = PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 1);
  for (const Card& c : cards) {
    if (c.unlocked != unlocked || !PlayerPrefs::getString(*c.key).empty()) continue;
    PlayerPrefs::setString(*c.key, "boosterunlocked");
    show(Booster_Popup, true);
    setText(Booster_text, c.text);
    moveTo(Booster_Popup, 0, std::nullopt, kCardSeconds);
    // Starts 5 s after the call, so the card slides in for 1 s, rests for about 4 s and slides out
    // to x 10.
    moveTo(Booster_Popup, 10, std::nullopt, kCardSeconds, kCardShows);
  }
}

void LcAnim::checkUnlock() {
  const std::array<engine::Ref<GameObject>*, 5> pictures{&lolipop_pwr, &chacoplus_pwr, &grid_pwr, &magic_pwr, &swap_pwr};
  for (auto* p : pictures) show(*p, false);
  // The level-start board's notes, one level on: the board counts from the unlocked level, this page from
  // the board's level number.
  const TargetBoard::Note* note = TargetBoard::noteFor(TargetBoard::LevelNo + 1);
  if (!note || PlayerPrefs::getInt(note->flag, 0) != 0) return;
  // Marks the note as seen at once, though it appears 5 s later, so another call in between does
  // not schedule it again.
  PlayerPrefs::setInt(note->flag, 1);
  setText(boostername, note->title);
  setText(boosternametxt, note->line1);
  setText(boosternametxt2, note->line2);
  // Pairs with pictures by position, so both arrays must keep the same order. A note whose flag is
  // not listed still shows its texts, without a picture.
  const std::array<std::string_view, 5> flags{"IsLolipopUnlocked", "IsChacoplusUnlocked", "IsGridUnlocked",
                                              "IsMagicUnlocked", "IsSwapUnlocked"};
  for (size_t k = 0; k < flags.size(); ++k)
    if (flags[k] == note->flag) show(*pictures[k], true);
  invoke("showUnlockPower", kNoticeShows);
}

void LcAnim::showUnlockPower() {
  show(boosterunlock, true);
  if (GameObject* dark = blackbg.get()) {
    // A fade of zero length makes the background clear first, so the delayed fade below has
    // something to rise from.
    TweenEngine::fade(dark, 0, 0);
    TweenEngine::fade(dark, 1, 0.6f).setDelay(0.5f);
  }
  if (GameObject* note = boosterunlock.get())
    TweenEngine::moveLocalY(note, 0, 0.8f).setDelay(0.1f).setEase(engine::Ease::InOutBack);
  // The note was scheduled 5 s after checkUnlock and leaves 5 s after it appears, so it starts to
  // go about 10 s after the check.
  invoke("hideUnlockPower", kNoticeShows);
}

void LcAnim::hideUnlockPower() {
  if (GameObject* dark = blackbg.get()) TweenEngine::fade(dark, 0, 0.3f);
  // Moves the note away to y 40 but leaves it active; start is what switches it off.
  if (GameObject* note = boosterunlock.get())
    TweenEngine::moveLocalY(note, 40, 0.8f).setDelay(0.1f).setEase(engine::Ease::InOutBack);
}

void LcAnim::showStarTween(float waitTime, GameObject* star, Vector3 targetScale, Vector3 locRotation) {
  if (!star) return;
  // The raw pointer may be stale by the time the timer ends, so the callback holds a Ref and
  // checks it.
  const engine::Ref<GameObject> s(star);
  TweenEngine::value(gameObject(), 0.0f, 1.0f, waitTime + 0.1f)
      .setOverwrite(false)
      .setOnComplete([s, targetScale, locRotation] {
        GameObject* o = s.get();
        if (!o) return;
        o->transform()->setLocalScale(targetScale);
        o->transform()->setLocalEulerAngles(locRotation);
        // from() plays the tween from the given value to the current scale, so the final scale
        // must be set first. A target of 1 starts at 3 and shrinks to 1 in half a second.
        TweenEngine::scale(o, targetScale * 3, 0.5f).from();
      });
}
