/*
 * Runs the gift panel: one tab lists friends to send chips to or ask for chips, the other lists
 * gifts and requests waiting for the player. Picking a friend stores the target, and the amount
 * chosen next goes to that target. The web client moves the chips and talks to the service; this
 * panel shows the balance, the outcome and the refreshed list. Ids in consuming_ mark gifts whose
 * answer is pending, which keeps a second press from acting on them. Answers may arrive after the
 * panel is gone, so callbacks check a weak pointer to its element before touching members.
 */
#include "online/HomeSceneGift.h"

#include "cards/CSharpExtensions.h"
#include "fx/GeneralFX.h"
#include "online/CoreFaceBook.h"
#include "online/CoreWebAPI.h"
#include "online/SocialPicture.h"
#include "wire/GiftAmounts.h"
#include "wire/SocialProfile.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScrollList.h"
#include "platform/engine/Text.h"
#include "profile/GameRewards.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"

#include <charconv>
#include <memory>

namespace {

// Gives null when the row, the child or its text component is missing, so a prefab lacking a part
// just shows less.
engine::Text* textOf(engine::Element* row, int child) {
    engine::Element* e = row ? row->child(child) : nullptr;
    return e ? e->GetComponent<engine::Text>() : nullptr;
}

// Without a button on that child the action is dropped silently.
void onPress(engine::Element* row, int child, std::function<void()> action) {
    engine::Element* e = row ? row->child(child) : nullptr;
    if (auto* button = e ? e->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(std::move(action));
}

// The whole text must be a number: "250" gives 250, while "", "250x" and a value beyond 64 bits
// give nothing. "-5" is accepted, so callers check the sign.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Runs from the last child to the first, since detaching one moves the later ones down an index.
void removeChildren(engine::Element* container) {
    if (!container) return;
    for (int i = container->childCount() - 1; i >= 0; --i) {
        auto row = container->childPtr(i);
        row->SetParent(nullptr); // gone from the list at once; destroyed at the end of the frame
        engine::Engine::instance().Destroy(row);
    }
}

} // namespace

void HomeSceneGift::Awake() { Instance = this; }

// Another panel may have woken and taken Instance over since; its pointer must survive this one's
// end.
void HomeSceneGift::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HomeSceneGift::click() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

void HomeSceneGift::toast(const std::string& message, float seconds) {
    if (GeneralFX::instance) GeneralFX::instance->ShowToast(message, seconds, Panel ? Panel : &element());
}

void HomeSceneGift::showBalance() {
    if (balanceamount) balanceamount->text = "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance);
}

// The friends list view is the parent's parent of the rows' container.
void HomeSceneGift::showFriendsView(bool friendsList) {
    // Friends list and amounts page exclude each other: showing one hides the other.
    engine::Element* list = contentPage && contentPage->parent() ? contentPage->parent()->parent() : nullptr;
    if (list) list->SetActive(friendsList);
    if (giftsPage) giftsPage->SetActive(!friendsList);
}

// Opens on the received tab with one page of gifts, whatever was shown last time. Friends arrive
// later through the callback, while the refresh loop fills the gifts.
void HomeSceneGift::Display() {
    HomeScenePanel::Display();
    if (sendPage) sendPage->SetActive(false);
    if (recvPage) recvPage->SetActive(true);
    if (TabImage) TabImage->sprite = TabSprite[1];

    removeChildren(contentPage);
    friends.clear();
    pagesShown = 1;
    if (auto* facebook = CoreFaceBook::instance.get()) {
        std::weak_ptr<engine::Element> alive = elementPtr();
        facebook->GetPlayerFriendsData([this, alive](const platform::SocialResult& result) {
            // The order of the tests matters: isActive is a member, so it may be read only once
            // the element is known to exist. An answer that comes after the panel was closed is
            // ignored.
            if (auto self = alive.lock(); self && !self->destroyed() && isActive) HandleFriendsResult(result);
        });
    }
    StartCoroutine(refreshLoop());
    showBalance();
}

// Ends the refresh loop, picture loads and pending list redraws, which run on this component.
// Collections and sends run on the web client and go on, and consuming_ is kept so that their
// answers can still clear it.
void HomeSceneGift::Hide() {
    isActive = false;
    click();
    if (Panel) Panel->SetActive(false);
    StopAllCoroutines();
    changed.Invoke();
}

// An unreadable answer is logged and gives an empty list. Only the first word of each name is kept
// for display.
std::vector<PlayerFriend> HomeSceneGift::FriendsOf(const std::string& rawAnswer) {
    SocialFriendsAnswer answer;
    if (auto read = wire::FromJson(rawAnswer, answer); !read) {
        engine::Log::Warning("friends answer: " + read.error());
        return {};
    }
    std::vector<PlayerFriend> out;
    for (const auto& profile : answer.data) out.push_back({CoreFaceBook::FirstWord(profile.name), profile.id});
    return out;
}

// A failed or cancelled request leaves the present rows as they are; a good answer replaces them
// all.
void HomeSceneGift::HandleFriendsResult(const platform::SocialResult& result) {
    if (!result.error.empty() || result.cancelled) return;
    removeChildren(contentPage);
    friends = FriendsOf(result.rawResult);
    if (!contentPage || !friendBlock) return;
    float rowHeight = 0;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        const PlayerFriend& pal = friends[i];
        auto row = engine().Instantiate(friendBlock, contentPage);
        if (!row) continue;
        row->name = "friend" + std::to_string(i);
        rowHeight = row->size.height;
        // Rows are spaced at 1.25 times their height: at height 100 they sit at 0, -125 and -250,
        // and three friends make the content 375 high.
        row->localPosition = {0, -static_cast<float>(i) * rowHeight * 1.25f, 0};
        if (auto* label = textOf(row.get(), 0)) label->text = pal.friendName;
        // The id is captured by value because the friends vector may be cleared or replaced while
        // the button still exists.
        onPress(row.get(), 2, [this, id = pal.friendFacebookID] { OnSendButtonClick(id); });
        onPress(row.get(), 3, [this, id = pal.friendFacebookID, name = pal.friendName] { OnGiftAskButtonclick(id, name); });
        if (SocialPicture::HasSocialId(pal.friendFacebookID) && row->child(1))
            StartCoroutine(SocialPicture::Load(pal.friendFacebookID, row->childPtr(1)));
    }
    contentPage->size.height = rowHeight * static_cast<float>(friends.size()) * 1.25f;
    if (auto* list = contentPage->GetComponent<engine::ScrollList>()) list->ScrollToTop();
}

