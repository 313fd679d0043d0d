/*
 * Plays and stops clips through fx, then reads the recording device's events to see what started,
 * looped or stopped, and on which player. audioClips and sourceList run in parallel, so a clip's
 * index also finds its player. The static LocalPlayer flags switch effects and music separately.
 */
#include "shell/ShellFixture.h"

#include "platform/AudioSource.h"

namespace {

using GeneralFXSoundTest = ShellFixture;
using Kind = platform::RecordingAudioDevice::Event::Kind;

// Compares names exactly, unlike the lookup in fx, so callers pass the stored spelling. Most cast
// the result straight to size_t, where -1 would become a huge index; the name must therefore
// exist.
int indexOf(const GeneralFX& fx, const std::string& name) {
    for (std::size_t i = 0; i < fx.audioClips.size(); ++i)
        if (fx.audioClips[i]->name == name) return static_cast<int>(i);
    return -1;
}

TEST_F(GeneralFXSoundTest, EveryClipHasItsOwnPlayerInListOrder) {
    ASSERT_EQ(fx->sourceList.size(), fx->audioClips.size());
    for (std::size_t i = 0; i < fx->sourceList.size(); ++i) EXPECT_EQ(fx->sourceList[i]->clip, fx->audioClips[i]);
}

TEST_F(GeneralFXSoundTest, ClipNamesIgnoreLetterCase) {
    fx->PlayClip("ButtonClick");
    fx->PlayClip("BUTTONCLICK");
    EXPECT_EQ(audio->TimesStarted("buttonclick"), 2);
    // An unknown name leaves no event, so the total stays at the two starts above.
    fx->PlayClip("no such clip");
    EXPECT_EQ(audio->events().size(), 2u);
}

TEST_F(GeneralFXSoundTest, SoundOffSilencesEffectsButNotMusicAndStopStillStops) {
    LocalPlayer::isSoundEnabled = false;
    fx->PlayClip("popup");
    EXPECT_EQ(audio->TimesStarted("popup"), 0);

    fx->Playmusic("lobby_sound2");
    const auto& musicPlayer = fx->sourceList[static_cast<std::size_t>(indexOf(*fx, "lobby_sound2"))]->playerId();
    // The silenced popup left no event, which makes the music event number 0.
    ASSERT_EQ(audio->events().size(), 1u);
    EXPECT_EQ(audio->events()[0].kind, Kind::Loop);
    EXPECT_TRUE(audio->IsPlaying(musicPlayer));

    fx->StopClip("LOBBY_SOUND2");
    EXPECT_FALSE(audio->IsPlaying(musicPlayer));
}

TEST_F(GeneralFXSoundTest, MusicOffStartsNoMusicButLeavesPlayingMusicUntilStopped) {
    fx->Playmusic("lobby_sound2");
    const auto& musicPlayer = fx->sourceList[static_cast<std::size_t>(indexOf(*fx, "lobby_sound2"))]->playerId();
    // Switched off only after the first track began: the flag is consulted when music starts and
    // does not stop what already plays.
    LocalPlayer::isMusicEnabled = false;
    fx->Playmusic("lobby_sound");
    EXPECT_EQ(audio->TimesStarted("lobby_sound"), 0);
    EXPECT_TRUE(audio->IsPlaying(musicPlayer));
    fx->PlayClip("buttonclick"); // effects still play
    EXPECT_EQ(audio->TimesStarted("buttonclick"), 1);
}

TEST_F(GeneralFXSoundTest, PlayingAClipThatIsSoundingRestartsItOnTheSamePlayer) {
    fx->PlayClip("bonus");
    // The overload taking an index must reach the same player as the name did, and a restart logs
    // just a second start with no stop between.
    fx->PlayClip(indexOf(*fx, "bonus"));
    const auto events = audio->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].player, events[1].player);
}

TEST_F(GeneralFXSoundTest, IndexesOutsideTheListDoNothing) {
    // The list's size is the first index past its end, and -1 the first below it.
    fx->PlayClip(static_cast<int>(fx->sourceList.size()));
    fx->PlayClip(-1);
    fx->StopClip(static_cast<int>(fx->sourceList.size()));
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(GeneralFXSoundTest, OfTwoClipsWithTheSameNameOnlyTheFirstIsUsed) {
    auto twin = std::make_shared<platform::AudioClip>();
    // Differs from "popup" only in letter case, so the two names collide in a lookup that ignores
    // case.
    twin->name = "PopUp";
    twin->samples.assign(100, 0);
    engine::Element* host = find("GeneralFX");
    auto& second = host->AddComponent<GeneralFX>();
    // The clips are assigned before the tick so that the new component has its list when it
    // starts.
    second.audioClips = {fx->audioClips[static_cast<std::size_t>(indexOf(*fx, "popup"))], twin};
    eng->Tick();
    second.PlayClip("popup");
    second.StopClip("popup");
    ASSERT_EQ(audio->events().size(), 2u);
    // Event 0 is the start and event 1 the stop; both belong to player 0, so the twin's player is
    // never touched.
    EXPECT_EQ(audio->events()[0].player, second.sourceList[0]->playerId());
    EXPECT_EQ(audio->events()[1].player, second.sourceList[0]->playerId());
}

TEST_F(GeneralFXSoundTest, WithoutClipsEverySoundOperationDoesNothing) {
    engine::Element* host = find("GeneralFX");
    auto& silent = host->AddComponent<GeneralFX>();
    eng->Tick();
    silent.PlayClip("popup");
    silent.Playmusic("lobby_sound2");
    silent.StopClip("popup");
    // With an empty list even index 0 is out of range.
    silent.PlayClip(0);
    EXPECT_TRUE(audio->events().empty());
}

} // namespace
