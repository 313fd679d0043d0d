/*
 * Builds the rating pop-up as a new element tree on each call and wires it to the RatingPop
 * component on its root. Stars, buttons and the back key all call into that component, which the
 * lambdas hold by reference, so the root must outlive them. The store address has to be set before
 * the rate button is made, since it decides whether that button shows.
 */
#include "scenes/home/RatingPopTemplate.h"

#include "art/SpriteNames.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Modal.h"
#include "scenes/home/HomeStyle.h"
#include "shell/RatingPop.h"

#include <string>

std::shared_ptr<engine::Element> RatingPopTemplate::Make() {
    using HS = HomeStyle;
    // The pop-up holds the screen so the home screen waits for an answer; the back key is LATER.
    auto root = HS::Picture(nullptr, "RatingPopUp", {0, 0, 0}, {1920, 1080}, nullptr, {0, 0, 0, 0});
    root->GetComponent<engine::Image>()->raycastTarget = true;
    auto& pop = root->AddComponent<RatingPop>();
    root->AddComponent<engine::Modal>().onBack = [&pop] { pop.onNoClick(); };
    pop.storePageAddress = HS::StorePage;
    auto frame = HS::Picture(root.get(), "RatingCard", {0, 0, 0}, {900, 560}, HS::Sprite(art::Panel, {900, 560}));
    HS::Label(frame.get(), "message", "Enjoying Brindle Poker?", {0, 200, 0}, {800, 64}, 46, HS::Gold, true);
    HS::Label(frame.get(), "ask", "Tell us how you like it.", {0, 140, 0}, {800, 44}, 30, HS::Muted);
    for (int i = 0; i < Stars; ++i) {
        // Subtracting 2 centres five stars: star 0 sits at x -260, star 2 at 0 and star 4 at 260.
        // The 2 is tied to Stars being 5.
        const engine::Vec3 at{(static_cast<float>(i) - 2) * 130, 40, 0};
        auto star = HS::Picture(frame.get(), "star" + std::to_string(i), at, {110, 110}, HS::Sprite(art::ButtonFace, {110, 110}));
        star->GetComponent<engine::Image>()->raycastTarget = true;
        star->AddComponent<engine::Button>().onClick.AddListener([&pop, i] { pop.onEmojiClick(i); });
        HS::Label(star.get(), "glyph", "\u2605", {0, 4, 0}, {110, 110}, 76, HS::Cream, true);
        // These three lists grow together, so index i means the same star in all of them and in
        // onEmojiClick(i).
        pop.emojiObject.push_back(star->GetComponent<engine::Image>());
        pop.emojiSpriteset.push_back(HS::Sprite(art::ButtonGold, {110, 110}));
        pop.emojiSpriteoff.push_back(HS::Sprite(art::ButtonFace, {110, 110}));
    }
    pop.rateButton = HS::Button(frame.get(), "rate", "RATE NOW", {-200, -110, 0}, {320, 96}, [&pop] { pop.onYesClick(); }, true, 34).get();
    // Without a store address there is nowhere to send the player, so the button is hidden.
    pop.rateButton->SetActive(pop.storePageAddress.empty() ? false : true);
    HS::Button(frame.get(), "later", "LATER", {200, -110, 0}, {320, 96}, [&pop] { pop.onNoClick(); });
    HS::Button(frame.get(), "neverask", "DON'T ASK AGAIN", {0, -215, 0}, {420, 70}, [&pop] { pop.onDontAskAgain(); }, false, 26);
    return root;
}
