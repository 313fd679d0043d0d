#pragma once
// A fresh engine on the virtual clock for each test, and a component that records what the
// engine calls on it.
#include "platform/engine/Component.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the engine: its shutdown still logs
    engine::Engine engine;

    std::shared_ptr<engine::Element> make(const std::string& name, engine::Element* parent = nullptr) {
        return engine.CreateElement(name, parent);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
};

// Writes "<name>.<event>" into a shared log for every engine call.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override {
        if (logUpdates) note("Update");
    }
    void OnDisable() override { note("OnDisable"); }
    void OnApplicationPause(bool paused) override { note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { note("Quit"); }
    void OnDestroy() override { note("OnDestroy"); }

    bool logUpdates = false;

private:
    void note(const char* what) { log_.push_back(name_ + "." + what); }
    std::vector<std::string>& log_;
    std::string name_;
};

} // namespace enginetest