void HomeSceneGift::OnUIButtonClick(std::string_view btnName) {
    click();
    if (btnName == "send") {
        if (recvPage) recvPage->SetActive(false);
        if (sendPage) sendPage->SetActive(true);
        if (TabImage) TabImage->sprite = TabSprite[0];
        showFriendsView(true);
    } else if (btnName == "recv") {
        if (sendPage) sendPage->SetActive(false);
        if (recvPage) recvPage->SetActive(true);
        if (TabImage) TabImage->sprite = TabSprite[1];
        StartCoroutine(RecievedGiftDisplay());
    } else if (btnName == "more") {
        // The larger page count stays for later refreshes too, until the panel is opened again.
        pagesShown += 1;
        StartCoroutine(RecievedGiftDisplay());
    } else if (btnName == "back") {
        Hide();
    }
}

// Stores the friend and shows the amounts page; OnGiftButtonClick reads the target from there.
void HomeSceneGift::OnSendButtonClick(const std::string& friendFBID) {
    click();
    showFriendsView(false);
    targetFriendFBID = friendFBID;
}

// The amount travels as text in giftname. Type 1 is a gift of chips; type 3 is a request, sent
// with "0".
Gift HomeSceneGift::giftTo(const std::string& friendId, std::string amount, int type) const {
    Gift gift;
    gift.giftname = std::move(amount);
    gift.from_username = LocalPlayer::name;
    gift.giftfrom = LocalPlayer::facebookID;
    gift.giftto = friendId;
    gift.gifttype = type;
    return gift;
}

// Returns to the friends list before any check, so the player lands there whatever the outcome.
void HomeSceneGift::OnGiftButtonClick(std::int64_t value) {
    click();
    showFriendsView(true);
    if (LocalPlayer::balance < value) {
        toast(NotEnoughMoney);
        return;
    }
    // A negative amount passes the balance test above, so it has to be stopped here.
    if (value <= 0 || targetFriendFBID.empty()) return;
    auto* web = CoreWebAPI::instance.get();
    if (!web) {
        toast(GiftNotSent);
        return;
    }
    // The chips are held from now, so a second quick send cannot spend them again; they come
    // back only when the service refuses the gift.
    std::weak_ptr<engine::Element> alive = elementPtr();
    web->SendChipGift(giftTo(targetFriendFBID, std::to_string(value), 1), value, [this, alive](CoreWebAPI::GiftOutcome how) {
        if (auto self = alive.lock(); !self || self->destroyed()) return;
        // On a refusal the held chips are back by now, so the balance is drawn again before the
        // message.
        showBalance();
        using Sent = CoreWebAPI::GiftOutcome;
        switch (how) {
        case Sent::Taken: toast(GiftSent); break;
        case Sent::Refused: toast(GiftNotAllowed); break;
        case Sent::OverDailyLimit: toast(GiftOverDailyLimit); break;
        case Sent::OverBalance: toast(GiftOverBalance); break;
        case Sent::Unanswered: toast(GiftPending); break;
        }
        changed.Invoke(); // the home screen shows the balance too
    });
    // The chips are already off the balance when SendChipGift returns, so the lower figure shows
    // without waiting for the answer.
    showBalance();
}

