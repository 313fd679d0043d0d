/*
 * Builds the player's card from layered pictures and labels, and stores pointers to the changing
 * parts in the handler, which fills in name, level, progress and balance later. The avatar sprites
 * are loaded first because the picture shown at the start is taken from them.
 */
#include "scenes/home/PlayerSummaryBuilder.h"

#include "art/SpriteNames.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneUIHandler.h"

void PlayerSummaryBuilder::Build(engine::Element& canvas, HomeSceneUIHandler& home) {
    using HS = HomeStyle;
    // Sprites are appended, so AvtarSprite should be empty on entry for index i to mean avatar i.
    // A second Build would add five more.
    for (int i = 0; i < AvatarCount; ++i) home.AvtarSprite.push_back(HS::Sprite(art::Avatar(i), {128, 128}));

    auto summary = HS::Picture(&canvas, "PlayerSummary", {-640, 438, 0}, {600, 180}, HS::Sprite(art::Panel, {600, 180}));
    // A dark disc stands in for "no picture", so the ring never frames an empty hole.
    HS::Picture(summary.get(), "AvatarBack", {-205, 0, 0}, {128, 128}, HS::Sprite(art::Circle, {128, 128}), {0.1f, 0.12f, 0.16f, 1});
    home.PlayerImage = HS::Picture(summary.get(), "PlayerImage", {-205, 0, 0}, {128, 128}, home.AvtarSprite[0])->GetComponent<engine::Image>();
    HS::Picture(summary.get(), "AvatarRing", {-205, 0, 0}, {150, 150}, HS::Sprite(art::SelectRing, {150, 150}));
    // The label is 380 wide around x 75, so its text starts at -115. The level caption and the
    // coin start at the same x, which gives the three lines one left edge, 15 clear of the avatar
    // ring.
    home.PlayerName = &HS::Label(summary.get(), "PlayerName", "", {75, 48, 0}, {380, 48}, 36, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    home.PlayerName->shrinkToFit = 22; // a social name may be long
    HS::Label(summary.get(), "LevelCaption", "LEVEL", {-60, 2, 0}, {110, 34}, 24, HS::Muted, true, engine::TextAnchor::MiddleLeft);
    home.Playerlevel = &HS::Label(summary.get(), "Playerlevel", "", {40, 2, 0}, {90, 34}, 26, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    home.PlayerLevelProgress = &HS::ProgressBar(summary.get(), "PlayerLevelProgress", {175, 2, 0}, {170, 20});
    HS::Picture(summary.get(), "Coin", {-95, -48, 0}, {40, 40}, HS::Sprite(art::Coin, {40, 40}));
    home.PlayerBalance = &HS::Label(summary.get(), "PlayerBalance", "", {90, -48, 0}, {320, 48}, 38, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    home.PlayerBalance->shrinkToFit = 22;
}
