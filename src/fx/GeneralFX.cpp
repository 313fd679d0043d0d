/*
 * Shows dialogs, toasts and pop-ups made from the scene's templates, and plays its sounds. Both
 * dialog calls meet in showDialogFrom; a template that yields no element ends the call without a
 * sound. Apart from the rating pop-up, whatever is shown is handed to the engine for removal after
 * a set time. A clip name becomes an index into audioClips, and the same index picks the player in
 * sourceList, so the two lists must keep the same order.
 */
#include "fx/GeneralFX.h"

#include "platform/engine/Log.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "fx/ExitDialog.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameName(std::string_view a, std::string_view b) {
    // The length test must come first: this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Does nothing when there is no first child or it has no Text, so such a template shows its own
// wording.
void setFirstChildText(engine::Element& element, const std::string& text) {
    if (engine::Element* first = element.child(0))
        if (auto* label = first->GetComponent<engine::Text>()) label->text = text;
}

} // namespace

void GeneralFX::Awake() { instance = this; }

void GeneralFX::Start() { makeSources(); }

void GeneralFX::Update() { saveNotice_.Update(*this); }

// Also made on first use, so a component that starts before this one in the same frame can
// already play its music.
void GeneralFX::makeSources() {
    // The flag, not the list's size, marks the work as done. Clips added to audioClips after the
    // first call therefore get no player.
    if (sourcesMade_) return;
    sourcesMade_ = true;
    sourceList.clear();
    for (const auto& clip : audioClips) {
        // A null clip gets a player too, which keeps the indexes aligned: with clips a, null, b,
        // the sound b is number 2 in both lists.
        auto& source = element().AddComponent<engine::AudioSource>();
        source.clip = clip;
        sourceList.push_back(&source);
    }
}

void GeneralFX::OnDestroy() {
    // Another service may have taken the pointer in its own Awake by now, and clearing it then
    // would cut callers off from the running one.
    if (instance == this) instance = nullptr;
}

// Looks under every root. A dialog that is answered or destroyed but still in the tree does not
// block the next question.
bool GeneralFX::questionOpen() const {
    for (engine::Element* root : engine().roots())
        for (ExitDialog* open : root->GetComponentsInChildren<ExitDialog>())
            if (open->isQuestion() && !open->answered() && !open->element().destroyed()) return true;
    return false;
}

// Whether onNoClicked holds a function decides the form. A caller who wants two answers but
// nothing done on "no" passes an empty lambda, as the logout question does; nullptr gives a
// notice, which also skips the check for an open question.
void GeneralFX::showDialogFrom(const engine::Prefab& prefab, const std::string& message, float lifetime,
                               bool useEmptyDialog, Callback onYesClicked, Callback onNoClicked) {
    // One question at a time: a second one, however it was asked, would hide the first one's answers.
    if (onNoClicked && questionOpen()) {
        // Neither callback of a refused question ever runs, so the caller must not wait for an
        // answer.
        engine::Log::Warning("a question while another is open is refused: " + message);
        return;
    }
    auto dialog = engine().Instantiate(prefab);
    if (!dialog) return;
    ExitDialog::PlaceOnCanvas(*dialog);
    if (useEmptyDialog) {
        if (auto* background = dialog->GetComponent<engine::Image>()) background->sprite = EmptyDialogSprite;
        if (engine::Element* text = dialog->child(0)) text->SetActive(true);
    }
    PlayClip("popup");
    engine().Destroy(dialog, lifetime); // answered or not; a dialog that times out runs no callback
    if (auto* exitDialog = dialog->GetComponent<ExitDialog>()) {
        if (onNoClicked) exitDialog->SetCallbacks(std::move(onYesClicked), std::move(onNoClicked));
        else exitDialog->SetCallbacks(std::move(onYesClicked));
    }
    setFirstChildText(*dialog, message);
}

void GeneralFX::ShowDialog(const std::string& message, bool useEmptyDialog, Callback onYesClicked, Callback onNoClicked) {
    showDialogFrom(popDialog, message, DialogSeconds, useEmptyDialog, std::move(onYesClicked), std::move(onNoClicked));
}

void GeneralFX::ShowFacebookDialog(const std::string& message, Callback onYesClicked, Callback onNoClicked) {
    showDialogFrom(FacebookPop, message, FacebookDialogSeconds, false, std::move(onYesClicked), std::move(onNoClicked));
}

