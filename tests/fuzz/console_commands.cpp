// A command script for the text front end, run on a small scene with controls, an input field
// and a control that changes scene, as `brindle --console` runs one.
#include "frontends/console/ConsoleFrontEnd.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

#include <sstream>

namespace {

void Build(engine::Engine& engine, engine::Element& root, const char* next) {
    auto canvas = engine::Element::Create("Canvas", &root);
    engine::Element::Create("Status", canvas.get())->AddComponent<engine::Text>("say \"hi\"\n");
    engine::Element::Create("Deal", canvas.get())->AddComponent<engine::Button>();
    auto upper = engine::Element::Create("Upper", canvas.get());
    engine::Element::Create("Deal", upper.get())->AddComponent<engine::Button>();
    engine::Element::Create("Next", canvas.get())->AddComponent<engine::Button>().onClick.AddListener(
        [&engine, next] { engine.LoadScene(next); });
    auto name = engine::Element::Create("NameInput", canvas.get());
    auto& field = name->AddComponent<engine::InputField>();
    field.textComponent = &engine::Element::Create("Text", name.get())->AddComponent<engine::Text>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::istringstream in{std::string(fuzz::Text(data, size))};
    std::ostringstream out;
    {
        // Long frames, so the longest wait the console takes stays within the fuzzer's time-out.
        engine::EngineOptions options;
        options.frameStep = 1.0;
        engine::Engine engine(options);
        engine.RegisterScene("Home", [&engine](engine::Engine&, engine::Element& root) { Build(engine, root, "Table"); });
        engine.RegisterScene("Table", [&engine](engine::Engine&, engine::Element& root) { Build(engine, root, "Home"); });
        engine.LoadScene("Home");
        console::ConsoleFrontEnd frontEnd(in, out, console::ConsoleFrontEnd::Options{true, false});
        (void)engine.Run(frontEnd);
    }
    FUZZ_CHECK(out.str().rfind("scene ", 0) == 0);
    return 0;
}
