#pragma once
// The real "GameScene", booted headless on the virtual clock with in-memory settings and a
// recording audio device. Tests press its controls by name, read its labels, and may force the
// ten cards of the next deal.
#include "cards/ArrangeCards.h"
#include "cards/CSharpExtensions.h"
#include "cards/CardNotation.h"
#include "cards/SeededRandom.h"
#include "platform/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/MemoryStoredSettings.h"
#include "cards/Random.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "scenes/BrindleScenes.h"
#include "table/OfflineTable.h"
#include "profile/GameRewards.h"
#include "support/RecordingServices.h"
#include "support/SystemReset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tabletest {

using Custom::Model::Cards;

// A card by its short form ("As", "Td"), read by the card library's notation.
inline Cards card(std::string_view text) {
    const auto parsed = Custom::CardNotation::ParseCard(text);
    if (!parsed) throw std::invalid_argument("bad card " + std::string(text));
    return *parsed;
}

// Ten cards: the player's five, then the dealer's five.
inline Custom::CardList deal(std::string_view player, std::string_view dealer) {
    Custom::CardList cards;
    for (std::string_view hand : {player, dealer}) {
        const Custom::ParsedCards parsed = Custom::CardNotation::ParseHand(hand, "test");
        if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
        cards.insert(cards.end(), parsed.cards.begin(), parsed.cards.end());
    }
    return cards;
}

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetSystemState();
        store = std::make_shared<platform::MemoryStoredSettings>();
        platform::StoredSettings::SetInstance(store);
        audio = std::make_shared<platform::RecordingAudioDevice>();
        platform::AudioDevice::SetInstance(audio);
        Custom::CSharpExtensions::SetRandom(std::make_shared<Custom::SeededRandom>(20240309u));
        Custom::Random::Seed(11);
    }

    void TearDown() override {
        eng.reset();
        testsupport::ResetSystemState();
    }

    // Loads the player record with this balance and level and opens table `tableIndex`.
    void openTable(int tableIndex, std::int64_t balance, std::int64_t level = 1, double frameStep = 1.0 / 60.0) {
        store->SetString("_balance", std::to_string(balance));
        store->SetString("_level", std::to_string(level));
        store->SetString("_firstTime", "False");
        store->Save();
        GameVar::joinedRoomIndex = tableIndex;
        bootTable(frameStep);
    }

    // A restart on what `saved` holds: the record loaded from it, then the table opened (a stored
    // round takes its own table).
    void restartOn(const platform::MemoryStoredSettings::Values& saved, double frameStep = 1.0 / 60.0) {
        eng.reset();
        testsupport::ResetSystemState();
        store = std::make_shared<platform::MemoryStoredSettings>(saved);
        platform::StoredSettings::SetInstance(store);
        platform::AudioDevice::SetInstance(audio);
        Custom::CSharpExtensions::SetRandom(std::make_shared<Custom::SeededRandom>(20240309u));
        Custom::Random::Seed(11);
        bootTable(frameStep);
    }

    void bootTable(double frameStep) {
        LocalPlayer::LoadLocalPlayer();
        engine::EngineOptions options;
        options.frameStep = frameStep;
        eng = std::make_unique<engine::Engine>(options);
        addRecordingServices();
        BrindleScenes::Register(*eng);
        eng->LoadScene("GameScene");
        eng->Tick(); // builds the scene
        eng->Tick(); // starts it
        TextToSpeech::instance = voice; // the recorder speaks in place of the scene's own voice
        table = eng->sceneRoot().GetComponentInChildren<OfflineTable>();
        ASSERT_NE(table, nullptr);
        audio->Clear();
    }

    // The web client and the voice, counting into sessionUpdates and spoken; kept across loads.
    void addRecordingServices() {
        auto services = eng->CreateElement("TestServices");
        eng->DontDestroyOnLoad(*services);
        auto& web = services->AddComponent<testsupport::RecordingWebClient>();
        web.sessionUpdates = &sessionUpdates;
        voice = &services->AddComponent<testsupport::RecordingVoice>();
        voice->spoken = &spoken;
    }

    // The next deal brings exactly these cards.
    void force(std::string_view player, std::string_view dealer) {
        const Custom::CardList cards = deal(player, dealer);
        table->cardSource = [cards](int) { return cards; };
    }

    bool visible(std::string_view name) const {
        const engine::Element* control = eng->FindByName(name);
        return control != nullptr;
    }

    // Presses the top-most active control of that name, as the front ends do, and runs the frame.
    void press(std::string_view name) {
        engine::Element* control = nullptr;
        for (engine::Element* root : eng->roots()) last(*root, name, control);
        ASSERT_NE(control, nullptr) << "no active control named " << name;
        eng->input().PressControl(*control);
        eng->Tick();
    }

    void wait(double seconds) { eng->Advance(seconds); }
    // The back key, as the player closes a notice: a dialog holds the table until it is answered.
    void closeDialog() {
        eng->input().PressBack();
        eng->Tick();
    }

    // Waits until the control shows (at most `seconds`); true when it did.
    bool waitFor(std::string_view name, double seconds = 15) {
        const double until = eng->realtimeSinceStartup() + seconds;
        while (!visible(name) && eng->realtimeSinceStartup() < until) eng->Tick();
        return visible(name);
    }

    // Ante chips then the deal, until the decision buttons show.
    void betAndDeal(const std::vector<std::string>& presses) {
        for (const auto& name : presses) press(name);
        press("Deal");
        // The decision buttons show at once; they act once the cards are down.
        const double until = eng->realtimeSinceStartup() + 5;
        while (table->ante && eng->realtimeSinceStartup() < until) eng->Tick();
        ASSERT_FALSE(table->ante) << "the deal did not finish";
    }

    // Plays the decision and waits for the round to end.
    void decideAndSettle(std::string_view decision) {
        press(decision);
        ASSERT_TRUE(waitFor("Clear", 20)) << "the round did not end";
    }

    std::string text(engine::Text* label) const { return label ? label->text : "<none>"; }
    std::string betLabel(int line) const { return text(table->betText(line)); }
    std::string winLabel(int line) const { return text(table->winText(line)); }
    std::string result(int slot) const { return text(table->resultText(slot)); }
    std::string totalWins() const { return text(table->TotalWins); }
    std::string totalBets() const { return text(table->TotalBets); }
    std::int64_t balance() const { return LocalPlayer::balance; }

    // The messages of the dialogs showing now, oldest first.
    std::vector<std::string> dialogs() const {
        std::vector<std::string> out;
        collect(eng->sceneRoot(), "Dialog", out);
        return out;
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        collect(eng->sceneRoot(), "Toast", out);
        return out;
    }
    int played(std::string_view clip) const { return audio->TimesStarted(clip); }

    std::shared_ptr<platform::MemoryStoredSettings> store;
    std::shared_ptr<platform::RecordingAudioDevice> audio;
    std::unique_ptr<engine::Engine> eng;
    OfflineTable* table = nullptr;
    int sessionUpdates = 0;
    std::vector<std::string> spoken;
    testsupport::RecordingVoice* voice = nullptr;

private:
    static void last(engine::Element& from, std::string_view name, engine::Element*& found) {
        for (int i = 0; i < from.childCount(); ++i) {
            engine::Element* c = from.child(i);
            if (!c->activeInHierarchy()) continue;
            if (c->name == name) found = c;
            last(*c, name, found);
        }
    }
    static void collect(const engine::Element& from, std::string_view name, std::vector<std::string>& out) {
        for (int i = 0; i < from.childCount(); ++i) {
            const engine::Element* c = from.child(i);
            if (!c->activeInHierarchy()) continue;
            if (c->name == name && c->child(0))
                if (auto* message = c->child(0)->GetComponent<engine::Text>()) out.push_back(message->text);
            collect(*c, name, out);
        }
    }
};

} // namespace tabletest