void GeneralFX::ShowToast(const std::string& message, float duration, engine::Element* parentPanel) {
    engine::Log::Info("popup");
    auto toast = engine().Instantiate(popToast, parentPanel);
    if (!toast) return;
    PlayClip("popup");
    // Replaces the position the template came with, so the toast sits at its parent's origin.
    toast->localPosition = {0, 0, 0};
    setFirstChildText(*toast, message);
    engine().Destroy(toast, duration);
}

std::shared_ptr<engine::Element> GeneralFX::showPopUp(const engine::Prefab& prefab, engine::Element* parent,
                                                      std::string_view clip, float lifetime) {
    auto popUp = engine().Instantiate(prefab, parent); // keeps the template's local layout
    if (!popUp) return nullptr;
    PlayClip(clip);
    // A lifetime of 0 schedules no removal; the rating pop-up relies on this.
    if (lifetime > 0) engine().Destroy(popUp, lifetime);
    return popUp;
}

void GeneralFX::ShowNoInternetPopUp(engine::Element* parentobject) {
    showPopUp(Nointernetpop, parentobject, "popup", NoInternetSeconds);
}

void GeneralFX::ShowLvlUnlockpop(engine::Element* parentobject) {
    showPopUp(lvlUnlockpop, parentobject, "popup", LevelUnlockSeconds);
}

void GeneralFX::ShowRewarCompletePop(engine::Element* parentobject, const std::string& RewarMsg) {
    auto popUp = engine().Instantiate(RewardPop, parentobject);
    if (!popUp) return;
    setFirstChildText(*popUp, RewarMsg);
    PlayClip("popup");
    engine().Destroy(popUp, RewardCompleteSeconds);
}

void GeneralFX::ShowLvlUpPop(engine::Element* parentobject, const std::string& bonusValue) {
    auto popUp = engine().Instantiate(lvlupPop, parentobject);
    if (!popUp) return;
    // The value is inserted as given: "5000" becomes "$5000 CHIPS", so any digit grouping must
    // already be in it.
    setFirstChildText(*popUp, "$" + bonusValue + " CHIPS");
    PlayClip("leveluppop");
    engine().Destroy(popUp, LevelUpSeconds);
}

void GeneralFX::ShowRatingPopUp(engine::Element* parentobject) { showPopUp(RatingPop, parentobject, "popup", 0); }

int GeneralFX::clipIndexOf(std::string_view clipName) const {
    // Null entries are skipped but still counted, so the result remains valid for sourceList. Of
    // two clips with the same name, only the first can be reached by name.
    for (std::size_t i = 0; i < audioClips.size(); ++i)
        if (audioClips[i] && sameName(audioClips[i]->name, clipName)) return static_cast<int>(i);
    return -1;
}

void GeneralFX::PlayClip(std::string_view clipName) {
    engine::Log::Info("sound: " + std::string(clipName));
    // The sound setting is tested here and not in the index overload, which plays even when
    // effects are off.
    if (audioClips.empty() || !LocalPlayer::isSoundEnabled) return;
    const int index = clipIndexOf(clipName);
    if (index < 0) return;
    PlayClip(index);
    engine::Log::Info("sound play index for: " + std::string(clipName) + ":: " + std::to_string(index));
}

void GeneralFX::PlayClip(int clipIndex) {
    makeSources();
    if (clipIndex < 0 || clipIndex >= static_cast<int>(sourceList.size())) return;
    sourceList[static_cast<std::size_t>(clipIndex)]->Play();
}

// Ignoring the settings matters: resetToGuest restores a switched-off music setting first and
// stops the lobby music afterwards.
void GeneralFX::StopClip(std::string_view clipName) {
    if (audioClips.empty()) return;
    if (const int index = clipIndexOf(clipName); index >= 0) StopClip(index);
}

void GeneralFX::StopClip(int clipindex) {
    makeSources();
    if (clipindex < 0 || clipindex >= static_cast<int>(sourceList.size())) return;
    sourceList[static_cast<std::size_t>(clipindex)]->Stop();
}

void GeneralFX::Playmusic(std::string_view clipName) {
    if (audioClips.empty() || !LocalPlayer::isMusicEnabled) return;
    makeSources();
    const int index = clipIndexOf(clipName);
    if (index < 0 || index >= static_cast<int>(sourceList.size())) return;
    engine::AudioSource* player = sourceList[static_cast<std::size_t>(index)];
    // Each clip has its own player, so starting one track does not stop another; the caller stops
    // the old one with StopClip.
    player->loop = true;
    player->Play();
}
