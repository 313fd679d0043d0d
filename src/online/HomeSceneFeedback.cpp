/*
 * Runs the feedback chat panel: it polls the service for the conversation, draws it as rows and
 * sends what the player types. Opening the panel starts a loop on this component that asks the web
 * client to fill its chatlist, waits, then turns that list into rows and empties it. A submission
 * passes the length check, then a connection check, then goes out through the web client. Requests
 * run as routines on the web client, so closing the panel stops the loop and the waiting here but
 * not a request already sent.
 */
#include "online/HomeSceneFeedback.h"

#include "fx/GeneralFX.h"
#include "online/CoreWebAPI.h"
#include "wire/Utf8Text.h"
#include "platform/Reachability.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ScrollList.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"

#include <algorithm>
#include <memory>

namespace {

// A row's text wraps at about this many characters (28 px type on a 960-wide row).
constexpr std::size_t CharactersPerLine = 56;

// Rounds up: 56 characters give (56 + 55) / 56 = 1 line and 57 give 2. Empty text still counts as
// one line, so the extra height worked out from this is never negative.
int linesOf(const std::string& text) {
    const std::size_t characters = wire::Utf8Length(text);
    return static_cast<int>(std::max<std::size_t>(1, (characters + CharactersPerLine - 1) / CharactersPerLine));
}

bool reachable() { return platform::Reachability::instance().isReachable(); }

// Counts code points by skipping UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
// such as é counts once and accented text is not penalised in the length check.
std::size_t characters(std::string_view text) {
    std::size_t points = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++points;
    return points;
}

} // namespace

bool HomeSceneFeedback::LengthAccepted(std::string_view message) {
    const std::size_t length = characters(message);
    return length >= ShortestMessage && length <= LongestMessage;
}

void HomeSceneFeedback::toast(const std::string& message, float seconds, engine::Element* parent) {
    if (GeneralFX::instance) GeneralFX::instance->ShowToast(message, seconds, parent);
}

void HomeSceneFeedback::Display() {
    HomeScenePanel::Display();
    submitting_ = false;
    if (feedbackText) {
        feedbackText->placeholder = Prompt;
        feedbackText->SetText("");
    }
    StartCoroutine(CheckInternetConnectivity());
    StartCoroutine(GetChatMessage());
}

// Stopping the routines may cut a submission off before it lowers submitting_ itself, so the flag
// is lowered here; otherwise the submit button would stay dead.
void HomeSceneFeedback::Hide() {
    isActive = false;
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    if (Panel) Panel->SetActive(false);
    if (feedbackText) feedbackText->DeactivateInputField();
    StopAllCoroutines();
    submitting_ = false;
}

void HomeSceneFeedback::OnUIButtonClick(std::string_view btnName) {
    if (btnName == "back") {
        Hide(); // plays the click itself
        return;
    }
    if (btnName != "feedback") return;
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    const std::string message = feedbackText ? feedbackText->text : "";
    engine::Element* here = Panel ? Panel : &element();
    if (message.empty()) {
        toast(EmptyMessage, 2, here);
    } else if (!LengthAccepted(message)) {
        toast(LengthMessage, 2, here);
    } else if (!submitting_) {
        StartCoroutine(SubmittingFeedbackProcess(message));
    }
}

// Has no end of its own and runs until Hide stops it. Rows are drawn after the pause, so the first
// ones appear at least RefreshSeconds after opening, and one pass lasts the fetch plus that pause.
engine::Routine HomeSceneFeedback::GetChatMessage() {
    while (true) {
        if (auto* web = CoreWebAPI::instance.get()) co_await web->StartCoroutine(web->FeedbackAllMessage());
        co_await engine::WaitForSeconds{RefreshSeconds};
        setChatMessages();
    }
}

