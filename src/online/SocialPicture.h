#pragma once
// How a player's picture is shown, on every screen that lists players: the social network's
// public picture (downloaded, shown whole and opaque; a failed download leaves what was shown),
// a built-in avatar, or nothing (cleared and transparent).
#include "platform/engine/Picture.h"
#include "platform/engine/Routine.h"
#include "platform/SocialId.h"

#include <cstdint>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Element;
class Image;
} // namespace engine

class SocialPicture {
public:
    // True when an id names a social account ("0" and empty are guests; anything but a positive
    // decimal, as a hostile answer may hold, names none and never reaches an address).
    static bool HasSocialId(const std::string& facebookID) { return platform::SocialId::IsValid(facebookID); }
    // A PNG or JPEG by its first bytes: the only answers handed to the picture decoder.
    static bool LooksLikePicture(std::span<const std::uint8_t> bytes);

    // The social picture of an id into `into`; nothing happens for a guest's id.
    static engine::Routine Load(std::string facebookID, engine::Image& into);
    // The same into the picture of `pictureElement`, which the routine keeps alive, so a list row
    // removed meanwhile is harmless.
    static engine::Routine Load(std::string facebookID, std::shared_ptr<engine::Element> pictureElement);
    // A listed player: the social picture for avatar -2 with a social id, else avatar 0..4 of
    // `avatars`, else nothing. Start it on the component that owns `into`.
    static engine::Routine Show(std::string facebookID, int avatarIndex, std::span<const engine::Sprite> avatars,
                                std::shared_ptr<engine::Element> pictureElement);
    // Avatar `index` of `avatars`, opaque; any other index clears the picture and makes it transparent.
    static void ShowAvatar(engine::Image& into, const std::vector<engine::Sprite>& avatars, int index);
    static void Clear(engine::Image& into);
};
