/*
 * Builds the leaderboard panel as a tree of elements and gives the HomeSceneRank component
 * pointers to the parts it works with. A weekly page and a tournament page share the left side of
 * the card, so exactly one of them starts active, and a detail card on the right serves both.
 * Presses reach HomeSceneRank through small lambdas that hold a reference to it. The same row
 * function makes the player's fixed row and, through a stored factory, any further rows. Both
 * pages have to exist before the tab marks, because a mark is given a page.
 */
#include "scenes/home/RankPanelBuilder.h"

#include "art/SpriteNames.h"
#include "online/HomeSceneRank.h"
#include "online/RankElement.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "scenes/home/HomeStyle.h"

namespace {

using HS = HomeStyle;

constexpr engine::Size RowSize{760, 80};
constexpr float ListHeight = 540;                 // six rows above the player's own
// With positions taken as centres, the own row (x -300, width 760) ends at 80 and the detail card
// (x 420, width 560) starts at 140, so x 112 lies in the gap between them. Moving either neighbour
// means moving both arrows too.
constexpr engine::Vec3 ArrowUp{112, 170, 0};       // between the list and the detail card
constexpr engine::Vec3 ArrowDown{112, 170 - 420, 0};

// A row: child 0 the background holding the selection marker "Selfselect", then the picture,
// the texts and the control that opens the detail card.
std::shared_ptr<engine::Element> rankRow(const std::vector<engine::Sprite>& avatars) {
    // The row starts without a parent, so the returned shared_ptr is what keeps it alive until the
    // caller places it in the tree.
    auto row = engine::Element::Create("rank");
    row->size = RowSize;
    auto& element = row->AddComponent<RankElement>();
    auto back = HS::Picture(row.get(), "Back", {0, 0, 0}, RowSize, HS::Sprite(art::RowBackground(0), RowSize));
    // The marker is 8 larger than the row both ways, so 4 units of it show past each edge. It
    // starts hidden, as a new row is not selected.
    HS::Picture(back.get(), "Selfselect", {0, 0, 0}, {RowSize.width + 8, RowSize.height + 8}, HS::Sprite(art::White, RowSize),
                {1, 0.87f, 0, 0.35f})->SetActive(false);
    element.rannkbgobject = back->GetComponent<engine::Image>();
    // Slots are numbered by place while medals count from 0: place 1 takes Medal(0) and place 3
    // takes Medal(2). Slot 0 is left unset here.
    for (int place = 1; place <= 3; ++place) element.rankBackground[static_cast<std::size_t>(place)] = HS::Sprite(art::Medal(place - 1), RowSize);
    element.generalrank = {HS::Sprite(art::RowBackground(0), RowSize), HS::Sprite(art::RowBackground(1), RowSize)};
    element.playerrank = &HS::Label(row.get(), "RankNo", "", {-320, 0, 0}, {100, 60}, 32, HS::Cream, true);
    // With no sprite and a clear colour nothing is drawn at first; whoever sets the picture must
    // also give it a visible colour.
    element.playerimg = HS::Picture(row.get(), "Picture", {-230, 0, 0}, {64, 64}, nullptr, engine::Color::clear())->GetComponent<engine::Image>();
    element.playername = &HS::Label(row.get(), "Name", "", {-40, 0, 0}, {280, 60}, 30, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    element.playerlevel = &HS::Label(row.get(), "Level", "", {150, 0, 0}, {180, 50}, 24, HS::Muted);
    element.playerbalance = &HS::Label(row.get(), "Balance", "", {300, 0, 0}, {160, 60}, 30, HS::Gold, true);
    // No handler is bound here. The row component gets the Button below, so the press action has
    // to be attached through it.
    auto info = HS::Button(row.get(), "InfoBtn", "", {0, 0, 0}, RowSize, nullptr);
    info->GetComponent<engine::Image>()->color = engine::Color::clear();
    info->drawnOver = true; // a clear press target over the whole row
    element.InfoBtn = info->GetComponent<engine::Button>();
    element.avatars = avatars;
    return row;
}

// Adds one caption and value pair at height y and returns the value's text for the caller to keep
// and fill. The caption ends at x 10 and the value starts at 20, so long texts on either side have
// just 10 units between them. The field name also names the two elements, so it should differ from
// line to line.
engine::Text& cardLine(engine::Element& card, const std::string& caption, const std::string& field, float y) {
    HS::Label(&card, field + "Caption", caption, {-120, y, 0}, {260, 44}, 26, HS::Muted, true, engine::TextAnchor::MiddleLeft);
    return HS::Label(&card, field, "", {130, y, 0}, {220, 44}, 28, HS::Cream, true, engine::TextAnchor::MiddleRight);
}

} // namespace

HomeSceneRank& RankPanelBuilder::Build(engine::Element& parent, std::vector<engine::Sprite> avatars) {
    auto host = engine::Element::Create("RankPanel", &parent);
    // The component lives on the host element, and the lambdas below capture it by reference, so
    // they are valid only as long as this panel exists.
    auto& panel = host->AddComponent<HomeSceneRank>();
    panel.avatars = avatars;
    engine::Element& card = HS::PanelCard(panel, "Rank", "LEADERBOARD", {1500, 960}, [&panel] { panel.OnRankingBtnClick("back"); });

    panel.TabSprites = {HS::Sprite(art::RowBackground(0), {520, 80}), HS::Sprite(art::RowBackground(1), {520, 80})};
    // The strip starts with sprite 0, matching the weekly page, which is the one left active at
    // the end.
    panel.TabsImage = HS::Picture(&card, "TabsImage", {-330, 330, 0}, {520, 80}, panel.TabSprites[0])->GetComponent<engine::Image>();
    HS::Button(&card, "weekly", "WEEKLY", {-460, 330, 0}, {250, 70}, [&panel] { panel.onTabClick(0); }, false, 28);
    HS::Button(&card, "tournament", "TOURNAMENT", {-200, 330, 0}, {250, 70}, [&panel] { panel.onTabClick(1); }, false, 28);
    // Stored as an element instead of a text so the whole label can be switched on and off. It
    // hangs on the card, not on a page, and so is independent of the chosen tab.
    panel.loadingtext = &HS::Label(&card, "loadingtext", "Loading...", {-300, 0, 0}, {400, 60}, 36, HS::Muted).element();
    panel.balance = &HS::Label(&card, "balance", "", {420, 330, 0}, {260, 56}, 32, HS::Gold, true);

    // The weekly page: its inner tabs, the week's countdown, both lists and the player's own row.
    auto weekly = HS::Group(&card, "WeeklyPage");
    // The slot numbers match the arguments the tab buttons pass to onTabClick: 0 for weekly, 1 for
    // tournament.
    panel.TabsObject[0] = weekly.get();
    // The order is the reverse of TabSprites. EVERYONE passes 1 and FRIENDS passes 0, and the
    // strip starts with sprite 1 because the everyone list is the one shown first.
    panel.IneerTabSprites = {HS::Sprite(art::RowBackground(1), {400, 64}), HS::Sprite(art::RowBackground(0), {400, 64})};
    panel.WeekelyIneerTabImage = HS::Picture(weekly.get(), "WeekelyIneerTabImage", {-330, 250, 0}, {400, 64}, panel.IneerTabSprites[1])->GetComponent<engine::Image>();
    HS::Button(weekly.get(), "global", "EVERYONE", {-440, 250, 0}, {200, 60}, [&panel] { panel.onIneerTabClickWeekly(1); }, false, 26);
    HS::Button(weekly.get(), "friends", "FRIENDS", {-220, 250, 0}, {200, 60}, [&panel] { panel.onIneerTabClickWeekly(0); }, false, 26);
    // The countdown in two lines between the inner tabs and the detail card.
    HS::Label(weekly.get(), "EndsIn", "WEEK ENDS IN", {10, 268, 0}, {240, 30}, 22, HS::Muted, true);
    // The days are right-aligned up to x 5 and the time is left-aligned from x 10, so the two read
    // as one line however long either gets.
    panel.dayLeftText = &HS::Label(weekly.get(), "dayLeftText", "", {-50, 234, 0}, {110, 34}, 24, HS::Cream, true,
                                   engine::TextAnchor::MiddleRight);
    panel.timeLeftText = &HS::Label(weekly.get(), "timeLeftText", "", {80, 234, 0}, {140, 34}, 24, HS::Cream, true,
                                    engine::TextAnchor::MiddleLeft);
    auto global = HS::Group(weekly.get(), "WGLobalTab");
    panel.WGLobalTab = global.get();
    // The panel keeps a plain pointer, which relies on the tree to own the container after the
    // temporary shared_ptr is gone.
    panel.WGlobalContainer = HS::ScrollingList(global.get(), "WGlobalContainer", {-300, 170, 0}, ListHeight, ArrowUp, ArrowDown,
                                               "No ranks this week yet. Play a round at any table to get on the board.", {-300, 110, 0})
                                 .get();
    auto social = HS::Group(weekly.get(), "WSocialTab");
    panel.WSocialTab = social.get();
    panel.WSocialContainer = HS::ScrollingList(social.get(), "WSocialContainer", {-300, 170, 0}, ListHeight, ArrowUp, ArrowDown,
                                               "None of your friends is on the board yet. Log in with Facebook and invite them to play.",
                                               {-300, 110, 0})
                                 .get();
    // Both weekly lists use the same position and arrows, so one of the two groups has to start
    // hidden.
    social->SetActive(false);
    // The player's own row belongs to the weekly page itself, not to one of its lists, so it stays
    // in view when the inner tab changes. Its position is set after parenting because it is
    // relative to that page.
    auto own = rankRow(avatars);
    own->name = "localRank";
    own->SetParent(weekly.get(), false);
    own->localPosition = {-300, -380, 0};
    panel.localRank = own->GetComponent<RankElement>();
    panel.localRank->PlayerRanke = true;
    // The factory captures the avatars by value since it is called after Build has returned and
    // the parameter is gone. Each call makes a new, unparented row.
    panel.rankingElement = [avatars] { return rankRow(avatars); };

    auto tournament = HS::Group(&card, "TournamentPage");
    panel.TabsObject[1] = tournament.get();
    // Each mark is given the page of the other tab: weekly gets the tournament page, and global
    // gets the friends group. Swapping the arguments would tie the marks to the wrong tabs.
    HS::TabMark(&card, "weekly", {-460, 330, 0}, 220, *tournament);
    HS::TabMark(&card, "tournament", {-200, 330, 0}, 220, *weekly);
    HS::TabMark(weekly.get(), "global", {-440, 250, 0}, 170, *social);
    HS::TabMark(weekly.get(), "friends", {-220, 250, 0}, 170, *global);
    HS::Label(tournament.get(), "NoTournament", "No tournament is running this week.", {-300, 0, 0}, {760, 60}, 32, HS::Muted);
    panel.TGlobalContainer = HS::ScrollingList(tournament.get(), "TGlobalContainer", {-300, 170, 0}, ListHeight, ArrowUp, ArrowDown).get();
    panel.TSocialContainer = HS::ScrollingList(tournament.get(), "TSocialContainer", {-300, 170, 0}, ListHeight, ArrowUp, ArrowDown).get();
    tournament->SetActive(false);

    // The detail card of the row tapped last.
    auto detail = HS::Picture(&card, "PlayerCard", {420, -40, 0}, {560, 700}, HS::Sprite(art::White, {560, 700}), {0, 0, 0, 0.28f});
    HS::Picture(detail.get(), "PictureBack", {0, 230, 0}, {160, 160}, HS::Sprite(art::Circle, {160, 160}), {0.1f, 0.12f, 0.16f, 1});
    // Starts clear, so the dark circle behind it is what shows until a picture is set.
    panel.OtherPlayerImage = HS::Picture(detail.get(), "OtherPlayerImage", {0, 230, 0}, {160, 160}, nullptr, engine::Color::clear())->GetComponent<engine::Image>();
    panel.otherPlayerName = &HS::Label(detail.get(), "otherPlayerName", "----", {0, 110, 0}, {500, 56}, 38, HS::Cream, true);
    panel.otherPlayerLevel = &HS::Label(detail.get(), "otherPlayerLevel", "LEVEL : --", {0, 55, 0}, {500, 44}, 28, HS::Muted, true);
    panel.otherplayerRank = &cardLine(*detail, "RANK", "otherplayerRank", -20);
    panel.otherPlayerBalance = &cardLine(*detail, "BALANCE", "otherPlayerBalance", -80);
    panel.otherRoundsPlayedNo = &cardLine(*detail, "ROUNDS PLAYED", "otherRoundsPlayedNo", -140);
    panel.otherHandsWonNO = &cardLine(*detail, "HANDS WON", "otherHandsWonNO", -200);
    panel.otherRewardsCompleteNo = &cardLine(*detail, "REWARDS", "otherRewardsCompleteNo", -260);
    return panel;
}
