/*
 * Puts process-wide state back to its starting values in one straight run of statements, with no
 * condition, early return or result. Most subsystems clear themselves through a static reset of
 * their own. Others are reached through a free function or by assigning their public statics
 * directly. A directly assigned value repeats the start value held where the static is defined, so
 * the two have to change together. The level, the map, the menus and the social layer are all
 * reset in the same call, whichever of them the last run used.
 */
#include "scenes/GameStatics.h"
#include "scenes/ScreenWiring.h"
#include "board/BoardCodes.h"
#include "shell/services/GameFlags.h"
#include "social/services/PlayCounters.h"

#include "board/Board.h"
#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/LevelVO.h"
#include "board/PieceTracker.h"
#include "board/TeskLevelParserXML.h"
#include "economy/BoosterPanel.h"
#include "economy/SelectedBoosterAnim.h"
#include "economy/BoosterStatus.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/BuyLives.h"
#include "economy/CountTimer.h"
#include "economy/DiscountStore.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/PlayTimeGift.h"
#include "economy/SideRewards.h"
#include "economy/Spinit.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "economy/multiDiscountStore.h"
#include "effects/BoyAnimController.h"
#include "effects/CharacterAnimators.h"
#include "effects/ComboPopUp.h"
#include "effects/CustomAnimations.h"
#include "effects/LolipopAnim.h"
#include "effects/PetAnimation.h"
#include "effects/Scenery.h"
#include "effects/ShuffleAnimation.h"
#include "effects/bar.h"
#include "goals/BoomEffect.h"
#include "goals/ContinueOffer.h"
#include "goals/MultiGameManager.h"
#include "goals/NoMovesPanel.h"
#include "goals/WinningConditions.h"
#include "kinds/BombPiece.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/Pell_charpiece.h"
#include "kinds/SpecialCharPiece.h"
#include "kinds/SpecialFive.h"
#include "kinds/SpecialSix.h"
#include "kinds/TimerBombPiece.h"
#include "kinds/VerticalPiece.h"
#include "level_map/ChallengeModePanel.h"
#include "level_map/LController.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/onMouseDownFun.h"
#include "level_screens/LFAnim.h"
#include "level_screens/LcAnim.h"
#include "level_screens/LcFBShare.h"
#include "level_screens/LevelComplete.h"
#include "level_screens/LevelFail.h"
#include "level_screens/PausePanel.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "level_screens/TargetPopup.h"
#include "scenes/Scenes.h"
#include "services/inhouse/ExitPageImage.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/ImageLoader.h"
#include "services/inhouse/PloverSdkManager.h"
#include "services/inhouse/PushNotificator.h"
#include "services/inhouse/SteamCloudPrefs.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/FXToggle.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/BackButton.h"
#include "shell/CorvaneLogoAnim.h"
#include "shell/services/EventManager.h"
#include "shell/ExitPage.h"
#include "shell/ExitPopup.h"
#include "shell/services/FadeImage.h"
#include "shell/services/ListenerClass.h"
#include "shell/Loading.h"
#include "shell/MainCharacter.h"
#include "shell/MainMenu.h"
#include "shell/MapPopups.h"
#include "shell/Menu.h"
#include "shell/MoreGamesList.h"
#include "shell/services/PopUpSoundAnim.h"
#include "shell/ProgressBar.h"
#include "shell/services/RPlayer.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/SettingPanel.h"
#include "shell/services/SoundManager.h"
#include "shell/services/UIResolutionSet.h"
#include "shell/services/commonData.h"
#include "shell/services/languageSetup.h"
#include "shell/loadingHelp.h"
#include "social/FBLoginButton.h"
#include "social/FBMainMenu.h"
#include "social/FBMessageButton.h"
#include "social/FBPopups.h"
#include "social/FriendsList.h"
#include "social/GSConfig.h"
#include "social/GameStateManager.h"
#include "social/GetPlayFabData.h"
#include "social/GetPlayFabFriendData.h"
#include "social/InitializeParseUser.h"
#include "social/LivesHandler.h"
#include "social/PlayFabHandler.h"
#include "social/PlayFabInit.h"
#include "social/services/PushTags.h"
#include "social/SelectAllFriends.h"
#include "social/SliderControlHorizontal.h"
#include "social/parseScoreLoaderScript.h"
#include "social/TabSelector.h"
#include "tutorial/ButtonsHandler.h"
#include "tutorial/HelpManager.h"
#include "tutorial/NewUserHelp.h"

