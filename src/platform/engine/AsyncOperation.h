#pragma once
// A scene load in progress (Engine::LoadSceneAsync). A routine can `co_await` it; it is done
// once the new scene has been switched in.
#include <string>

namespace engine {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}

    bool isDone() const { return done_; }
    float progress() const { return progress_; }      // 0..0.9 while loading, 1 when done
    const std::string& sceneName() const { return scene_; }
    bool allowSceneActivation = true;                 // false: hold at 0.9 until set again

private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    int framesLoading_ = 0;
};

} // namespace engine
