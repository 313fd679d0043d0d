#pragma once
// The single client of the game's web service: registration, the session copy of the player,
// look-ups, leaderboards, gifts and feedback. Every operation is a routine on this component,
// so it stops with it: start them as `web->StartCoroutine(web->UpdateUserSeesion())`.
//
// Failures are silent for the player and logged: an answer counts only with a 2xx status, a
// body that reads as its record and "success" true. The account secret travels only in the
// Authorization header and is never logged.
#include "wire/DashboardHeader.h"
#include "wire/FeedbackPayload.h"
#include "wire/Gift.h"
#include "wire/GiftsPayload.h"
#include "platform/WebRequest.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "state/ClassWide.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CoreWebAPI : public engine::Component {
public:
    static inline state::ClassWide<CoreWebAPI*> instance = nullptr;

    static constexpr std::int64_t WelcomeBonus = 100000;
    static constexpr const char* WelcomeToast = "Congratulation you have recieved 100K Chips";
    static constexpr const char* FeedbackLanguage = "LINUX"; // names the client platform
    static constexpr double QuitGraceSeconds = 2.0;          // what requests in flight get at quit
    static constexpr double LogoutUploadSeconds = 5.0;       // what a logout gives the newest record to reach the service

    using Done = std::function<void(bool ok)>;                       // ok: the service took it
    using DashboardHandler = std::function<void(const DashboardHeader&)>;

    bool isStaging = false; // scene data: use the Staging base

    // The endpoint addresses, copied from WebUrls when the client wakes.
    std::string urlRegister, urlUpdateSession, urlGetServerID, urlCheckAppleId, urlDashboard, urlSocialLeaderBoard,
        urlGetOtherPlayerdata, urlSendGift, urlReceivedGifts, urlConsumeGift, urlFeedback, urlFeedbackChat,
        urlRevokeSecret;

    std::vector<FeedbackPayload> chatlist; // the player's feedback history, oldest first
    std::vector<GiftsPayload> RecievGift;  // the gifts waiting for the player, newest first
    bool RecievGiftMore = false;           // older ones wait past the pages read

    // The social network's access token of the logged-in player, set by the social login and
    // cleared at logout; in memory only. Sent as X-Social-Token to link or restore an account.
    std::string socialToken;

    // Raised on the main thread after a look-up: the record was restored from the service (the
    // rewards have reloaded and the record is saved), or the welcome bonus was added. The home
    // screen listens to refresh itself and show the welcome toast.
    engine::Event<> accountRestored;
    engine::Event<> welcomeBonusGranted;

    void Awake() override;   // also answers the reward milestones' weekly-rank requests
    void OnDestroy() override;

    virtual engine::Routine RigsterUser();        // a guest account for a record without a server id
    virtual engine::Routine UpdateUserSeesion();  // the whole record as the server's copy; one in flight, the newest after
    // The record as it is now as the server's copy, and whether the service took it within
    // `seconds` (onDone): an update in flight, which carries an older body, is waited for first.
    engine::Routine UploadNewestRecord(double seconds, Done onDone);
    engine::Routine CheckServerHasFBID();         // restore by the social id, or the welcome bonus
    engine::Routine CheckServerHasAppleId();      // the same look-up by e-mail (the service refuses it)
    engine::Routine UpdateDashboard(DashboardHandler callBackSuccess);                  // the weekly leaderboard
    engine::Routine GetFaceBookLeaderboard(std::string FbList, DashboardHandler onFriends); // FbList: a JSON array text
    // One player's public data and weekly rank into GameVar::PlayerData, then OndataRecieve with
    // its "message" (the weekly rank). The reward check and the statistics screen ask for the
    // player's own server id.
    virtual engine::Routine OtherUserData(std::string otheruserid, std::function<void(std::string_view message)> OndataRecieve);
    engine::Routine SendFriendGift(Gift gift, Done onDone = {}); // a request for chips
    // How a chip gift's send ended: taken, refused (its chips are back; over the sender's daily
    // limit, over the balance the service holds even after the newest record went to it, or
    // refused otherwise), or not known yet (its chips stay held and it is resent with the same
    // key by SettleGiftsInFlight).
    enum class GiftOutcome { Taken, Refused, OverDailyLimit, OverBalance, Unanswered };
    using SentDone = std::function<void(GiftOutcome)>;
    // Holds `amount` chips and records the gift in GiftsSending in one save, at once, then sends
    // it on this component; false (nothing held or sent) when the balance is short. Taken adds
    // to DailySendGiftCount and GiftCount.
    bool SendChipGift(Gift gift, std::int64_t amount, SentDone onDone = {});
    // The first `pages` pages of the waiting gifts into RecievGift; GameVar::GiftRecievedNo
    // counts every gift waiting.
    engine::Routine GetReceivedGifts(std::string userID, Done onDone = {}, int pages = 1);
    engine::Routine ConsumeGift(std::int64_t comsumedGiftID, Done onDone = {});
    // Consumes a chip gift on the service and credits its amount once (onDone: credited). The
    // gift stays in GiftsInFlight until then, so a crash on the way is settled on a later try.
    engine::Routine CollectGift(std::int64_t giftId, std::int64_t amount, Done onDone = {});
    // Settles the collections and chip gifts a crash or a lost answer interrupted;
    // GetReceivedGifts starts with it.
    engine::Routine SettleGiftsInFlight();
    engine::Routine SubmitFeekback(std::string feedbackMessage, Done onDone = {});
    engine::Routine FeedbackAllMessage(Done onDone = {});
    // Ends an account secret on the service once the session update in flight (which still
    // carries it) is answered; the logout's last request for the account it leaves.
    engine::Routine RevokeSecret(std::string secret, Done onDone = {});
    bool CheckInternet() const;                   // false only when the device reports no network

    // Gives requests in flight (and a session update waiting behind one) up to `seconds` of
    // real time to finish; the composition root calls it once the frame loop has stopped.
    void FinishBeforeQuit(double seconds = QuitGraceSeconds);

private:
    // The one session update in flight and whether a newer record waits behind it. Shared with
    // the routine that sends, so a routine stopped mid-flight still frees the line.
    struct SessionLine {
        std::shared_ptr<platform::WebRequest> inFlight;
        bool wanted = false;
    };

    void CopyUrls();
    std::shared_ptr<platform::WebRequest> SendSession(std::optional<double> timeoutSeconds = std::nullopt);
    engine::Routine LookUpAccount(std::string url, bool withSocialToken);

    engine::Routine collect(std::int64_t giftId, std::int64_t amount, bool retry, Done onDone);
    std::shared_ptr<SessionLine> session_ = std::make_shared<SessionLine>();
    std::shared_ptr<bool> registering_ = std::make_shared<bool>(false); // a registration is in flight
    std::set<std::int64_t> collecting_; // gift ids asked for in this run, not yet answered

    engine::Routine sendChips(std::string key, SentDone onDone);
    std::set<std::string> sending_;     // keys of chip gifts sent in this run, not yet answered
};
