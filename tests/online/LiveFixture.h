#pragma once
// The live-server client on a fresh engine (virtual clock, frames pumped by the test while the
// worker threads run in real time), the log captured, and a raw loopback server that accepts
// one connection and writes whatever bytes a test crafts.
#include "online/CoreSocket.h"
#include "online/ServerResponseHandler.h"
#include "platform/TcpSocket.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/SystemReset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class LiveFixture : public ::testing::Test {
protected:
    static constexpr auto Patience = std::chrono::seconds(5); // the bound of every wait

    void SetUp() override {
        testsupport::ResetClassWideState();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            std::lock_guard lock(logMutex);
            logLines.emplace_back(std::string(level == engine::LogLevel::Error ? "error: " : "") + std::string(line));
        });
        eng = std::make_unique<engine::Engine>();
        socket = &eng->CreateElement("CoreSocket")->AddComponent<CoreSocket>();
        eng->Tick();
    }

    void TearDown() override {
        eng.reset(); // disconnects and joins the threads
        testsupport::ResetClassWideState();
        engine::Log::Reset();
    }

    // Ticks frames until done() holds or the patience runs out.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            eng->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Ticks frames for a short real time, for things that must not happen.
    void pumpFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            eng->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void connectTo(const std::string& ip, int port) {
        socket->remoteIP = ip;
        socket->portNumber = port;
        socket->ConnectSocket();
    }

    // What the handlers of `type` received, with the frame each came in.
    struct Heard {
        std::string raw;
        std::uint64_t frame;
    };
    void listen(const std::string& type) {
        ServerResponseHandler::SubscribeResponse1(type, OnServerResponse::Keyed(this, [this](const std::string& raw) {
            heard.push_back({raw, eng->frameCount()});
        }));
    }

    std::vector<std::string> logged() {
        std::lock_guard lock(logMutex);
        return logLines;
    }

    std::mutex logMutex;
    std::vector<std::string> logLines;
    std::vector<Heard> heard;
    std::unique_ptr<engine::Engine> eng;
    CoreSocket* socket = nullptr;
};

// A loopback listener; Accept hands over the client's connection.
class RawServer {
public:
    RawServer() {
        std::string error;
        listener = platform::TcpSocket::Listen("127.0.0.1", 0, error);
        EXPECT_TRUE(listener.valid()) << error;
    }
    int port() const { return listener.localPort(); }
    bool Accept(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        peer = listener.Accept(timeout);
        peer.SetReceiveTimeout(std::chrono::seconds(5));
        return peer.valid();
    }
    void Write(std::string_view bytes) { EXPECT_TRUE(peer.SendAll(bytes)); }
    // What the client sent until `frames` markers arrived, or the receive time-out passed.
    std::string ReadFrames(int frames) {
        std::string got;
        char block[4096];
        while (countOf(got) < frames) {
            const auto n = peer.Receive(block);
            if (n <= 0) break;
            got.append(block, static_cast<std::size_t>(n));
        }
        return got;
    }

    platform::TcpSocket listener;
    platform::TcpSocket peer;

private:
    static int countOf(const std::string& text) {
        int count = 0;
        for (std::size_t at = 0; (at = text.find("<EOF>", at)) != std::string::npos; at += 5) ++count;
        return count;
    }
};
