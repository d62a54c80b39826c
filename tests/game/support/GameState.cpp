/*
 * Puts the game's static state back to its starting values, so that one test's leftovers cannot
 * change the outcome of the next in the same process. It covers plain flags, saved paths, loaded
 * tables, event listeners and installed handlers, each reset through its owning class. A static
 * that a test can change and that is not reset here keeps its value from test to test.
 */
#include "tests/game/support/GameState.h"

#include "game/ads/ADController.h"
#include "game/ads/AdManager.h"
#include "game/ads/ConfigUtilityClient.h"
#include "game/ads/OpenAdManager.h"
#include "game/ads/TimerScript.h"
#include "game/analytics/AnalyticsInit.h"
#include "game/analytics/FlurryMsg.h"
#include "game/boot/CSVReader.h"
#include "game/boot/GameData.h"
#include "game/boot/LoadAB.h"
#include "game/boot/RiddlesReader.h"
#include "game/boot/SaveClass.h"
#include "game/experiments/ExperimentReport.h"
#include "game/experiments/PolicyManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/i18n/LanguageService.h"
#include "game/menus/MenuPanels.h"
#include "game/menus/SettingPanels.h"
#include "game/menus/StartGame.h"
#include "game/menus/ThemePanels.h"
#include "game/content/UpdatePanel.h"
#include "game/missions/MissionControl.h"
#include "game/missions/MissionPanel.h"
#include "game/missions/TopToast.h"
#include "game/play/Boosts.h"
#include "game/daily/DailyChallenge.h"
#include "game/daily/DailyPanel.h"
#include "game/play/CheckPanel.h"
#include "game/play/GameControl.h"
#include "game/play/KeyParent.h"
#include "game/play/PausePanel.h"
#include "game/play/SuccessPanel.h"
#include "game/play/Tutorial.h"
#include "game/content/LevelSelect.h"
#include "game/content/LevelUpdating.h"
#include "game/content/PullManager.h"
#include "game/play/ValueParent.h"
#include "game/profile/GameCommon.h"
#include "game/promo/PushManager.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/Lunpan.h"
#include "game/daily/DailyLunpanTest.h"
#include "game/rewards/CoinBox.h"
#include "game/rewards/OneTimeBonus.h"
#include "game/rewards/TicketPanel.h"
#include "game/play/PictureControl.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/dailygame/DailyGame.h"
#include "game/play/SpecialLevels.h"
#include "game/trivia/Trivia.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CutAnim.h"
#include "game/ui/Diagnostics.h"
#include "game/ui/LevelHooks.h"
#include "game/ui/PanelManager.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/Title.h"

namespace emblemix::testing {

void ResetGameState() {
    // Statics, as their definitions start them.
    PushUtil::PanelSettingData::Reset();
    // Drops a client set for a controller that was never created, which the next test's controller
    // would otherwise pick up.
    ADController::UseClientForNextController(nullptr);
    TimerScript::hasInterAd = false;
    // These four do not share one starting value: banner and inter begin on, native and open begin
    // off.
    ConfigUtilityClient::USEBANNER = true;
    ConfigUtilityClient::USEINTER = true;
    ConfigUtilityClient::USENATIVE = false;
    ConfigUtilityClient::USEOPEN = false;
    AnalyticsInit::ResetForTests();
    FlurryMsg::waitingList.clear();
    CSVReader::LeveldataList.clear();
    LevelUpdating::new_levels.clear();
    GameData::TestMode = false;
    LoadAB::async.reset();
    SaveClass::ReleaseSaveObject();
    SaveClass::savepath.clear();
    // An empty sink replaces whatever a test installed; a callback left in place could refer to
    // locals of a test that has ended.
    ExperimentReport::SetSink({});
    PolicyManager::SetPolicy(0, 0, 0);
    PolicyManager::countryIso.clear();
    // Listeners are removed because the objects that added them may be gone by the time the event
    // fires again.
    LanguageManager::onLanguageChanged.Clear();
    // The three tables are emptied together, so no text loaded by an earlier test can be found
    // through one of them.
    Language::LanguageService::Files.clear();
    Language::LanguageService::StringsByFile.clear();
    Language::LanguageService::Strings.clear();
    GameControl::pause = false;
    GameControl::savepath.clear();
    GameControl::ratepath.clear();
    GameControl::isGetBonus = false;
    GameControl::onResetLevel.Clear();
    KeyParent::dailyGameTakeInto = {};
    BoxAnim::onBoxOpened.Clear();
    BoxAnim::onAnimEnd.Clear();
    Theme_CoinAnim::quadrant = 0;
    // Empty is not the same as a query that answers false: without a query there is no video
    // placement at all, and with false there is one that has nothing loaded yet.
    rewardedvideo::SetLoadedQuery({});
    rewardedvideo::SetRequestHandler({});
    LevelHooks::Install(nullptr);
}

}  // namespace emblemix::testing
