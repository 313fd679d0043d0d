#pragma once
// The gifts panel of the home screen: friends to send chips to or ask chips from ("send" tab),
// and the gifts and requests friends sent ("recv" tab), refreshed every 25 s while open. Chips
// sent are held until the service has taken the gift and given back when it refuses it; a gift is
// credited only once the service has consumed it. Its badge `giftping` counts the gifts waiting
// (the badge's first child holds the number).
#include "fx/HomeScenePanel.h"
#include "online/PlayerFriend.h"
#include "wire/Gift.h"
#include "wire/GiftsPayload.h"
#include "platform/SocialResult.h"
#include "platform/engine/Event.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "state/ClassWide.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

class HomeSceneGift : public HomeScenePanel {
public:
    static inline state::ClassWide<HomeSceneGift*> Instance = nullptr;

    static constexpr float RefreshSeconds = 25;
    static constexpr float RemovalPauseSeconds = 0.4f;
    static constexpr const char* NotEnoughMoney = "Couldn't send gift. You don't have enough money!";
    static constexpr const char* GiftSent = "Gift has been sent to your friend.";
    static constexpr const char* GiftNotSent = "The gift could not be sent. Your chips are back.";
    static constexpr const char* GiftPending = "The gift is not confirmed yet. It will be sent again shortly.";
    static constexpr const char* GiftNotAllowed = "The service does not allow this gift. Your chips are back.";
    static constexpr const char* GiftOverDailyLimit = "You have sent all the gifts you can for today. Your chips are back.";
    static constexpr const char* GiftOverBalance = "The service does not have your balance for this gift yet. Your chips are back.";
    static constexpr const char* GiftTooLarge = "This gift is larger than any gift can be. It cannot be collected.";
    static constexpr const char* RequestSent = "Gift request has been sent to ";
    static constexpr const char* RequestNotSent = "The request could not be sent. Try again later.";
    static constexpr const char* CollectFailed = "The gift could not be collected. Try again later.";

    // Scene data
    engine::Text* balanceamount = nullptr;
    engine::Prefab friendBlock;              // a friend row: 0 name, 1 picture, 2 send, 3 ask
    engine::Element* contentPage = nullptr;  // the friend rows; its parent's parent is the friends list view
    engine::Element* giftsPage = nullptr;    // the amount choice
    engine::Element* sendPage = nullptr;
    engine::Element* recvPage = nullptr;
    engine::Image* TabImage = nullptr;
    std::array<engine::Sprite, 2> TabSprite{}; // 0 "send", 1 "recv"
    engine::Element* RecievContainer = nullptr;
    engine::Prefab RecievedGiftObject;       // its first child is the row: 0 picture, 1 from, 2 amount, 3 collect, 4 ignore, 5 answer
    engine::Element* moreGifts = nullptr;    // the "more" control, shown while older gifts wait past the pages read
    int pagesShown = 1;                      // pages of waiting gifts read, 1 again on every opening
    engine::Element* giftping = nullptr;     // the gift badge on the home screen's gift control

    std::string targetFriendFBID, targetFriendName;
    std::vector<PlayerFriend> friends;
    std::vector<GiftsPayload> recievedGifts;

    // The panel closed or the balance changed: the home screen refreshes on it.
    engine::Event<> changed;

    void Awake() override;
    void OnDestroy() override;

    void Display() override;
    void Hide() override;

    void OnUIButtonClick(std::string_view btnName); // "back", "send", "recv", "more"
    void OnSendButtonClick(const std::string& friendFBID);
    void OnGiftAskButtonclick(const std::string& FriendFBID, const std::string& FriendName);
    void OnGiftButtonClick(std::int64_t value);
    void OnGiftCollectButtonClick(const std::string& giftid, const std::string& value);
    void OnGiftIgnorebuttonClick(std::int64_t giftId);
    void OnSendButtonClickInRecieve(const std::string& TargetFriendId, std::int64_t giftid);
    void HandleFriendsResult(const platform::SocialResult& result);

    engine::Routine RecievedGiftDisplay();
    engine::Routine RefershList(std::int64_t giftid);
    void RefreshBadge();                       // the badge from GameVar::GiftRecievedNo

    static std::vector<PlayerFriend> FriendsOf(const std::string& rawAnswer); // the "data" array; [] when unreadable

private:
    engine::Routine refreshLoop();
    engine::Routine showReceived();              // one run of the display, on this panel
    void OnGiftAskButtonClickfunc();
    void showFriendsView(bool friendsList);      // the list, or the amount choice
    void showBalance();
    void toast(const std::string& message, float seconds = 2);
    void click();
    Gift giftTo(const std::string& friendId, std::string amount, int type) const;

    std::set<std::int64_t> consuming_;           // gifts whose consumption is in flight
};
