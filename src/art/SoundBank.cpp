/*
 * Synthesises the sound effects and music in code and serves them by name. Small builders layer
 * tones, sweeps and noise bursts on a Synth of fixed length, then turn it into a named clip.
 * Make() runs them all, All() keeps that one result for the life of the program, and Find()
 * searches it without regard to case.
 */
#include "art/SoundBank.h"

#include "art/Synth.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace art {
namespace {

using Clip = std::shared_ptr<const platform::AudioClip>;

// Name and pitch are parameters because the bank holds two clicks that differ only in these.
Clip click(const char* name, float hz) {
    Synth s(0.07f);
    s.noise(0, 0.03f, 0.5f, 0.6f, 0.006f, 3);
    s.tone(0, 0.06f, hz, 0.8f, 0.012f, 2);
    return s.clip(name, 0.6f);
}

Clip popup() {
    Synth s(0.4f);
    s.tone(0, 0.35f, Synth::note(15), 0.6f, 0.12f, 3);     // C6
    // Enters 0.07 after the first note and rings over it. Note numbers count semitones, so 15 to
    // 22 is a fifth.
    s.tone(0.07f, 0.3f, Synth::note(22), 0.6f, 0.12f, 3);  // G6
    return s.clip("popup", 0.55f);
}

Clip levelUp() {
    Synth s(1.3f);
    // A C major chord climbing two octaves, from C5 (3) to C7 (27).
    const int steps[] = {3, 7, 10, 15, 19, 22, 27};
    for (int i = 0; i < 7; ++i) s.tone(0.08f * static_cast<float>(i), 0.6f, Synth::note(steps[i]), 0.5f, 0.25f, 3);
    // The held chord starts at 0.56 = 7 * 0.08, exactly one step after the last note of the run.
    s.tone(0.56f, 0.7f, Synth::note(15), 0.35f, 0.4f, 4);
    s.tone(0.56f, 0.7f, Synth::note(19), 0.3f, 0.4f, 4);
    s.tone(0.56f, 0.7f, Synth::note(22), 0.3f, 0.4f, 4);
    // Stepping by 5 modulo 12 gives ten different notes scattered over an octave (34, 39, 44, 37
    // and so on), so it sparkles instead of sounding like a scale.
    for (int i = 0; i < 10; ++i) s.tone(0.6f + 0.05f * static_cast<float>(i), 0.1f, Synth::note(34 + (i * 5) % 12), 0.12f, 0.04f);
    return s.clip("leveluppop", 0.6f);
}

Clip closeSound() {
    Synth s(0.16f);
    s.sweep(0, 0.12f, 900, 420, 0.5f);
    s.noise(0, 0.02f, 0.3f, 0.5f, 0.005f, 5);
    return s.clip("close_button_sound", 0.5f);
}

Clip dealingCard() {
    Synth s(0.14f);
    s.noise(0, 0.12f, 0.8f, 0.35f, 0.035f, 7);  // the swish of the card through the air
    s.noise(0.09f, 0.03f, 0.9f, 0.9f, 0.006f, 9); // and its snap onto the felt
    return s.clip("dealing_card", 0.6f);
}

Clip chips() {
    Synth s(0.3f);
    // Uneven gaps of 45, 35 and 50 ms keep the four hits from sounding mechanical, and the pitches
    // below change from one hit to the next.
    const float at[] = {0, 0.045f, 0.08f, 0.13f};
    for (int i = 0; i < 4; ++i) {
        s.tone(at[i], 0.06f, 3100.0f + 350.0f * static_cast<float>(i % 3), 0.5f, 0.012f, 2);
        s.tone(at[i], 0.06f, 4700.0f - 200.0f * static_cast<float>(i), 0.3f, 0.008f);
        s.noise(at[i], 0.02f, 0.4f, 0.95f, 0.004f, 11 + static_cast<std::uint32_t>(i));
    }
    return s.clip("chips_final", 0.6f);
}

Clip noCoin() {
    Synth s(0.36f);
    // Two falling sweeps, the second starting lower and just after the first ends, make the
    // refusal.
    s.sweep(0, 0.15f, 330, 300, 0.5f, true);
    s.sweep(0.17f, 0.18f, 247, 220, 0.5f, true);
    return s.clip("nocoin", 0.45f);
}

Clip bonusLoop() {
    Synth s(1.6f);
    // A bright arpeggio over ticking reels, the length of a whole loop.
    const int pattern[] = {3, 7, 10, 15, 10, 7, 5, 8, 12, 17, 12, 8, 7, 10, 14, 19};
    // 16 steps of 0.1 fill the 1.6 of the Synth exactly. Changing the step count or spacing means
    // changing that length too, or the loop loses its beat at the seam.
    for (int i = 0; i < 16; ++i) {
        const float t = 0.1f * static_cast<float>(i);
        s.tone(t, 0.18f, Synth::note(pattern[i]), 0.4f, 0.08f, 3);
        s.noise(t, 0.015f, 0.25f, 0.9f, 0.004f, 20 + static_cast<std::uint32_t>(i));
    }
    return s.clip("bonus", 0.55f, true);
}

Clip wheelTick(const char* name, float hz, float length) {
    Synth s(length);
    s.noise(0, 0.012f, 0.6f, 0.9f, 0.004f, 31);
    // The tone lasts the whole clip and its fifth argument scales with it: 0.01 for a length of
    // 0.04, 0.0225 for 0.09.
    s.tone(0, length, hz, 0.6f, length / 4, 2);
    return s.clip(name, 0.55f);
}

Clip chest() {
    Synth s(1.1f);
    s.sweep(0, 0.35f, 140, 95, 0.25f, true); // the lid creaks
    s.noise(0, 0.35f, 0.2f, 0.1f, 0.2f, 41);
    for (int i = 0; i < 12; ++i) // and gold glitters
        s.tone(0.3f + 0.055f * static_cast<float>(i), 0.35f, Synth::note(27 + (i * 7) % 15), 0.25f, 0.12f, 2);
    return s.clip("cheatbox", 0.55f);
}

// A mellow loop: four seventh chords, a walking bass and a soft plucked line on top.
Clip lobbyMusic(const char* name, int bars) {
    const float beat = 0.5f, bar = beat * 4;
    // A bar lasts 2 seconds, so 8 bars give 16 seconds and 4 give 8.
    Synth s(bar * static_cast<float>(bars));
    const int chords[4][4] = {{-9, -5, -2, 2}, {-12, -9, -5, -2}, {-7, -4, 0, 3}, {-14, -10, -7, -4}}; // Cmaj7 Am7 Dm7 G7
    const int roots[4] = {-21, -24, -19, -26};
    const int melody[16] = {14, 10, 7, 10, 12, 9, 5, 9, 10, 7, 3, 7, 9, 5, 2, 5};
    for (int b = 0; b < bars; ++b) {
        // The chords repeat every four bars; a bar count that is a multiple of four lets the loop
        // return to the first chord after the last.
        const int c = b % 4;
        const float t0 = bar * static_cast<float>(b);
        for (int n : chords[c]) s.tone(t0, bar, Synth::note(n), 0.1f, 1.2f, 3, 0.04f);
        for (int k = 0; k < 4; ++k) {
            // The bass plays the root twice, then the fifth (+7) and the fourth (+5) above it.
            s.tone(t0 + beat * static_cast<float>(k), beat, Synth::note(roots[c] + (k == 2 ? 7 : k == 3 ? 5 : 0)), 0.28f, 0.3f, 2, 0.01f);
            // The melody falls half a beat after the bass. Each chord owns four entries, so chord
            // 2, beat 1 reads melody[9].
            s.tone(t0 + beat * static_cast<float>(k) + 0.25f, 0.45f, Synth::note(melody[c * 4 + k]), 0.12f, 0.18f, 3);
        }
        // Soft ticks on the second and fourth beats.
        s.noise(t0 + beat, 0.05f, 0.05f, 0.95f, 0.02f, 50 + static_cast<std::uint32_t>(b));
        s.noise(t0 + beat * 3, 0.05f, 0.05f, 0.95f, 0.02f, 70 + static_cast<std::uint32_t>(b));
    }
    return s.clip(name, 0.5f, true);
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// Each call synthesises every clip anew, so lookups go through All(). Names should differ by more
// than case, because Find() returns the first match in this order.
std::vector<Clip> SoundBank::Make() {
    return {
        click("buttonclick", 1800),
        click("1. Button Click", 2200),
        popup(),
        levelUp(),
        closeSound(),
        dealingCard(),
        chips(),
        noCoin(),
        bonusLoop(),
        wheelTick("spinwheelfast", 2400, 0.04f),
        wheelTick("spinwheelmid", 1900, 0.06f),
        wheelTick("spinwheelslow", 1500, 0.09f),
        chest(),
        lobbyMusic("lobby_sound2", 8),
        lobbyMusic("lobby_sound", 4),
    };
}

const std::vector<Clip>& SoundBank::All() {
    // Built on the first call, which bears the whole cost of synthesis; the language makes this
    // initialisation thread-safe. The returned reference stays valid afterwards.
    static const std::vector<Clip> clips = Make();
    return clips;
}

// The whole name must match, so "LOBBY_SOUND" finds the 4-bar loop and not "lobby_sound2". The
// result shares ownership with the bank, and an unknown name gives null, which callers must check.
Clip SoundBank::Find(std::string_view name) {
    const std::string wanted = lower(name);
    for (const auto& c : All())
        if (lower(c->name) == wanted) return c;
    return nullptr;
}

} // namespace art
