#pragma once
// The feedback chat panel of the home screen; the chat goes into Build.
class HomeSceneFeedback;

namespace engine {
class Element;
}

class FeedbackPanelBuilder {
public:
    static HomeSceneFeedback& Build(engine::Element& parent); // the hidden panel "Feedbackpanel" under parent
};
