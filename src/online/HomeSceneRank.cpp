/*
 * Fills the home screen's leaderboards from web answers and shows the details of a tapped row.
 * Display resets the panel and opens the weekly global tab, whose request ends in OnRankingReady;
 * the friends tab first fetches the friends, then asks for a ranking of their ids, which ends in
 * OnSocialRankeingLeaderBoard. Both endings store the answer in Playerinfo and build the rows from
 * it, so a row's rank is also the key by which a tap finds its entry. isActive gates late answers
 * and keeps the countdown running, and isDataLoaded drives the loading text.
 */
#include "online/HomeSceneRank.h"

#include "cards/CSharpExtensions.h"
#include "fx/GeneralFX.h"
#include "online/CoreFaceBook.h"
#include "online/CoreWebAPI.h"
#include "online/RankElement.h"
#include "online/SocialPicture.h"
#include "wire/JsonRecord.h"
#include "wire/SocialProfile.h"
#include "platform/LocalDateTime.h"
#include "platform/Reachability.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScrollList.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::system_clock;

// Reads the leading digits and ignores what follows, so "12x" gives 12. Text that does not start
// with a number, or one too large for 64 bits, leaves the initial 0.
std::int64_t amountOf(const std::string& text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Stricter than amountOf: the whole text must be a number, so "3" gives 3 and "3x" gives -1.
// Negative numbers pass through, which matters for -2, the value SetOtherPlayerData tests for.
int avatarOf(const std::string& text) {
    if (text.empty()) return -1;
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : -1;
}

void set(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void removeRows(engine::Element* container) {
    if (!container) return;
    // Runs from the last child to the first, because detaching a row shortens the list and would
    // shift the indexes still to come.
    for (int i = container->childCount() - 1; i >= 0; --i) {
        auto row = container->childPtr(i);
        // Detached before it is destroyed, so an old row no longer counts among the container's
        // children when new ones are added.
        row->SetParent(nullptr);
        engine::Engine::instance().Destroy(row);
    }
}

// "{0:00}" of a signed part: at least two digits, the sign in front.
std::string twoDigits(std::int64_t part) {
    // The sign is written apart from the padded digits, so -5 becomes "-05" and 5 becomes "05"; a
    // part above 99 keeps all its digits.
    char text[24];
    std::snprintf(text, sizeof text, "%s%02lld", part < 0 ? "-" : "", static_cast<long long>(part < 0 ? -part : part));
    return text;
}

// Tries the ISO 8601 form first and the other local form second; the result is empty when neither
// reads.
std::optional<Clock::time_point> weekStart(const std::string& timeleft) {
    if (auto iso = platform::LocalDateTime::ParseIso8601(timeleft)) return iso;
    return platform::LocalDateTime::Parse(timeleft);
}

} // namespace

void HomeSceneRank::click() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

// The loading text follows isDataLoaded from frame to frame, so code that starts or finishes a
// request only has to set that flag.
void HomeSceneRank::Update() {
    if (isActive && loadingtext) loadingtext->SetActive(!isDataLoaded);
}

// Sets isActive before the first request starts, since the answer's callback drops the result
// while it is false. The own row is shown with rank 0 until OnRankingReady brings the real one.
void HomeSceneRank::Display() {
    isActive = true;
    istournment = false;
    isDataLoaded = false;
    previousAvtarid = -1;
    previousfbid.clear();
    HomeScenePanel::Display();
    if (loadingtext) loadingtext->SetActive(true);
    OtherplayerStats = PlayerStatistics{};
    Playerinfo.clear();
    removeRows(WGlobalContainer);
    if (TabsObject[0]) TabsObject[0]->SetActive(true);
    if (TabsObject[1]) TabsObject[1]->SetActive(false);
    if (TabsImage) TabsImage->sprite = TabSprites[0];
    onIneerTabClickWeekly(1);
    set(timeLeftText, "--:--:--");
    set(dayLeftText, "-- Days");
    set(balance, Custom::CSharpExtensions::ToKMBT(LocalPlayer::balance));
    fillOwnRow(0);
}

void HomeSceneRank::Hide() {
    click();
    isActive = false;
    if (Panel) Panel->SetActive(false);
    // Ends the countdown, a waiting login offer and a pending card picture. Ranking requests are
    // started on CoreWebAPI instead, so their callbacks check isActive for themselves.
    StopAllCoroutines();
}

void HomeSceneRank::OnRankingBtnClick(const std::string& name) {
    if (name == "back") Hide();
}

void HomeSceneRank::fillOwnRow(int rank) {
    if (!localRank) return;
    localRank->PlayerRanke = true;
    // A guest gets an empty social id; the other values come from the local profile, not from the
    // ranking answer.
    localRank->SetBlockInfo(rank, LocalPlayer::isLoggedIn ? std::string(LocalPlayer::facebookID) : "", LocalPlayer::name,
                            std::to_string(LocalPlayer::level.get()), std::to_string(LocalPlayer::balance.get()),
                            LocalPlayer::AvatarIndex, false, LocalPlayer::serverID);
}

void HomeSceneRank::onTabClick(int tabindex) {
    click();
    if (tabindex == 1) {
        if (TabsObject[1]) TabsObject[1]->SetActive(true);
        if (TabsImage) TabsImage->sprite = TabSprites[1];
        if (TabsObject[0]) TabsObject[0]->SetActive(false);
        // From here on the detail card takes an entry's multibalance instead of its balance.
        istournment = true;
        resetCard();
    } else if (tabindex == 0) {
        if (TabsObject[0]) TabsObject[0]->SetActive(true);
        if (TabsImage) TabsImage->sprite = TabSprites[0];
        if (TabsObject[1]) TabsObject[1]->SetActive(false);
        istournment = false;
        // Returning to the weekly page always selects the global ranking and requests it again.
        onIneerTabClickWeekly(1);
    }
}

// Both inner tabs of the tournament page only clear the detail card; no request is made.
void HomeSceneRank::onIneerTabClickTournment(int /*index*/) { resetCard(); }

void HomeSceneRank::onIneerTabClickWeekly(int index) {
    click();
    resetCard();
    // The callbacks below may run after this panel is gone. They lock this weak pointer first and
    // touch the captured this only if the element still exists and is not destroyed.
    std::weak_ptr<engine::Element> alive = elementPtr();
    if (index == 1) {
        if (WSocialTab) WSocialTab->SetActive(false);
        if (WGLobalTab) WGLobalTab->SetActive(true);
        if (WeekelyIneerTabImage) WeekelyIneerTabImage->sprite = IneerTabSprites[1];
        removeRows(WGlobalContainer);
        isDataLoaded = false;
        if (auto* web = CoreWebAPI::instance.get())
            web->StartCoroutine(web->UpdateDashboard([this, alive](const DashboardHeader& header) {
                if (auto self = alive.lock(); self && !self->destroyed() && isActive) OnRankingReady(header);
            }));
        return;
    }
    if (WGLobalTab) WGLobalTab->SetActive(false);
    if (WSocialTab) WSocialTab->SetActive(true);
    if (WeekelyIneerTabImage) WeekelyIneerTabImage->sprite = IneerTabSprites[0];
    // The friends ranking needs a connection and a login; otherwise the login question is shown.
    // Accepting it starts loginOffer, declining it goes back to the global ranking.
    if (platform::Reachability::instance().isReachable() && LocalPlayer::isLoggedIn) {
        removeRows(WSocialContainer);
        isDataLoaded = false;
        if (auto* facebook = CoreFaceBook::instance.get())
            facebook->GetPlayerFriendsData([this, alive](const platform::SocialResult& result) {
                if (auto self = alive.lock(); self && !self->destroyed() && isActive) HandleFriendsResult(result);
            });
        return;
    }
    if (GeneralFX::instance)
        GeneralFX::instance->ShowFacebookDialog(LoginQuestion, [this, alive] {
            if (auto self = alive.lock(); self && !self->destroyed()) StartCoroutine(loginOffer());
        }, [this, alive] {
            if (auto self = alive.lock(); self && !self->destroyed()) onIneerTabClickWeekly(1);
        });
}

// The player types name and password into the login dialog, so the four seconds the login gets
// count from the moment the dialog has closed.
engine::Routine HomeSceneRank::loginOffer() {
    // Read before the login call, so that a player who was already logged in skips both waits.
    const bool wasLoggedIn = LocalPlayer::isLoggedIn;
    if (auto* facebook = CoreFaceBook::instance.get()) facebook->LoginFacebook();
    if (!wasLoggedIn) {
        // Also stops waiting when CoreFaceBook no longer exists, since no dialog could then report
        // that it has closed.
        co_await engine::WaitUntil{[] { return !CoreFaceBook::instance || !CoreFaceBook::instance->isLoginDialogOpen(); }};
        // Checks about every tenth of a second, some forty times for the 4 seconds, and goes on as
        // soon as the login has arrived.
        for (double waited = 0; waited < LoginWaitSeconds && !LocalPlayer::isLoggedIn; waited += 0.1)
            co_await engine::WaitForSeconds{0.1};
    }
    if (LocalPlayer::isLoggedIn) {
        onIneerTabClickWeekly(0); // the friends list the player logged in for
    } else {
        if (GeneralFX::instance) GeneralFX::instance->ShowToast(LoginFailed, 1.5f, Panel ? Panel : &element());
        onTabClick(0);
    }
}

// Builds a JSON array: friends "11" and "12" with own id "7" give ["11","12","7"]. An answer that
// does not read is logged, and the player's own id is still added.
std::string HomeSceneRank::FriendsList(const std::string& rawFriendsAnswer, const std::string& ownId) {
    SocialFriendsAnswer answer;
    if (auto read = wire::FromJson(rawFriendsAnswer, answer); !read) engine::Log::Warning("friends answer: " + read.error());
    wire::Json list = wire::Json::array();
    for (const auto& profile : answer.data) list.push_back(profile.id);
    list.push_back(ownId);
    return list.dump();
}

void HomeSceneRank::HandleFriendsResult(const platform::SocialResult& result) {
    if (!result.error.empty() || result.cancelled) return;
    auto* web = CoreWebAPI::instance.get();
    if (!web) return;
    std::weak_ptr<engine::Element> alive = elementPtr();
    web->StartCoroutine(web->GetFaceBookLeaderboard(FriendsList(result.rawResult, LocalPlayer::facebookID),
                                                    [this, alive](const DashboardHeader& header) {
                                                        if (auto self = alive.lock(); self && !self->destroyed() && isActive)
                                                            OnSocialRankeingLeaderBoard(header);
                                                    }));
}

// Ranks come from the order of the rows, not from a field of the entry. Callers pass Playerinfo
// itself, so rank n is entry n - 1, which SetOtherPlayerData relies on.
void HomeSceneRank::fillRows(engine::Element* container, const std::vector<DashboardPayload>& rows, bool social) {
    removeRows(container);
    if (!container || !rankingElement) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DashboardPayload& entry = rows[i];
        auto row = engine().Instantiate(rankingElement, container);
        auto* element = row ? row->GetComponent<RankElement>() : nullptr;
        if (!element) continue;
        const int rank = static_cast<int>(i) + 1;
        row->name = "rank" + std::to_string(rank);
        // Rows are stacked downwards with a gap of 5% of their height: at height 100 the third row
        // (i = 2) sits at -210.
        row->localPosition = {0, -static_cast<float>(i) * row->size.height * 1.05f, 0};
        element->owner = this;
        element->avatars = avatars;
        if (social)
            element->SetSocialBlockInfo(rank, entry.userid, entry.username, entry.level, entry.balance, avatarOf(entry.avatar_id),
                                        false, std::to_string(entry.id));
        else
            element->SetBlockInfo(rank, entry.userid, entry.username, entry.level, entry.balance, avatarOf(entry.avatar_id), false,
                                  std::to_string(entry.id));
    }
    if (auto* list = container->GetComponent<engine::ScrollList>()) list->ScrollToTop();
}

