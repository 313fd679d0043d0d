#pragma once
// What shows the element tree to a person and takes their input: the console front end, the
// window front end. Run() drives the engine's frames (tick, then draw) until the engine is told
// to quit or the front end's input ends, and returns the process exit status.

namespace engine {

class Engine;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual int Run(Engine& engine) = 0;
};

} // namespace engine