void HomeSceneGift::OnGiftAskButtonclick(const std::string& FriendFBID, const std::string& FriendName) {
    click();
    targetFriendFBID = FriendFBID;
    targetFriendName = FriendName;
    OnGiftAskButtonClickfunc();
}

// Asks the stored friend for chips. No balance is touched, since a request carries no amount.
void HomeSceneGift::OnGiftAskButtonClickfunc() {
    showFriendsView(true);
    auto* web = CoreWebAPI::instance.get();
    if (!web || targetFriendFBID.empty()) return;
    std::weak_ptr<engine::Element> alive = elementPtr();
    // The name is copied because asking another friend before the answer comes would change
    // targetFriendName.
    web->StartCoroutine(web->SendFriendGift(giftTo(targetFriendFBID, "0", 3), [this, alive, name = targetFriendName](bool ok) {
        if (ok) {
            // The counters belong to the player, not the panel, so they are raised and saved
            // before the check that the panel still exists.
            LocalPlayer::DailyAskGiftCount += 1;
            GameRewards::RewardsTaskVariable.GiftCount += 1;
            GameRewards::SaveProgress();
        }
        if (auto self = alive.lock(); !self || self->destroyed()) return;
        toast(ok ? RequestSent + name : RequestNotSent);
    }));
}

// Waits for the display to finish before pausing, so this loop never overlaps itself; only
// displays started elsewhere can run beside it.
engine::Routine HomeSceneGift::refreshLoop() {
    while (true) {
        co_await RecievedGiftDisplay();
        co_await engine::WaitForSeconds{RefreshSeconds};
    }
}

// Empties the list, fetches the first pagesShown pages and builds one row per gift. The list stays
// blank while the fetch runs.
engine::Routine HomeSceneGift::RecievedGiftDisplay() {
    recievedGifts.clear();
    removeChildren(RecievContainer);
    if (auto* web = CoreWebAPI::instance.get()) {
        co_await web->StartCoroutine(web->GetReceivedGifts(LocalPlayer::facebookID, {}, pagesShown));
        // The web client may have gone or been replaced during the wait, so its pointer is
        // compared with the current instance before being used.
        if (CoreWebAPI::instance == web) recievedGifts = web->RecievGift;
    }
    if (moreGifts) moreGifts->SetActive(CoreWebAPI::instance && CoreWebAPI::instance->RecievGiftMore);
    // Two displays may overlap (the refresh, a tab press, a removal): the one ending last draws.
    removeChildren(RecievContainer);
    for (std::size_t i = 0; RecievContainer && RecievedGiftObject && i < recievedGifts.size(); ++i) {
        const GiftsPayload& gift = recievedGifts[i];
        auto holder = engine().Instantiate(RecievedGiftObject, RecievContainer);
        auto row = holder ? holder->childPtr(0) : nullptr;
        if (!row) continue;
        // The prefab wraps the real row in a holder. The row moves to the container first, so that
        // destroying the holder does not take it along.
        row->SetParent(RecievContainer, false);
        engine().Destroy(holder);
        row->name = "gift" + std::to_string(i);
        // With rows 100 high, the gifts sit at 0, -110 and -220.
        row->localPosition = {0, -static_cast<float>(i) * row->size.height * 1.1f, 0};
        if (auto* from = textOf(row.get(), 1)) from->text = gift.from_username;
        if (auto* amount = textOf(row.get(), 2)) amount->text = gift.giftname == "0" ? "Request" : "$" + gift.giftname;
        // Id and amount are copied into the action, since recievedGifts is cleared by the next
        // display.
        onPress(row.get(), 3, [this, id = gift.giftid, value = gift.giftname] { OnGiftCollectButtonClick(std::to_string(id), value); });
        onPress(row.get(), 4, [this, id = gift.giftid] { OnGiftIgnorebuttonClick(id); });
        const bool request = gift.gifttype == 3;
        // A request has nothing to collect, so the collect button gives way to one that sends
        // chips back to the asker.
        if (row->child(3)) row->child(3)->SetActive(!request);
        if (row->child(5)) row->child(5)->SetActive(request);
        if (request) onPress(row.get(), 5, [this, from = gift.giftfrom, id = gift.giftid] { OnSendButtonClickInRecieve(from, id); });
        if (SocialPicture::HasSocialId(gift.giftfrom)) {
            if (row->child(0)) StartCoroutine(SocialPicture::Load(gift.giftfrom, row->childPtr(0)));
        } else if (auto* picture = row->child(0) ? row->child(0)->GetComponent<engine::Image>() : nullptr) {
            SocialPicture::Clear(*picture);
        }
    }
    if (auto* list = RecievContainer ? RecievContainer->GetComponent<engine::ScrollList>() : nullptr) list->Refresh();
}