void HomeSceneRank::OnRankingReady(const DashboardHeader& result) {
    Playerinfo = result.payload;
    // Ends the countdown of an earlier answer, so that only one loop writes the two time texts.
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(SetRankingTime(result.timeleft));
    fillRows(WGlobalContainer, Playerinfo, false);
    int rank = 0;
    // The answer's message carries the player's own rank as text; when it is no number, the rank
    // stays 0.
    std::from_chars(result.message.data(), result.message.data() + result.message.size(), rank);
    fillOwnRow(rank);
    isDataLoaded = true;
}

// Leaves the countdown and the player's own row alone; both belong to the global answer.
void HomeSceneRank::OnSocialRankeingLeaderBoard(const DashboardHeader& result) {
    Playerinfo = result.payload;
    fillRows(WSocialContainer, Playerinfo, true);
    isDataLoaded = true;
}

std::pair<std::string, std::string> HomeSceneRank::TimeLeft(Clock::time_point weekStart, Clock::time_point now) {
    const auto end = weekStart + std::chrono::hours(24 * 7);
    const std::int64_t left = std::chrono::duration_cast<std::chrono::seconds>(end - now).count();
    // The parts of a span as the countdown shows them: each keeps the span's sign.
    const std::int64_t days = left / 86400, hours = left / 3600 % 24, minutes = left / 60 % 60, seconds = left % 60;
    return {twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds) + " ", std::to_string(days) + " Days"};
}