void HomeSceneFeedback::setChatMessages() {
    if (RoomContainer) {
        // Goes backwards because detaching a row shifts the indexes of those after it.
        for (int i = RoomContainer->childCount() - 1; i >= 0; --i) {
            auto row = RoomContainer->childPtr(i);
            row->SetParent(nullptr);
            engine().Destroy(row);
        }
    }
    auto* web = CoreWebAPI::instance.get();
    if (!web) return;
    // Each pair of row and spacer is moved to the front, so a list read oldest first ends newest
    // first: player message A then answer B gives B, B's spacer, A's spacer, A.
    for (const auto& entry : web->chatlist) {
        if (!RoomContainer || !TableObject || !emptyblock) break;
        std::string shown;
        if (entry.messagetype == "1") shown = LocalPlayer::name + ": " + entry.message;
        else if (entry.messagetype == "2") shown = "Admin: " + entry.message;
        else continue;
        auto row = engine().Instantiate(TableObject, RoomContainer);
        auto spacer = engine().Instantiate(emptyblock, RoomContainer);
        if (!row || !spacer) continue;
        row->name = entry.messagetype == "1" ? "PlayerMessage" : "AdminMessage";
        if (auto* text = row->child(0) ? row->child(0)->GetComponent<engine::Text>() : nullptr) {
            text->text = shown;
            // An answer may run to several lines: the row grows with it instead of spilling over.
            const float extra = LineHeight * static_cast<float>(linesOf(shown) - 1);
            // The name prefix counts too: 60 characters in all make two lines, so row and text
            // each grow by 34.
            row->size.height += extra;
            text->element().size.height += extra;
        }
        // The player's row sits below its spacer, an administrator's above it.
        if (entry.messagetype == "1") {
            row->SetAsFirstSibling();
            spacer->SetAsFirstSibling();
        } else {
            spacer->SetAsFirstSibling();
            row->SetAsFirstSibling();
        }
    }
    // The entries are used up here, so the next draw shows only what a fetch has put in since.
    web->chatlist.clear();
    layOut();
}

// Top to bottom in sibling order, from the container's top edge; a long chat pages.
void HomeSceneFeedback::layOut() {
    // Positions are centres measured from the container's middle: in a container 400 high, rows of
    // 100 and 20 land at 150 and 90.
    float y = RoomContainer->size.height / 2;
    for (int i = 0; i < RoomContainer->childCount(); ++i) {
        engine::Element* e = RoomContainer->child(i);
        e->localPosition = {0, y - e->size.height / 2, 0};
        y -= e->size.height;
    }
    if (auto* list = RoomContainer->GetComponent<engine::ScrollList>()) list->Refresh();
}

// Raises submitting_ before its first wait so that OnUIButtonClick turns further presses away;
// each path that ends the wait lowers it again.
engine::Routine HomeSceneFeedback::SubmittingFeedbackProcess(std::string message) {
    submitting_ = true;
    co_await CheckInternetConnectivity();
    auto* web = CoreWebAPI::instance.get();
    if (!Isconnected || !web) {
        toast(NoInternet, 2, engine().FindByName("ToastPanel"));
        submitting_ = false;
        co_return;
    }
    // Shared with the web client's routine, which may outlive this one when the panel closes.
    auto accepted = std::make_shared<bool>(false);
    // The flag starts false, so a send that ends without calling back counts as not sent.
    CoreWebAPI::Done noted = [accepted](bool ok) { *accepted = ok; };
    const engine::RoutineHandle sending = web->StartCoroutine(web->SubmitFeekback(message, std::move(noted)));
    co_await sending;
    submitting_ = false;
    engine::Element* here = Panel ? Panel : &element();
    if (!*accepted) {
        toast(NotSubmitted, 2, here); // the text stays in the field for another try
        co_return;
    }
    toast(Submitted, 5, here);
    co_await engine::WaitForSecondsRealtime{1};
    // The player may have typed something new during the pause; only the text that was sent is
    // cleared.
    if (feedbackText && feedbackText->text == message) feedbackText->SetText(""); // the prompt shows again
}

// A lost connection is noted at once, while a regained one counts only after a second, when the
// state is read again.
engine::Routine HomeSceneFeedback::CheckInternetConnectivity() {
    if (!reachable()) Isconnected = false;
    co_await engine::WaitForSeconds{1};
    Isconnected = reachable();
}
