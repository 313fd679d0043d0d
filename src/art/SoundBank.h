#pragma once
// Every sound of the game, synthesized at start-up: the interface clicks and pop-ups, the
// table's card and chip sounds, the bonus and wheel sounds, the chest, the level-up fanfare and
// the looping lobby music. Clips carry the names the game plays them by.
#include "platform/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace art {

class SoundBank {
public:
    // Every clip, made once per process and shared.
    static const std::vector<std::shared_ptr<const platform::AudioClip>>& All();
    // The clip of that name (letter case ignored); nullptr when there is none.
    static std::shared_ptr<const platform::AudioClip> Find(std::string_view name);
    static std::vector<std::shared_ptr<const platform::AudioClip>> Make(); // a fresh set (tests)
};

} // namespace art
