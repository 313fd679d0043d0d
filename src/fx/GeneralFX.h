#pragma once
// The shared feedback service of a scene: dialogs with one or two answers, toasts, the fixed
// pop-ups, and sound effects and music by clip name (letter case ignored). Each scene holds one;
// callers reach the running one through `instance` and test it first.
#include "fx/SaveNotice.h"
#include "platform/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Prefab.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Element;
}

class GeneralFX : public engine::Component {
public:
    using Callback = std::function<void()>;

    static inline GeneralFX* instance = nullptr; // the running scene's service

    static constexpr float DialogSeconds = 10;
    static constexpr float FacebookDialogSeconds = 7;
    static constexpr float NoInternetSeconds = 6;
    static constexpr float LevelUnlockSeconds = 6;
    static constexpr float RewardCompleteSeconds = 4.5f;
    static constexpr float LevelUpSeconds = 4;

    // Scene data
    engine::Sprite EmptyDialogSprite;  // background of the plain dialog
    engine::Prefab popDialog;          // question/notice: ExitDialog; children message, yes, no, single yes
    engine::Prefab popToast;           // toast; first child the message
    engine::Prefab Nointernetpop;
    engine::Prefab lvlUnlockpop;
    engine::Prefab lvlupPop;           // first child the bonus text
    engine::Prefab RatingPop;
    engine::Prefab FacebookPop;        // ExitDialog; first child the message
    engine::Prefab RewardPop;          // first child the message
    std::vector<std::shared_ptr<const platform::AudioClip>> audioClips; // every sound of the scene
    std::vector<engine::AudioSource*> sourceList;                       // player i holds clip i; made at start

    void Awake() override;
    void Start() override;
    void Update() override; // the save notices
    void OnDestroy() override;

    // A modal dialog removed after 10 s whether answered or not; without onNoClicked it has one
    // answer. A question (two answers) asked while another is open and unanswered is refused.
    void ShowDialog(const std::string& message, bool useEmptyDialog, Callback onYesClicked, Callback onNoClicked = nullptr);
    void ShowFacebookDialog(const std::string& message, Callback onYesClicked, Callback onNoClicked); // removed after 7 s
    void ShowToast(const std::string& message, float duration, engine::Element* parentPanel);          // removed after `duration` s

    void ShowNoInternetPopUp(engine::Element* parentobject);
    void ShowLvlUnlockpop(engine::Element* parentobject);
    void ShowRewarCompletePop(engine::Element* parentobject, const std::string& RewarMsg);
    void ShowLvlUpPop(engine::Element* parentobject, const std::string& bonusValue); // "$" + bonusValue + " CHIPS"
    void ShowRatingPopUp(engine::Element* parentobject);                             // stays until its own controls close it

    void PlayClip(std::string_view clipName);  // once, when sound effects are on
    void PlayClip(int clipIndex);              // from the beginning, if that player exists
    void StopClip(std::string_view clipName);  // whatever the settings
    void StopClip(int clipindex);
    void Playmusic(std::string_view clipName); // looped, when music is on

private:
    bool questionOpen() const;                        // an unanswered two-answer dialog is up
    int clipIndexOf(std::string_view clipName) const; // first clip so named, any letter case; -1 when none
    void makeSources();
    void showDialogFrom(const engine::Prefab& prefab, const std::string& message, float lifetime, bool useEmptyDialog,
                        Callback onYesClicked, Callback onNoClicked);
    std::shared_ptr<engine::Element> showPopUp(const engine::Prefab& prefab, engine::Element* parent, std::string_view clip,
                                               float lifetime);

    bool sourcesMade_ = false;
    SaveNotice saveNotice_;
};
