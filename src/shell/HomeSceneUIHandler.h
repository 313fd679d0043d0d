#pragma once
// The controller of "HomeScene": the player's summary, the slot-bonus countdown, the gift badge,
// the home screen's controls (names in any letter case) opening their panels, the back key and
// the exit question, the home music, the rewarded video offer, the invitation, the rating prompt
// and the saves when the application pauses. Other components reach it through `Instance`.
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CoreWebAPI;

namespace engine {
class Button;
class Element;
class Image;
class Text;
} // namespace engine

class HomeSceneBouns;
class HomeSceneFeedback;
class HomeSceneSettings;
class HomeSceneGift;
class HomeSceneRank;
class HomeSceneRules;
class HomeSceneStore;
class HomeSceneStatistics;
class MysteryGiftAnimation;
class SpinWheelAnimation;
class HomeSceneSingleplayerLobby;
class HomeSceneRewards;
class HomeSceneDailyTask1;

class HomeSceneUIHandler : public engine::Component {
public:
    static inline HomeSceneUIHandler* Instance = nullptr; // the running home screen

    static constexpr const char* NoInternet = "You are not connected to Internet";
    static constexpr const char* ExitQuestion = "Are you sure you want to exit?";
    static constexpr const char* LoginQuestion = "To use this feature you need to login with Brindle Social, would you like to login now?";
    // The video offer's question, with the chips the player's level is paid.
    static std::string VideoQuestion(std::int64_t chips);
    static std::string VideoLabel(std::int64_t chips); // "+$1K" on the home control
    static constexpr const char* RatingLevelKey = "Ratinglvl";

    // Scene data
    engine::Element* ToastPanel = nullptr;          // parent of the home screen's toasts and pop-ups
    engine::Text* PlayerName = nullptr;
    engine::Text* Playerlevel = nullptr;
    engine::Text* PlayerBalance = nullptr;
    engine::Image* PlayerImage = nullptr;
    engine::Image* PlayerLevelProgress = nullptr;   // filled 0..1
    std::vector<engine::Sprite> AvtarSprite;        // indexed by LocalPlayer::AvatarIndex
    HomeSceneBouns* BounsPanel = nullptr;
    HomeSceneFeedback* Feedbackpanel = nullptr;
    HomeSceneSettings* SettingsPanel = nullptr;
    HomeSceneGift* GiftPanel = nullptr;
    HomeSceneRank* RankPanel = nullptr;
    HomeSceneRules* RulesPanel = nullptr;
    HomeSceneStore* StorePanel = nullptr;
    HomeSceneStatistics* StatisticsPanel = nullptr;
    MysteryGiftAnimation* MysterAnimationPanel = nullptr;
    SpinWheelAnimation* SpinwheelPanel = nullptr;
    HomeSceneSingleplayerLobby* SinglePlayerPanel = nullptr;
    HomeSceneRewards* RewardsPanel = nullptr;
    engine::Element* DailyTask = nullptr;           // shown with the daily tasks, hidden with the rewards
    HomeSceneDailyTask1* DailyTaskPanel = nullptr;
    engine::Button* MystryGiftButton = nullptr;
    std::array<engine::Sprite, 2> MysteryGiftSprite{}; // [0] available, [1] not yet
    engine::Element* spinbutton = nullptr;
    engine::Text* spinWheelCaption = nullptr;       // under the waiting wheel: when it is back
    engine::Text* bounstext = nullptr;              // its parent's picture shows the bonus state
    engine::Element* FBbutton = nullptr;
    engine::Text* watchVideoText = nullptr;
    std::array<engine::Sprite, 2> BounsSprite{};    // [0] counting down, [1] ready
    engine::Text* RewardsBalance = nullptr;
    float bounsHoursOffset = 2;                     // hours between two slot bonuses
    std::string storePageAddress;                   // the game's store page, for the invitation; "" none
    // The shared server this game plays on (--web-base), for a friend to join; "" for the one
    // the game runs itself, which no friend can reach.
    static inline std::string sharedServerAddress;
    static constexpr const char* InviteCopied = "Invitation copied to the clipboard";

    std::string InvitationText() const;             // what INVITE copies or shares

    bool setBonusSprite = false;                    // the slot bonus can be collected
    bool spriteset = false;                         // the ready picture is applied

    static constexpr float GiftBadgeSeconds = 25;
    static constexpr float TimedControlsSeconds = 1; // how often the wheel and the chest look at the clock

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pausestatus) override;
    void OnDestroy() override;

    void OnUIButtonClick(std::string_view name);    // the home screen's controls, any letter case
    void goBack();                                  // closes the nine panels, or asks to exit
    void updateUI();                                // the summary from the record; also pushes the session
    bool AskForRating();                            // true at the levels the rating prompt is due (and books the next)
    void UpdateBounsTime();
    void SetBonusSprite();
    void showRewardedPopup(const std::string& amount);
    void PlaySound();

    void CheckAndSetMysteryGift();                  // chest pressable once its time has come
    void CheckSpinWheelTimeAndSet();                // wheel control shown once a day has passed
    void CheckAndLoadStore();                       // opens the store when another screen asked for it
    void RefreshTimedControls();                    // the three checks above; run again after a gift or a spin has paid

    engine::Routine LoadProfilePicture();
    engine::Routine BacgroundMusic();
    engine::Routine checkedAndsetGiftBling();
    engine::Routine inviteFrnd();
    engine::Routine WatchVideo();

    static bool CheckInternet();                    // the device can reach the web service
    static void Reset();                            // the class-wide state of a fresh process

private:
    void showToast(const std::string& message, float seconds);
    void exitGame();                                // the exit question's "yes"
    void loginFacebook();
    void onSessionChanged();                        // after a social login, name or logout
    void listenToWebClient();                       // refresh after a restore, toast the welcome bonus
    void stopListeningToWebClient();

    CoreWebAPI* webClient_ = nullptr;               // the client listened to, and its listener keys
    std::size_t restoredKey_ = 0, bonusKey_ = 0;
    std::size_t sessionListener_ = 0;
    float sinceTimedCheck_ = 0;
};
