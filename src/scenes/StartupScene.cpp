#include "scenes/StartupScene.h"

#include "art/SpriteNames.h"
#include "online/CoreFaceBook.h"
#include "online/CoreSocket.h"
#include "online/CoreWebAPI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Engine.h"
#include "scenes/FeedbackTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/SocialLoginTemplate.h"
#include "scenes/home/HomeStyle.h"
#include "profile/DailyTask1.h"
#include "profile/DailyTaskAchievement.h"
#include "profile/GameRewards.h"
#include "shell/CoreAdmob.h"
#include "shell/GeneralManager.h"
#include "shell/NotificationManagerAndroid.h"

void StartupScene::Build(engine::Engine&, engine::Element& sceneRoot) {
    auto canvas = SceneKit::Canvas(sceneRoot, "LoadingScreen");
    SceneKit::Panel(canvas.get(), "Background", {0, 0, 0}, {1920, 1080}, nullptr, {0.05f, 0.22f, 0.14f, 1})
        ->GetComponent<engine::Image>()
        ->fillsWindow = true;
    SceneKit::Panel(canvas.get(), "Logo", {0, 120, 0}, {900, 420}, SceneKit::Sprite(art::Logo, 900, 420));
    SceneKit::Label(canvas.get(), "Title", "Brindle Poker", {0, -160, 0}, {1200, 120}, 72);
    SceneKit::Label(canvas.get(), "LoadingText", "Loading...", {0, -320, 0}, {800, 80}, 44);
    FeedbackTemplates::AddGeneralFX(*engine::Element::Create("GeneralFX", canvas.get()));

    // Kept across every scene load, with whatever is placed below it.
    auto root = engine::Element::Create("GeneralManager", &sceneRoot);
    auto& manager = root->AddComponent<GeneralManager>();
    manager.IsLogEnabled = engine::Log::enabled(); // as the run was started: `brindle --log` keeps it on
    root->AddComponent<GameRewards>();
    // A stand-in placed before start-up (a test's recording one) keeps its place.
    if (!DailyTask1::instance) root->AddComponent<DailyTask1>();
    if (!DailyTaskAchievement::instance) root->AddComponent<DailyTaskAchievement>();
    auto& ads = root->AddComponent<CoreAdmob>();
    ads.OnAdClosedEvent.AddListener([&ads] { ads.HandleRewardBasedVideoClosed(); }); // the next video loads at once
    // The web client, on the base the composition root chose (WebUrls).
    if (!CoreWebAPI::instance) root->AddComponent<CoreWebAPI>();
    if (!CoreFaceBook::instance) {
        auto& facebook = root->AddComponent<CoreFaceBook>();
        facebook.loginDialog = SocialLoginTemplate::Dialog();
        if (const std::string page = HomeStyle::StorePage; !page.empty()) {
            facebook.shareContentUrl = page;
            facebook.sharePictureUrl = page + "/icon.png";
        }
    }

    // The live-server client keeps itself across loads; nothing in the game connects it.
    engine::Element::Create("CoreSocket", &sceneRoot)->AddComponent<CoreSocket>();
    // The reminders keep themselves across loads too; loading the record may cancel through them.
    engine::Element::Create("NotificationManagerAndroid", &sceneRoot)->AddComponent<NotificationManagerAndroid>();
}