// Takes the text by value, because the routine runs on after the answer it came from may be gone.
engine::Routine HomeSceneRank::SetRankingTime(std::string timeleft) {
    const auto start = weekStart(timeleft);
    if (!start) {
        engine::Log::Warning("leaderboard week start does not read: " + timeleft);
        co_return;
    }
    while (isActive) {
        // Computed anew from the current time on each pass, so delays between passes do not add
        // up. Two passes a second keep the shown seconds from lagging by a whole one.
        auto [clock, days] = TimeLeft(*start, PlayerTimeStamps::Now());
        set(timeLeftText, clock);
        set(dayLeftText, days);
        co_await engine::WaitForSeconds{CountdownSeconds};
    }
}

void HomeSceneRank::OnPlayerInfoClick(int Rank, const std::string& /*serverid*/, const std::string& Fbid, int type) {
    click();
    // The type is an index into this array: 0 weekly global, 1 weekly friends, 2 tournament
    // global, 3 tournament friends.
    engine::Element* containers[] = {WGlobalContainer, WSocialContainer, TGlobalContainer, TSocialContainer};
    if (type >= 0 && type <= 3 && containers[type]) {
        engine::Element* container = containers[type];
        for (int i = 0; i < container->childCount(); ++i) {
            engine::Element* first = container->child(i)->child(0);
            // Switches the marker on for the tapped row and off for the others, which relies on
            // the children standing in rank order, as fillRows creates them.
            if (engine::Element* marker = first ? first->Find("Selfselect") : nullptr) marker->SetActive(i == Rank - 1);
        }
    } else if (type < 0 || type > 3) {
        engine::Log::Warning("selector type was invalid: " + std::to_string(type));
    }
    (void)Fbid;
    SetOtherPlayerData(Rank);
}

