/*
 * Builds the statistics panel in three parts, a profile, a list of counters and a profile editor
 * laid over them, and stores pointers to their texts, images and buttons in HomeSceneStatistics.
 * Build fills the avatar sprites first, because the profile and the editor both read them. The
 * parts share no other state than the component, and their presses call its methods. The editor is
 * left hidden, and the order of its picture choices and of the children in each choice is a
 * contract with the component.
 */
#include "scenes/home/StatisticsPanelBuilder.h"

#include "art/SpriteNames.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Modal.h"
#include "platform/engine/InputField.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneStatistics.h"

#include <string>

namespace {

using HS = HomeStyle;

// Fills the left column and leaves the player's values empty or as placeholders for the component
// to write. It reads AvtarSprite[0], so at least one avatar must have been loaded before the call.
void profile(engine::Element& card, HomeSceneStatistics& stats) {
    auto side = HS::Picture(&card, "Profile", {-450, -30, 0}, {480, 700}, HS::Sprite(art::White, {480, 700}), {0, 0, 0, 0.28f});
    HS::Picture(side.get(), "PictureBack", {0, 210, 0}, {200, 200}, HS::Sprite(art::Circle, {200, 200}), {0.1f, 0.12f, 0.16f, 1});
    stats.playerimage = HS::Picture(side.get(), "playerimage", {0, 210, 0}, {200, 200}, stats.AvtarSprite[0])->GetComponent<engine::Image>();
    // The ring is 232 wide around a 200 picture, so it stands 16 out on each side.
    HS::Picture(side.get(), "Ring", {0, 210, 0}, {232, 232}, HS::Sprite(art::SelectRing, {232, 232}));
    stats.Playername = &HS::Label(side.get(), "Playername", "", {0, 70, 0}, {440, 56}, 42, HS::Cream, true);
    HS::Label(side.get(), "LevelCaption", "LEVEL", {-115, 15, 0}, {140, 40}, 26, HS::Muted, true, engine::TextAnchor::MiddleRight);
    stats.PlayerLevel = &HS::Label(side.get(), "PlayerLevel", "", {15, 15, 0}, {100, 40}, 30, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    stats.playerlevelprogress = &HS::ProgressBar(side.get(), "playerlevelprogress", {110, 15, 0}, {160, 20});
    HS::Picture(side.get(), "Coin", {-140, -50, 0}, {44, 44}, HS::Sprite(art::Coin, {44, 44}));
    stats.PlayerBalance = &HS::Label(side.get(), "PlayerBalance", "", {30, -50, 0}, {300, 56}, 40, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    HS::Label(side.get(), "RankCaption", "WEEKLY RANK", {0, -120, 0}, {400, 36}, 26, HS::Muted, true);
    stats.playerrank = &HS::Label(side.get(), "playerrank", "--", {0, -165, 0}, {400, 56}, 44, HS::Cream, true);
    HS::Button(side.get(), "edit", "EDIT PROFILE", {0, -270, 0}, {320, 90}, [&stats] { stats.onEditBoxDIsplay(); }, true);
}

// Makes one row per table entry and stores the value's text in the component through a pointer to
// member, so adding a counter takes one entry here and a Text pointer field in
// HomeSceneStatistics.
void counters(engine::Element& card, HomeSceneStatistics& stats) {
    const struct {
        const char* name;
        const char* caption;
        engine::Text* HomeSceneStatistics::*field;
    } rows[] = {
        {"TableSP", "TABLES UNLOCKED", &HomeSceneStatistics::TableSP},
        {"HandsPlayed", "HANDS PLAYED", &HomeSceneStatistics::HandsPlayed},
        {"Playerwins", "WINS", &HomeSceneStatistics::Playerwins},
        {"Playerpush", "PUSHES", &HomeSceneStatistics::Playerpush},
        {"Playerfold", "FOLDS", &HomeSceneStatistics::Playerfold},
        {"Playerlose", "LOSSES", &HomeSceneStatistics::Playerlose},
        {"QueensUpPlayed", "QUEENS UP PLAYED", &HomeSceneStatistics::QueensUpPlayed},
        {"QueensUpWon", "QUEENS UP WON", &HomeSceneStatistics::QueensUpWon},
        {"TaskCompleteText", "DAILY TASKS DONE", &HomeSceneStatistics::TaskCompleteText},
        {"RewardCompleteText", "REWARDS COLLECTED", &HomeSceneStatistics::RewardCompleteText},
    };
    auto list = HS::Group(&card, "Counters", {240, 40, 0});
    // Rows are 56 high and 62 apart, which leaves gaps of 6. Ten rows run from y 270 to -288
    // inside the group, or -248 on the card, and the buttons' top edge is at -305. An eleventh row
    // would run into them, so the step must shrink if the table grows.
    float y = 270;
    int i = 0;
    for (const auto& row : rows) {
        auto line = HS::Picture(list.get(), std::string(row.name) + "Row", {0, y, 0}, {820, 56}, HS::Sprite(art::RowBackground(i++ % 2), {820, 56}));
        HS::Label(line.get(), "caption", row.caption, {-120, 0, 0}, {520, 50}, 28, HS::Cream, true, engine::TextAnchor::MiddleLeft);
        // The member pointer picks the field to set; for the first entry this is stats.TableSP.
        stats.*(row.field) = &HS::Label(line.get(), row.name, "0", {270, 0, 0}, {220, 50}, 30, HS::Gold, true, engine::TextAnchor::MiddleRight);
        y -= 62;
    }
    HS::Button(&card, "reset", "RESET STATS", {40, -350, 0}, {300, 90}, [&stats] { stats.OnButtonclick("reset"); });
    HS::Button(&card, "tasks", "DAILY TASKS", {420, -350, 0}, {300, 90}, [&stats] { stats.onTaskbuttonClick(); });
}

// Builds the editor with the name field above, the picture choices in the middle and the save and
// cancel buttons below. avatarCount must match the number of sprites in AvtarSprite, since the
// loop indexes them by it.
void editor(engine::Element& card, HomeSceneStatistics& stats, int avatarCount) {
    // It holds the screen while open (the window dims the rest); the back key drops the changes.
    auto box = HS::Picture(&card, "EditBox", {0, 0, 0}, {1500, 880}, nullptr, {0, 0, 0, 0});
    box->GetComponent<engine::Image>()->raycastTarget = true;
    box->AddComponent<engine::Modal>().onBack = [&stats] { stats.HideEditBox(); };
    stats.EditBox = box.get();
    auto frame = HS::Picture(box.get(), "EditCard", {0, 0, 0}, {1200, 760}, HS::Sprite(art::Panel, {1200, 760}));
    HS::Label(frame.get(), "Title", "EDIT PROFILE", {0, 320, 0}, {700, 64}, 46, HS::Gold, true);

    HS::Picture(frame.get(), "PreviewBack", {-420, 130, 0}, {200, 200}, HS::Sprite(art::Circle, {200, 200}), {0.1f, 0.12f, 0.16f, 1});
    stats.previewImage = HS::Picture(frame.get(), "previewImage", {-420, 130, 0}, {200, 200}, stats.AvtarSprite[0])->GetComponent<engine::Image>();
    HS::Picture(frame.get(), "PreviewRing", {-420, 130, 0}, {232, 232}, HS::Sprite(art::SelectRing, {232, 232}));

    HS::Label(frame.get(), "NameCaption", "NAME", {-120, 200, 0}, {200, 40}, 28, HS::Muted, true, engine::TextAnchor::MiddleLeft);
    stats.PlayernameEditbox = &HS::Label(frame.get(), "PlayernameEditbox", "", {60, 140, 0}, {560, 70}, 44, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    // The input field covers the same spot as the name label and starts hidden, so the plain name
    // shows until editing begins.
    auto field = HS::Picture(frame.get(), "NameInput", {60, 140, 0}, {560, 80}, HS::Sprite(art::White, {560, 80}), {0, 0, 0, 0.45f});
    field->GetComponent<engine::Image>()->raycastTarget = true;
    auto& input = field->AddComponent<engine::InputField>();
    // The input needs both texts linked: one for what is typed, one for the hint shown in its
    // place.
    input.textComponent = &HS::Label(field.get(), "Text", "", {0, 0, 0}, {530, 70}, 40, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    input.placeholderComponent = &HS::Label(field.get(), "Placeholder", "", {0, 0, 0}, {530, 70}, 36, HS::Muted, false, engine::TextAnchor::MiddleLeft);
    input.placeholder = "1-10 letters, no spaces";
    stats.NameInput = &input;
    field->SetActive(false);
    stats.NameEditBtn = HS::Button(frame.get(), "nameedit", "CHANGE", {440, 140, 0}, {200, 80}, [&stats] { stats.OnNameEditClick(); }).get();

    // Picture choices: the avatars, then no picture, then the social picture; child 2 chooses.
    auto grid = HS::Group(frame.get(), "ImageGridParent", {0, -110, 0});
    stats.ImageGridParent = grid.get();
    // The two extra choices are no picture and the social picture, in that order after the
    // avatars.
    const int choices = avatarCount + 2;
    for (int i = 0; i < choices; ++i) {
        // Centres the row for any count, with 150 between choices. Five avatars make 7 choices, so
        // x runs from -450 to 450 with choice 3 at 0; four would make 6, running from -375 to 375.
        const float x = (static_cast<float>(i) - (choices - 1) / 2.0f) * 150;
        auto cell = HS::Group(grid.get(), "choice" + std::to_string(i), {x, 0, 0});
        std::string name, caption;
        if (i < avatarCount) {
            HS::Picture(cell.get(), "picture", {0, 0, 0}, {120, 120}, stats.AvtarSprite[static_cast<std::size_t>(i)]);
            name = "avatar" + std::to_string(i);
        } else if (i == choices - 2) {
            HS::Picture(cell.get(), "picture", {0, 0, 0}, {120, 120}, HS::Sprite(art::Circle, {120, 120}), {0.1f, 0.12f, 0.16f, 1});
            name = "nopicture";
            caption = "NONE";
        } else {
            HS::Picture(cell.get(), "picture", {0, 0, 0}, {120, 120}, HS::Sprite(art::Circle, {120, 120}), {0.23f, 0.35f, 0.6f, 1});
            name = "socialpicture";
            caption = "f";
        }
        // The label is made even when the caption is empty. It keeps child 1 occupied, so the
        // press target that follows is child 2 for avatars as well.
        HS::Label(cell.get(), "label", caption, {0, 0, 0}, {120, 120}, caption == "f" ? 72 : 28, engine::Color::white(), true);
        auto choose = HS::Picture(cell.get(), name, {0, 0, 0}, {130, 130}, nullptr, engine::Color::clear());
        choose->GetComponent<engine::Image>()->raycastTarget = true;
        choose->AddComponent<engine::Button>(); // bound by the editor each time it opens
        choose->drawnOver = true;               // a clear press target over the choice
    }
    // The ring is moved out of the grid so that the grid's children are exactly the choices and a
    // child's index is its choice number.
    auto selector = HS::Picture(grid.get(), "ImageSelector", {0, 0, 0}, {150, 150}, HS::Sprite(art::SelectRing, {150, 150}));
    selector->SetParent(frame.get()); // not one of the choices
    stats.ImageSelector = selector.get();
    HS::Label(frame.get(), "ChoiceCaption", "CHOOSE YOUR PICTURE", {0, 0, 0}, {700, 40}, 28, HS::Muted, true);

    HS::Button(frame.get(), "save", "SAVE", {-170, -300, 0}, {280, 96}, [&stats] { stats.SaveEditChanges(); }, true, 36);
    HS::Button(frame.get(), "closeedit", "CANCEL", {170, -300, 0}, {280, 96}, [&stats] { stats.HideEditBox(); });
    // The editor starts closed; left active, its full-size press target would cover the panel
    // beneath.
    box->SetActive(false);
}

} // namespace

// Creates the component, loads one sprite per avatar and then builds the three parts. The sprites
// must come first, and avatarCount must be at least 1, because sprite 0 is the starting picture in
// both the profile and the editor.
HomeSceneStatistics& StatisticsPanelBuilder::Build(engine::Element& parent, int avatarCount) {
    auto host = engine::Element::Create("StatisticsPanel", &parent);
    auto& stats = host->AddComponent<HomeSceneStatistics>();
    for (int i = 0; i < avatarCount; ++i) stats.AvtarSprite.push_back(HS::Sprite(art::Avatar(i), {128, 128}));
    engine::Element& card = HS::PanelCard(stats, "Statistics", "STATISTICS", {1500, 880}, [&stats] { stats.OnButtonclick("back"); });
    profile(card, stats);
    counters(card, stats);
    editor(card, stats, avatarCount);
    return stats;
}
