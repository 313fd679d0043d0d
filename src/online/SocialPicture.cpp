#include "online/SocialPicture.h"

#include "online/CoreFaceBook.h"
#include "platform/HttpClient.h"
#include "platform/engine/Image.h"

#include <memory>

engine::Routine SocialPicture::Load(std::string facebookID, engine::Image& into) {
    const std::string address = CoreFaceBook::instance && !facebookID.empty() ? CoreFaceBook::instance->ProfilePictureUrl(facebookID) : "";
    if (address.empty()) co_return;
    auto request = platform::HttpRequest::Get(address);
    request.expect = platform::HttpRequest::Expect::Picture;
    auto answer = platform::HttpClient::instance().send(std::move(request));
    co_await answer;
    if (answer->isNetworkError() || answer->isHttpError()) co_return;
    auto picture = std::make_shared<engine::Picture>();
    picture->name = "social/" + facebookID;
    picture->encoded.assign(answer->bytes().begin(), answer->bytes().end());
    into.sprite = std::move(picture);
    into.color = engine::Color::white();
}

void SocialPicture::ShowAvatar(engine::Image& into, const std::vector<engine::Sprite>& avatars, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < avatars.size()) {
        into.sprite = avatars[static_cast<std::size_t>(index)];
        into.color = engine::Color::white();
    } else {
        into.sprite = nullptr;
        into.color = engine::Color::clear();
    }
}
