#pragma once
// The templates, pictures and clips of a scene's feedback service: the dialog with its "yes"
// and "no" controls, the toast, and the fixed pop-ups with their "close" controls.
class GeneralFX;

namespace engine {
class Element;
}

class FeedbackTemplates {
public:
    // Adds a GeneralFX to `host` and wires its templates and clips.
    static GeneralFX& AddGeneralFX(engine::Element& host);
};
