/*
 * Passes the sound bank's clip list on to the scenes unchanged.
 */
#include "scenes/SceneClips.h"

#include "art/SoundBank.h"

std::vector<std::shared_ptr<const platform::AudioClip>> SceneClips::All() { return art::SoundBank::All(); }