// Turns the row's texts back into numbers and ignores the press when either is unreadable, the
// amount is negative or the gift already awaits an answer. An amount above the largest allowed is
// refused before the service is asked, so the gift stays waiting.
void HomeSceneGift::OnGiftCollectButtonClick(const std::string& giftid, const std::string& value) {
    click();
    const auto id = wholeNumber(giftid);
    const auto amount = wholeNumber(value);
    auto* web = CoreWebAPI::instance.get();
    if (!id || !amount || *amount < 0 || !web || consuming_.contains(*id)) return;
    if (*amount > GiftAmounts::largest) {
        toast(GiftTooLarge);
        return;
    }
    // Marked before the request starts: this blocks a second press, and RefershList below waits
    // for the mark to go.
    consuming_.insert(*id);
    std::weak_ptr<engine::Element> alive = elementPtr();
    // Credited only once the service has consumed it: a second device or refresh gets a refusal.
    web->StartCoroutine(web->CollectGift(*id, *amount, [this, alive, id = *id, amount = *amount](bool ok) {
        if (auto self = alive.lock(); !self || self->destroyed()) return;
        consuming_.erase(id);
        showBalance();
        if (ok && GeneralFX::instance)
            GeneralFX::instance->ShowDialog("You have recieved \n$" + std::to_string(amount) + " Chips", true, [] {});
        else if (!ok)
            toast(CollectFailed);
        changed.Invoke();
    }));
    StartCoroutine(RefershList(*id));
}

// Consumes the gift without crediting anything. A gift being collected is left alone, so ignoring
// it cannot cut across its collection.
void HomeSceneGift::OnGiftIgnorebuttonClick(std::int64_t giftId) {
    click();
    if (auto* web = CoreWebAPI::instance.get(); web && !consuming_.contains(giftId)) web->StartCoroutine(web->ConsumeGift(giftId));
    StartCoroutine(RecievedGiftDisplay());
}

// Answers a request: consumes it, then opens the amounts page with the asker as target. The
// request is used up before an amount is chosen, and the page opens even when its consumption is
// already pending.
void HomeSceneGift::OnSendButtonClickInRecieve(const std::string& TargetFriendId, std::int64_t giftid) {
    click();
    if (auto* web = CoreWebAPI::instance.get(); web && !consuming_.contains(giftid)) {
        consuming_.insert(giftid);
        std::weak_ptr<engine::Element> alive = elementPtr();
        // The mark is removed whether or not the service agreed; otherwise RefershList would wait
        // on and the row's buttons would stay dead.
        web->StartCoroutine(web->ConsumeGift(giftid, [this, alive, giftid](bool) {
            if (auto self = alive.lock(); self && !self->destroyed()) consuming_.erase(giftid);
        }));
        StartCoroutine(RefershList(giftid));
    }
    targetFriendFBID = TargetFriendId;
    if (recvPage) recvPage->SetActive(false);
    if (sendPage) sendPage->SetActive(true);
    if (TabImage) TabImage->sprite = TabSprite[0];
    showFriendsView(false);
}

// Redraws only after the answer has cleared the id, so the fetch does not run ahead of the
// consumption. The badge comes last because the fetch brings the count it shows.
engine::Routine HomeSceneGift::RefershList(std::int64_t giftid) {
    co_await engine::WaitUntil{[this, giftid] { return !consuming_.contains(giftid); }};
    co_await engine::WaitForSeconds{RemovalPauseSeconds};
    co_await RecievedGiftDisplay();
    RefreshBadge();
}

// The badge shows only for a logged-in player with at least one gift waiting; the count text is
// set even while it is hidden.
void HomeSceneGift::RefreshBadge() {
    if (!giftping) return;
    if (auto* count = textOf(giftping, 0)) count->text = std::to_string(GameVar::GiftRecievedNo);
    giftping->SetActive(LocalPlayer::isLoggedIn && GameVar::GiftRecievedNo > 0);
}
