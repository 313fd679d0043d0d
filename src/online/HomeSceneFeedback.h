#pragma once
// The feedback chat of the home screen: the player's messages and the administrators' answers,
// newest at the top, fetched again every 5 s while the panel is open; a message of 11 to 54
// characters is sent once the device is online, and "Message submitted. " shows only once the
// service has taken it.
#include "fx/HomeScenePanel.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Element;
class InputField;
} // namespace engine

class HomeSceneFeedback : public HomeScenePanel {
public:
    static constexpr float RefreshSeconds = 5;
    static constexpr std::size_t ShortestMessage = 11;
    static constexpr std::size_t LongestMessage = 54;
    static constexpr const char* EmptyMessage = "Feedback cannot be empty!";
    static constexpr const char* LengthMessage = "Message length must be in 10-50 characters including spaces!";
    static constexpr const char* Submitted = "Message submitted. ";
    static constexpr const char* NotSubmitted = "Your message was not sent. Please try again.";
    static constexpr const char* NoInternet = "Your Not connected to Internet";
    static constexpr const char* Prompt = "Write your feedback here";
    static constexpr float LineHeight = 34; // each further line of a message adds this to its row

    bool Isconnected = false;

    // Scene data
    engine::InputField* feedbackText = nullptr;
    engine::Element* RoomContainer = nullptr;
    engine::Prefab TableObject;      // one message; its first child shows the text
    engine::Prefab emptyblock;       // the spacer beside each message

    void Display() override;
    void Hide() override;
    void OnUIButtonClick(std::string_view btnName); // "feedback" submits, "back" closes

    engine::Routine GetChatMessage();
    engine::Routine SubmittingFeedbackProcess(std::string message);
    engine::Routine CheckInternetConnectivity();
    void setChatMessages();

    static bool LengthAccepted(std::string_view message); // 11 to 54 characters, spaces included

private:
    void toast(const std::string& message, float seconds, engine::Element* parent);
    void layOut();

    bool submitting_ = false;
};
