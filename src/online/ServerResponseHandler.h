#pragma once
// Who hears which live-server message: per message type (the text of its "type" member) an
// ordered list of handlers, each at most once. Main thread only.
#include "online/OnServerResponse.h"
#include "state/ClassWide.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ServerResponseHandler {
public:
    ServerResponseHandler() = delete;

    struct Subscription {
        OnServerResponse handler;
        bool keptAcrossScenes = false; // made with SubscribeResponse1
    };

    // The handlers by message type; absent until the first subscription.
    static inline state::ClassWide<std::unique_ptr<std::map<std::string, std::vector<Subscription>>>> subscribers;

    // Adds func last in the list of responseType (an earlier occurrence is removed first); the
    // subscription is dropped when the active scene changes.
    static void SubscribeResponse(const std::string& responseType, OnServerResponse func);
    // The same, kept across scene changes.
    static void SubscribeResponse1(const std::string& responseType, OnServerResponse func);
    static void ClearResponse();  // drops every subscription

    // Calls every handler of type, in order, with rawString; a handler that throws is logged
    // and the next one still runs.
    static void DeserializeAndBroadcastResponse(const std::string& rawString, const std::string& type);

private:
    static void add(const std::string& responseType, OnServerResponse func, bool kept);
    static void hookSceneChanges();
    static void dropSceneSubscriptions();

    static inline state::ClassWide<std::uint64_t> hookedEngine_ = 0; // the engine whose scene changes we listen to
};
