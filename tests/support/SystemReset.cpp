#include "support/SystemReset.h"

#include "cards/ArrangeCards.h"
#include "cards/CSharpExtensions.h"
#include "cards/Random.h"
#include "fx/GeneralFX.h"
#include "fx/SaveNotice.h"
#include "online/CoreFaceBook.h"
#include "online/CoreSocket.h"
#include "online/CoreWebAPI.h"
#include "online/HomeSceneGift.h"
#include "online/WebUrls.h"
#include "online/ServerResponseHandler.h"
#include "online/TextToSpeech.h"
#include "platform/ServiceSlots.h"
#include "platform/StandIns.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FailurePolicy.h"
#include "platform/engine/Log.h"
#include "profile/DailyTask1.h"
#include "profile/DailyTaskAchievement.h"
#include "profile/GameRewards.h"
#include "profile/GameVar.h"
#include "profile/GlobalVariables.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"
#include "shell/CoreAdmob.h"
#include "shell/GeneralManager.h"
#include "shell/NotificationManagerAndroid.h"
#include "shell/HomeSceneController.h"
#include "shell/SpinWheelAnimation.h"
#include "shell/HomeSceneStatistics.h"
#include "shell/HomeSceneUIHandler.h"
#include "table/OfflineTable.h"

#include <gtest/gtest.h>

namespace testsupport {

void ResetSystemState() {
    // A test that leaves its engine alive would leak scene objects into the next one.
    if (engine::Engine::hasInstance()) ADD_FAILURE() << "a test left its engine running";

    LocalPlayer::Reset();
    LocalPlayer::sharedPreferencesDirectory = "/nonexistent-brindle-test-dir/"; // never import this machine's files
    GameVar::Reset();
    GlobalVariables::Reset();
    PlayerTimeStamps::SetClock(nullptr);
    GameRewards::Reset();
    DailyTask1::Reset();
    DailyTaskAchievement::Reset();
    CoreWebAPI::Reset();
    WebUrls::Reset();
    CoreFaceBook::Reset();
    HomeSceneGift::Instance = nullptr;
    TextToSpeech::Reset();
    CoreSocket::Reset();
    ServerResponseHandler::Reset();
    CoreAdmob::Reset();
    NotificationManagerAndroid::Reset();
    GeneralFX::instance = nullptr;
    SaveNotice::Reset();
    GeneralManager::instance = nullptr;
    HomeSceneController::instance = nullptr;
    SpinWheelAnimation::instance = nullptr;
    HomeSceneUIHandler::Reset();
    HomeSceneStatistics::instance = nullptr;
    OfflineTable::placingBet = false;

    Custom::ArrangeCards::Reset();
    Custom::CSharpExtensions::checkIfSame = 0;
    Custom::Random::Reset();

    // Every slot emptied, then each given its stand-in: a slot added tomorrow is emptied too, and
    // a test that needs it installs it or finds it missing by name.
    platform::ServiceSlots::ResetAll();
    platform::StandIns::InstallAll();

    engine::Log::Reset();
    engine::Log::SetEnabled(false);       // as `brindle` runs without --log; a test that reads lines turns it on
    engine::FailurePolicy::SetRethrow(true); // a throw inside a routine or handler fails the test in every build
}

} // namespace testsupport
