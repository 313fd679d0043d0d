// The social network stand-in's answers: the login (and refresh), "me" and the friends page.
// The first byte picks which answer the rest is read as.
#include "fuzz/FuzzSupport.h"
#include "wire/SocialLoginAnswer.h"
#include "wire/SocialProfile.h"
#include "wire/SocialShareRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: fuzz::ReadRecord<SocialLoginAnswer>(text); break;
    case 1: fuzz::ReadRecord<SocialProfile>(text); break;
    case 2: fuzz::ReadRecord<SocialFriendsAnswer>(text); break;
    default: fuzz::ReadRecord<SocialShareAnswer>(text); break;
    }
    return 0;
}
