/*
 * Routes a raw message text to the handlers registered under its type. Both ways of subscribing
 * meet in add and differ in the kept flag, which decides whether a scene change removes the entry.
 * The map is shared by the whole class and comes into being with the first subscription, so
 * broadcasting and dropping test for it first.
 */
#include "online/ServerResponseHandler.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <exception>

void ServerResponseHandler::SubscribeResponse(const std::string& responseType, OnServerResponse func) {
    add(responseType, std::move(func), false);
    hookSceneChanges();
}

void ServerResponseHandler::SubscribeResponse1(const std::string& responseType, OnServerResponse func) {
    add(responseType, std::move(func), true);
}

void ServerResponseHandler::add(const std::string& responseType, OnServerResponse func, bool kept) {
    if (!subscribers) subscribers = std::make_unique<std::map<std::string, std::vector<Subscription>>>();
    auto& list = (*subscribers)[responseType];
    // Subscribing A, B, A leaves B, A. The flag of the latest call wins too: a kept handler
    // subscribed again through SubscribeResponse goes with the next scene change.
    std::erase_if(list, [&](const Subscription& s) { return s.handler == func; });
    list.push_back({std::move(func), kept});
}

void ServerResponseHandler::hookSceneChanges() {
    if (!engine::Engine::hasInstance()) return;
    auto& engine = engine::Engine::instance();
    // Remembering the engine's id gives one engine one listener, however many subscriptions
    // follow.
    if (hookedEngine_ == engine.id()) return;
    hookedEngine_ = engine.id();
    engine.activeSceneChanged.AddListener([](const std::string&) { dropSceneSubscriptions(); });
}

void ServerResponseHandler::dropSceneSubscriptions() {
    if (!subscribers) return;
    for (auto it = subscribers->begin(); it != subscribers->end();) {
        std::erase_if(it->second, [](const Subscription& s) { return !s.keptAcrossScenes; });
        // erase hands back the next valid iterator; advancing the erased one would be undefined.
        it = it->second.empty() ? subscribers->erase(it) : std::next(it);
    }
}

void ServerResponseHandler::ClearResponse() {
    if (subscribers) subscribers->clear();
}

void ServerResponseHandler::DeserializeAndBroadcastResponse(const std::string& rawString, const std::string& type) {
    if (!subscribers) return;
    const auto found = subscribers->find(type);
    if (found == subscribers->end()) return;
    // Being a copy, the list still calls a handler that an earlier one has just removed.
    const auto list = found->second; // a handler may subscribe or clear while we walk
    for (const auto& subscription : list) {
        try {
            subscription.handler(rawString);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("DeserializeAndBroadcastResponse exception:") + e.what());
        } catch (...) {
            engine::Log::Error("DeserializeAndBroadcastResponse exception:unknown exception");
        }
    }
}