void HomeSceneRank::resetCard() {
    set(otherPlayerName, "----");
    set(otherPlayerLevel, "LEVEL : --");
    set(otherPlayerBalance, "$----");
    set(otherplayerRank, "#--");
    set(otherRoundsPlayedNo, "--");
    set(otherHandsWonNO, "$--");
    set(otherRewardsCompleteNo, "--");
    // Without this, the picture of the row tapped before could still arrive and appear on the card
    // of the next one.
    if (cardPicture_) StopCoroutine(cardPicture_);
    if (OtherPlayerImage) SocialPicture::Clear(*OtherPlayerImage);
}

void HomeSceneRank::SetOtherPlayerData(int Rank) {
    resetCard();
    // Ranks start at 1. A rank outside the list, such as the 0 of an unranked player, leaves the
    // card with its placeholders.
    if (Rank < 1 || static_cast<std::size_t>(Rank) > Playerinfo.size()) return;
    const DashboardPayload& entry = Playerinfo[static_cast<std::size_t>(Rank - 1)];
    set(otherPlayerName, entry.username);
    set(otherPlayerLevel, "LEVEL :" + entry.level);
    set(otherPlayerBalance, "$" + Custom::CSharpExtensions::ToKMBT(amountOf(istournment ? entry.multibalance : entry.balance)));
    set(otherplayerRank, "#" + std::to_string(Rank));
    if (!entry.userstats.empty()) {
        if (auto read = wire::FromJsonOverwrite(entry.userstats, OtherplayerStats); !read)
            engine::Log::Warning("player statistics: " + read.error());
    }
    set(otherRoundsPlayedNo, entry.gameplayedOffline);
    set(otherHandsWonNO, entry.wins);
    set(otherRewardsCompleteNo, std::to_string(OtherplayerStats.RewardNo));
    const int avatar = avatarOf(entry.avatar_id);
    // Avatar -2 together with a social id means the picture is loaded from the social service. Any
    // other case goes to cardPicture, which clears the image for an index it cannot show, such as
    // -1.
    if (SocialPicture::HasSocialId(entry.userid) && avatar == -2) {
        if (OtherPlayerImage) cardPicture_ = StartCoroutine(SocialPicture::Load(entry.userid, OtherPlayerImage->elementPtr()));
    } else {
        cardPicture_ = StartCoroutine(cardPicture(avatar));
    }
    previousfbid = entry.userid;
    previousAvtarid = avatar;
}

engine::Routine HomeSceneRank::cardPicture(int avatar) {
    // During this pause a tap on another row cancels the routine through resetCard, so only the
    // last choice gets its picture.
    co_await engine::WaitForSeconds{CardPictureSeconds};
    if (!OtherPlayerImage) co_return;
    // Only indexes 0 to 4 count as built-in avatars, and the sprite must also be present in the
    // scene's list.
    if (avatar >= 0 && avatar <= 4 && static_cast<std::size_t>(avatar) < avatars.size()) {
        OtherPlayerImage->sprite = avatars[static_cast<std::size_t>(avatar)];
        OtherPlayerImage->color = engine::Color::white();
    } else {
        SocialPicture::Clear(*OtherPlayerImage);
    }
}
