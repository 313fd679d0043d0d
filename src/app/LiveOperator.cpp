/*
 * Runs the live connection as a coroutine on the engine, so starting it returns without waiting
 * for the socket. The routine sleeps until a CoreSocket instance exists, then fills in its
 * address, hooks up the log handlers, connects and queues one message.
 */
#include "app/LiveOperator.h"

#include "online/CoreSocket.h"
#include "online/ServerResponseHandler.h"
#include "wire/ZuRequest.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/WaitUntil.h"

namespace app {

namespace {

void logGreeting(const std::string& raw) { engine::Log::Info("live server: greeted " + raw); }
void logEcho(const std::string& raw) { engine::Log::Info("live server: echo " + raw); }

// The endpoint is taken by value because it must live in the coroutine's own frame: Start has long
// returned when the wait ends.
engine::Routine connectWhenReady(LiveEndpoint endpoint) {
    co_await engine::WaitUntil{[] { return CoreSocket::instance != nullptr; }};
    CoreSocket& socket = *CoreSocket::instance;
    socket.remoteIP = endpoint.ip;
    socket.portNumber = endpoint.port;
    // Handlers go in before ConnectSocket, so that an early greeting finds them registered.
    ServerResponseHandler::SubscribeResponse1("PLAYER_CONNECTED", logGreeting);
    ServerResponseHandler::SubscribeResponse1("ECHO", logEcho);
    CoreSocket::OnConnectionEstablished = [] { engine::Log::Info("live server: connected"); };
    CoreSocket::OnConnectionDestroyed = [] { engine::Log::Info("live server: connection lost"); };
    engine::Log::Info("live server: connecting to " + endpoint.ip + " port " + std::to_string(endpoint.port));
    socket.ConnectSocket();
    ZuRequest::Echo echo;
    echo.MSG = 1;
    CoreSocket::Send(echo); // waits in the queue until the connection is up
}

} // namespace

void LiveOperator::Start(engine::Engine& engine, LiveEndpoint endpoint) {
    engine.StartCoroutine(connectWhenReady(std::move(endpoint)));
}

} // namespace app
