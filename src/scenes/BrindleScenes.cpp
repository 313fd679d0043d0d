/*
 * Binds each scene name to the static Build function that fills it; StartScene returns one of
 * those names, so Register has to run before that scene is opened.
 */
#include "scenes/BrindleScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "table/SceneNames.h"
#include "scenes/StartupScene.h"

void BrindleScenes::Register(engine::Engine& engine) {
    engine.RegisterScene(SceneNames::Startup, &StartupScene::Build);
    engine.RegisterScene(SceneNames::Home, &HomeScene::Build);
    engine.RegisterScene(SceneNames::Game, &GameScene::Build);
}

const char* BrindleScenes::StartScene() { return SceneNames::Startup; }
