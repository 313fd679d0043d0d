/*
 * Builds the pop-ups of a scene's feedback service in code and hands them over as functions that
 * make them. Each maker returns a root without a parent, with its message, its buttons and, where
 * it needs one, the component that answers them. The dialog picture and the clips are fetched at
 * wiring time, while a pop-up is built only when its function is called.
 */
#include "scenes/FeedbackTemplates.h"

#include "art/SpriteNames.h"
#include "platform/engine/Element.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "scenes/SceneClips.h"
#include "scenes/SceneKit.h"
#include "scenes/home/RatingPopTemplate.h"
#include "fx/ExitDialog.h"
#include "fx/GeneralFX.h"
#include "fx/NointernetDismiss.h"
#include "fx/TableUnlock.h"
#include "fx/Toast.h"

namespace {

const engine::Color Ink{0.08f, 0.09f, 0.12f, 0.92f};

// Dialog children in the order ExitDialog expects: message, yes, no, single yes (hidden).
std::shared_ptr<engine::Element> dialog(const char* name) {
    auto root = SceneKit::Panel(nullptr, name, {0, 0, 0}, {900, 480}, SceneKit::Sprite(art::Panel, 900, 480));
    // The button lambdas hold this component by reference; the buttons hang under the same root,
    // so they must not be moved to another tree that outlives it.
    auto& exitDialog = root->AddComponent<ExitDialog>();
    SceneKit::Label(root.get(), "message", "", {0, 55, 0}, {820, 230}, 42);
    SceneKit::Button(root.get(), "yes", "YES", {-180, -150, 0}, {280, 100}, [&exitDialog] { exitDialog.OnButtonClick("yes"); });
    SceneKit::Button(root.get(), "no", "NO", {180, -150, 0}, {280, 100}, [&exitDialog] { exitDialog.OnButtonClick("no"); });
    // Same name and answer as the first button, but centred for a dialog with a single choice.
    // Code that looks up "yes" by name has two matches, so the child order matters.
    auto single = SceneKit::Button(root.get(), "yes", "OK", {0, -150, 0}, {280, 100}, [&exitDialog] { exitDialog.OnButtonClick("yes"); });
    single->SetActive(false);
    return root;
}

std::shared_ptr<engine::Element> toast() {
    auto root = SceneKit::Panel(nullptr, "Toast", {0, 0, 0}, {1000, 120}, nullptr, Ink);
    root->drawnOver = true; // a toast speaks over the screen for a moment
    auto& fade = root->AddComponent<Toast>();
    SceneKit::Label(root.get(), "message", "", {0, 0, 0}, {960, 110}, 36);
    // The button sits on the root itself, so the strip takes the press without a separate control.
    auto& press = root->AddComponent<engine::Button>();
    press.onClick.AddListener([&fade] { fade.clicked(); });
    return root;
}

// Dismiss needs only an onDismiss() method; the compiler checks it, so the two pop-up components
// need no common base.
template <class Dismiss>
std::shared_ptr<engine::Element> closablePopUp(const char* name, const char* message) {
    auto root = SceneKit::Panel(nullptr, name, {0, 0, 0}, {800, 420}, SceneKit::Sprite(art::Panel, 800, 420));
    auto& dismiss = root->AddComponent<Dismiss>();
    SceneKit::Label(root.get(), "message", message, {0, 60, 0}, {740, 200}, 44);
    SceneKit::Button(root.get(), "close", "CLOSE", {0, -130, 0}, {280, 100}, [&dismiss] { dismiss.onDismiss(); });
    return root;
}

// Carries no button or component, so closing it is left to whoever shows it.
std::shared_ptr<engine::Element> messagePopUp(const char* name, const char* message) {
    auto root = SceneKit::Panel(nullptr, name, {0, 0, 0}, {800, 360}, SceneKit::Sprite(art::Panel, 800, 360));
    SceneKit::Label(root.get(), "message", message, {0, 0, 0}, {740, 300}, 48);
    return root;
}

} // namespace

GeneralFX& FeedbackTemplates::AddGeneralFX(engine::Element& host) {
    auto& fx = host.AddComponent<GeneralFX>();
    fx.EmptyDialogSprite = SceneKit::Sprite(art::Panel, 900, 480);
    // Each call makes a fresh tree, so two dialogs open at once share no message or button state.
    fx.popDialog = [] { return dialog("Dialog"); };
    fx.FacebookPop = [] { return dialog("FacebookDialog"); };
    fx.popToast = [] { return toast(); };
    fx.Nointernetpop = [] { return closablePopUp<NointernetDismiss>("NoInternetPopUp", "No Internet Connection"); };
    fx.lvlUnlockpop = [] { return closablePopUp<TableUnlock>("TableUnlockedPopUp", "New Table Unlocked!"); };
    // The text starts empty and has to be set on the "message" child after the pop-up is made.
    fx.lvlupPop = [] { return messagePopUp("LevelUpPopUp", ""); };
    fx.RewardPop = [] { return messagePopUp("RewardPopUp", ""); };
    fx.RatingPop = &RatingPopTemplate::Make;
    fx.audioClips = SceneClips::All();
    return fx;
}