namespace scenes {

// Statements run in the order written, so a reset that reads another class's static sees the start
// value if that class stands higher up, and the old run's value if it stands lower. GameManager,
// for example, is reset before Board. Keep this in mind when moving a line or adding one.
void resetGameStatics() {
  clearScreenCalls();
  GameFlags::resetStatics();
  PregameBoard::values.reset();
  // assign sets the length as well as the values: whatever the list held before, it ends with
  // exactly kCounters zeros, so every index below kCounters is valid straight after the reset.
  PlayCounters::objCollectList.assign(PlayCounters::kCounters, 0);
  // Falls together with the list above, since the fresh zeros did not come from a load.
  PlayCounters::loaded_ = false;
  // makeTutorial and makeDimmingLayer ask this class for the current level through a static call,
  // taking no level as an argument, so what they build depends on the state held here.
  TeskLevelParserXML::resetStatics();
  TargetPopup::resetStatics();
  LevelsController::resetStatics();
  ChallengeModePanel::resetStatics();
  PausePanel::resetStatics();
  QuitBoard::resetStatics();
  // makeLevelFail does not set this flag when it builds a page, so making a new page there would
  // not lower a true left by an earlier run.
  LevelFail::OpenBuyLivesPopup = false;
  GameManager::resetStatics();
  BrixUtils::resetStatics();
  BrixRelay::resetStatics();
  Board::resetStatics();
  PieceTracker::resetStatics();
  WinningConditions::resetStatics();
  MultiGameManager::resetStatics();
  StoreManager::resetStatics();
  CountTimer::resetStatics();
  BuyLives::resetStatics();
  // A free function, so a search for the ::resetStatics calls does not find it; clearScreenCalls
  // at the top is another.
  resetSideRewardStatics();
  ExtraPack::resetStatics();
  Extrapack_btns::resetStatics();
  BoosterStrip::resetStatics();
  BoosterPopup::resetStatics();
  BoosterPanel::resetStatics();
  SelectedBoosterAnim::resetStatics();
  GSConfig::resetStatics();
  // Static functions cannot be virtual, so no call on a shared base would reach these classes. A
  // further piece kind with statics needs a line of its own.
  HorizontalPiece::resetStatics();
  VerticalPiece::resetStatics();
  BombPiece::resetStatics();
  SpecialSix::resetStatics();
  SpecialFive::resetStatics();
  TimerBombPiece::resetStatics();
  Pell_charpiece::resetStatics();
  SpecialCharPiece::resetStatics();
  // The level's popups, pages and the shell services they use.
  NoMovesPanel::resetStatics();
  Store::resetStatics();
  BackButton::resetStatics();
  commonData::isPopupOpened = false;
  PopUpNavigator::resetStatics();
  onMouseDownFun::resetStatics();
  LcAnim::resetStatics();
  LFAnim::resetStatics();
  BoomEffect::resetStatics();
  BGSoundManager::resetStatics();
  SoundManager::resetStatics();
  // makeLoadingCover writes the level's music into this manager's Sounds through Instance(). Reset
  // first and build the scene afterwards, or that entry can be lost.
  AudioClipManager::resetStatics();
  FXToggle::resetStatics();
  gameConfigs::resetStatics();
  Loading::resetStatics();
  EventManager::resetStatics();
  // This line and the next only let go of what they referred to; no call here destroys an object.
  // Readers find null until something sets them again.
  FadeImage::Instance = nullptr;
  ListenerClass::mygobj = nullptr;
  ShuffleAnimation::resetStatics();
  CustomAnimations::resetStatics();
  bar::resetStatics();
  BoyAnimController::resetStatics();
  PlayFabHandler::resetStatics();
  PlayFabInit::resetStatics();
  GetPlayFabData::resetStatics();
  InitializeParseUser::resetStatics();
  GameStateManager::resetStatics();
  PushTags::resetStatics();
  PopUpSoundAnim::resetStatics();
  LController::resetStatics();
  TargetBoard::resetStatics();
  LoadThisLevel::lvlnum = 0;
  NewUserHelp::resetStatics();
  // makeTutorial points the static layoutSpace at an object under the board, but returns before
  // that when the level's showhelp is 0. Without a reset, a game on such a level would still hold
  // the pointer into an earlier game's board.
  ButtonsHandler::resetStatics();
  HelpManager::resetStatics();
  Menu::resetStatics();
  MainCharacter::resetStatics();
  // Decides how makePopUpNavigator works: true builds the older result pages at once, false leaves
  // the newer ones to be made when first needed. After this line a level scene gets the newer
  // pages unless the flag is raised again before the scene is built.
  scenes::MapGeneration::older = false;
  ProgressBar::resetStatics();
  loadingHelp::resetStatics();
  languageSetup::resetStatics();
  // The menus, the map's popups, the social layer and the maker's services.
  DiscountStore::resetStatics();
  PlayTimeGift::resetStatics();
  Spinit::resetStatics();
  LevelComplete::resetStatics();
  LcFBShare::resetStatics();
  ExitPageImage::resetStatics();
  GameConfigs2015::resetStatics();
  ImageLoader::resetStatics();
  PloverSdkManager::resetStatics();
  PushNotificator::resetStatics();
  SteamCloudPrefs::resetStatics();
  ExitPage::resetStatics();
  ExitPopup::resetStatics();
  MainMenu::resetStatics();
  // This class and the two after it have no header of their own name among the includes, so their
  // declarations arrive through another one. An include whose name does not appear in this
  // function may still be needed.
  RatePopup::resetStatics();
  RemoveAdsPopup::resetStatics();
  SharePopup::resetStatics();
  RPlayer::resetStatics();
  SettingPanel::resetStatics();
  FBLoginButton::resetStatics();
  FBMainMenu::resetStatics();
  FBPopups::resetStatics();
  FriendsList::resetStatics();
  GetPlayFabFriendData::resetStatics();
  LivesHandler::resetStatics();
  SelectAllFriends::resetStatics();
  SliderControlHorizontal::resetStatics();
  parseScoreLoaderScript::resetStatics();
  TabSelector::resetStatics();
  // The values of classes that keep no reset of their own, as they start.
  LevelVO::USER_MOTIVATION_CODE.clear();
  // Not every start value here is zero or false: this one is 6, AfterAnimation::num is 1 and
  // CanMoreGamesClick is true. Clearing the group uniformly would start those three wrongly.
  LevelVO::USER_MOTI_LEVELFCOUNT = 6;
  LevelVO::USER_MOTI_pFall.clear();
  ContinueOffer::isoutofMovesAndTime = false;
  LolipopAnim::LolyPopInActive = false;
  balloonMovement::remainingMoves = 0;
  FoxAnimss::StopAnimating = FoxAnimss::PlayHittingAnim = false;
  CharController::isplaying = false;
  ComboPopUp::IsColorBombUsed = false;
  PetAnimation::Bgindex = 0;
  AfterAnimation::num = 1;
  UIResolutionSet::Multiplier = 0;
  UIResolutionSet::isDefaultResolution = false;
  CorvaneLogoAnim::isSkipLeelbtn = false;
  // The chain gives all four flags the one literal at its end. To start one of them as true, take
  // it out of the chain, because changing the literal changes all four.
  SETTINGUTILS::music = SETTINGUTILS::sound = SETTINGUTILS::Notification = SETTINGUTILS::Hint = false;
  MoreGamesList::CanMoreGamesClick = true;
  randomDiscount::RandomDiscOffer = 0;
  // Handlers add up across runs if they stay: one left over plus one newly added would mean two
  // calls for a single event.
  AskLives::AskLifeEvent.clear();
}

}  // namespace scenes
