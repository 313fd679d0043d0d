// Spoken sentences are synthesised once however many ask at once, kept within the cache's
// bounds, and never more of them at once than the slots allow.
#include "server/tts/SpeechCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace server::testing {
namespace {

// A synthesiser that counts its runs and holds each until released.
struct HeldSynthesizer {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int running = 0, runs = 0;

    SpeechCache::Synthesize Function() {
        return [this](const std::string& voice, const std::string& text) -> std::optional<std::vector<std::uint8_t>> {
            std::unique_lock lock(mutex);
            ++running, ++runs;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
            --running;
            if (text == "fails") return std::nullopt;
            const std::string said = voice + text;
            return std::vector<std::uint8_t>(said.begin(), said.end());
        };
    }
    void WaitForRunning(int count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return running == count; });
    }
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

std::string Text(const SpeechCache::Spoken& spoken) { return spoken.audio ? std::string(spoken.audio->begin(), spoken.audio->end()) : "(none)"; }

TEST(SpeechCacheTest, ASentenceAskedForTogetherAndAgainIsSynthesisedOnce) {
    HeldSynthesizer synthesizer;
    SpeechCache cache(synthesizer.Function(), 4);
    std::vector<std::thread> askers;
    std::vector<std::string> heard(8);
    for (int i = 0; i < 8; ++i) askers.emplace_back([&, i] { heard[i] = Text(cache.Speak("en-us", "You win.")); });
    synthesizer.WaitForRunning(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // let the others reach the cache
    synthesizer.Release();
    for (auto& asker : askers) asker.join();
    for (const auto& text : heard) EXPECT_EQ(text, "en-usYou win.");
    EXPECT_EQ(Text(cache.Speak("en-us", "You win.")), "en-usYou win.");
    EXPECT_EQ(synthesizer.runs, 1);
    // The language is part of the key; a failure is not kept.
    EXPECT_EQ(Text(cache.Speak("vi", "You win.")), "viYou win.");
    EXPECT_EQ(Text(cache.Speak("en-us", "fails")), "(none)");
    EXPECT_EQ(Text(cache.Speak("en-us", "fails")), "(none)");
    EXPECT_EQ(synthesizer.runs, 4);
}

TEST(SpeechCacheTest, NewSentencesPastTheSlotsAreRefusedAsBusyAndTheCacheStaysBounded) {
    HeldSynthesizer synthesizer;
    SpeechCache cache(synthesizer.Function(), 2);
    std::thread first([&] { cache.Speak("en-us", "one"); });
    std::thread second([&] { cache.Speak("en-us", "two"); });
    synthesizer.WaitForRunning(2);
    const auto third = cache.Speak("en-us", "three");
    EXPECT_TRUE(third.busy);
    EXPECT_FALSE(third.audio);
    synthesizer.Release();
    first.join();
    second.join();
    EXPECT_FALSE(cache.Speak("en-us", "three").busy);

    // One sentence more than the cache keeps: the oldest is synthesised again, the newest not.
    for (std::size_t i = 0; i <= SpeechCache::MaxEntries; ++i) cache.Speak("en-us", "sentence " + std::to_string(i));
    const int runs = synthesizer.runs;
    cache.Speak("en-us", "sentence " + std::to_string(SpeechCache::MaxEntries));
    EXPECT_EQ(synthesizer.runs, runs);
    cache.Speak("en-us", "sentence 0");
    EXPECT_EQ(synthesizer.runs, runs + 1);
}

} // namespace
} // namespace server::testing
