/*
 * Puts a newly made test double into the process-wide slot of one device service after another,
 * through each service's SetInstance.
 */
#include "platform/StandIns.h"

#include "platform/MemoryStoredSettings.h"
#include "platform/RecordingClipboard.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/RecordingNotificationService.h"
#include "platform/RecordingOpenUrl.h"
#include "platform/RecordingShareSheet.h"
#include "platform/ScriptedAdsSdk.h"
#include "platform/ScriptedHttpClient.h"
#include "platform/ScriptedPurchaseService.h"
#include "platform/SocialScriptedSdk.h"
#include "platform/SwitchReachability.h"

namespace platform {

// Every call builds new objects, so a second call replaces the doubles and whatever state a test
// left in them; fetch a double again afterwards instead of keeping an earlier pointer.
void StandIns::InstallAll() {
    StoredSettings::SetInstance(std::make_shared<MemoryStoredSettings>());
    HttpClient::SetInstance(std::make_shared<ScriptedHttpClient>());
    // Built with its default argument, so the network starts as reachable until a test calls
    // SetReachable(false).
    Reachability::SetInstance(std::make_shared<SwitchReachability>());
    SocialSdk::SetInstance(std::make_shared<SocialScriptedSdk>());
    AdsSdk::SetInstance(std::make_shared<ScriptedAdsSdk>());
    PurchaseService::SetInstance(std::make_shared<ScriptedPurchaseService>());
    NotificationService::SetInstance(std::make_shared<RecordingNotificationService>());
    ShareSheet::SetInstance(std::make_shared<RecordingShareSheet>());
    OpenUrl::SetInstance(std::make_shared<RecordingOpenUrl>());
    AudioDevice::SetInstance(std::make_shared<RecordingAudioDevice>());
    Clipboard::SetInstance(std::make_shared<RecordingClipboard>());
}

} // namespace platform
