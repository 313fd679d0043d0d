/*
 * Fills an image with a downloaded picture, a built-in avatar or nothing. Show chooses between
 * them and leaves the download to Load, which touches the image only after the id, the address,
 * the answer and its first bytes have all passed. Sprite and colour are set together because Clear
 * leaves the image transparent, and a new sprite alone would stay invisible.
 */
#include "online/SocialPicture.h"

#include "online/CoreFaceBook.h"
#include "platform/HttpClient.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <memory>

bool SocialPicture::LooksLikePicture(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t jpeg[] = {0xff, 0xd8, 0xff};
    const auto startsWith = [bytes](std::span<const std::uint8_t> mark) {
        // The size test comes first so that equal never reads past a short answer. It is strict:
        // the 8 PNG mark bytes alone are refused.
        return bytes.size() > mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    return startsWith(png) || startsWith(jpeg);
}

// The reference is held across the download, so the caller must keep the image alive until the
// routine ends.
engine::Routine SocialPicture::Load(std::string facebookID, engine::Image& into) {
    if (!HasSocialId(facebookID)) co_return;
    const std::string address = CoreFaceBook::instance ? CoreFaceBook::instance->ProfilePictureUrl(facebookID) : "";
    if (address.empty()) co_return;
    auto request = platform::HttpRequest::Get(address);
    request.expect = platform::HttpRequest::Expect::Picture;
    auto answer = platform::HttpClient::instance().Send(std::move(request));
    co_await answer;
    if (answer->isNetworkError() || answer->isHttpError()) co_return;
    if (!LooksLikePicture(answer->bytes())) {
        engine::Log::Warning("the social picture of " + facebookID + " is not a PNG or JPEG; not shown");
        co_return;
    }
    auto picture = std::make_shared<engine::Picture>();
    picture->name = "social/" + facebookID;
    picture->encoded.assign(answer->bytes().begin(), answer->bytes().end());
    into.sprite = std::move(picture);
    into.color = engine::Color::white();
}

engine::Routine SocialPicture::Load(std::string facebookID, std::shared_ptr<engine::Element> pictureElement) {
    engine::Image* into = pictureElement ? pictureElement->GetComponent<engine::Image>() : nullptr;
    if (!into) co_return;
    // pictureElement is a parameter and lives in this routine's frame until the wait is over,
    // which keeps the element alive for the inner routine.
    co_await Load(std::move(facebookID), *into);
}

engine::Routine SocialPicture::Show(std::string facebookID, int avatarIndex, std::span<const engine::Sprite> avatars,
                                    std::shared_ptr<engine::Element> pictureElement) {
    engine::Image* image = pictureElement ? pictureElement->GetComponent<engine::Image>() : nullptr;
    if (!image) co_return;
    engine::Image& into = *image;
    // Avatar -2 with a guest's id fails both tests and ends in Clear. With 3 avatars, index 4 is
    // cleared as well, because the list's size limits it too.
    if (HasSocialId(facebookID) && avatarIndex == -2) {
        co_await Load(std::move(facebookID), into);
    } else if (avatarIndex >= 0 && avatarIndex <= 4 && static_cast<std::size_t>(avatarIndex) < avatars.size()) {
        into.sprite = avatars[static_cast<std::size_t>(avatarIndex)];
        into.color = engine::Color::white();
    } else {
        Clear(into);
    }
}

void SocialPicture::ShowAvatar(engine::Image& into, const std::vector<engine::Sprite>& avatars, int index) {
    // Only the list's size limits the index here: with 7 avatars, index 5 is shown, while Show
    // would clear it.
    if (index >= 0 && static_cast<std::size_t>(index) < avatars.size()) {
        into.sprite = avatars[static_cast<std::size_t>(index)];
        into.color = engine::Color::white();
    } else {
        Clear(into);
    }
}

void SocialPicture::Clear(engine::Image& into) {
    into.sprite = nullptr;
    into.color = engine::Color::clear();
}
