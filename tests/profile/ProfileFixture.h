#pragma once
// A fresh process for the player record: an in-memory store, a zeroed record, a fixed clock and
// seed, and the log captured line by line.
#include "platform/engine/Log.h"
#include "platform/LocalDateTime.h"
#include "platform/MemoryStoredSettings.h"
#include "cards/Random.h"
#include "platform/StoredSettings.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"
#include "support/SystemReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetSystemState();
        store = std::make_shared<platform::MemoryStoredSettings>();
        platform::StoredSettings::SetInstance(store);
        now = *platform::LocalDateTime::Parse("2024-03-09 15:30:00");
        PlayerTimeStamps::SetClock([this] { return now; });
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            lines.emplace_back(line);
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }

    void TearDown() override { testsupport::ResetSystemState(); }

    // What the next start of the application sees: only what was saved, and every class-wide
    // value as a new process has it; the clock goes on.
    void restart() {
        store = store->reopened();
        platform::StoredSettings::SetInstance(store);
        testsupport::ResetClassWideState();
        PlayerTimeStamps::SetClock([this] { return now; });
    }

    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    std::shared_ptr<platform::MemoryStoredSettings> store;
    platform::LocalDateTime::TimePoint now;
    std::vector<std::string> lines;
    std::vector<std::string> warnings;
};

// A random source that always draws the same whole number (kept inside the asked range).
class FixedRandom : public Custom::RandomSource {
public:
    explicit FixedRandom(int value) : value_(value) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::clamp(value_, minInclusive, maxExclusive - 1);
    }
    float Range(float minInclusive, float) override { return minInclusive; }

private:
    int value_;
};
