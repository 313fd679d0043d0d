/*
 * Fills one row from the values its panel passes in and reports taps back to that panel. Both fill
 * methods run the same steps: background, tint, texts, picture, then selection; they differ in
 * text format and in the type number they report. PlayerRanke, avatars and owner have to be set
 * before filling, because those steps read them.
 */
#include "online/RankElement.h"

#include "cards/CSharpExtensions.h"
#include "online/HomeSceneRank.h"
#include "online/SocialPicture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"

#include <charconv>

namespace {

std::int64_t amountOf(const std::string& text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::size_t codePoints(const std::string& text) {
    std::size_t points = 0;
    // Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are
    // skipped, so a two-byte letter counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++points;
    return points;
}

void set(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

} // namespace

std::string RankElement::WeeklyName(const std::string& name) {
    // Split at every space, as the service's names were split: "Al  Bo" has an empty second word.
    const std::size_t first = name.find(' ');
    const std::string word = name.substr(0, first);
    // "Jo Ann Lee" has a first word of two characters and gives "Ann"; "Jo" alone has no second
    // word and gives an empty name.
    if (codePoints(word) >= 3) return word;
    if (first == std::string::npos) return {};
    const std::size_t second = name.find(' ', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void RankElement::background(int rank) {
    if (PlayerRanke || !rannkbgobject) return;
    if (rank >= 1 && rank <= 3) {
        // Indexed by the rank itself, so slot 0 is not used. The rank text is hidden here and
        // shown again for other ranks.
        rannkbgobject->sprite = rankBackground[static_cast<std::size_t>(rank)];
        if (playerrank) playerrank->element().SetActive(false);
    } else {
        rannkbgobject->sprite = generalrank[rank % 2 == 1 ? 1 : 0];
        if (playerrank) playerrank->element().SetActive(true);
    }
}

void RankElement::highlightOwn(const std::string& serverid) {
    // The empty check keeps a row without an id from matching a player who has none either.
    if (serverid.empty() || serverid != LocalPlayer::serverID) return;
    for (engine::Text* text : {playername, playerlevel, playerbalance, playerrank})
        if (text) text->color = Highlight;
}

void RankElement::picture(const std::string& fbID, int avatarID) {
    if (playerimg) StartCoroutine(SocialPicture::Show(fbID, avatarID, avatars, playerimg->elementPtr()));
}

void RankElement::selectable(int rank, const std::string& serverid, const std::string& fbID, int type) {
    if (PlayerRanke) return;
    if (InfoBtn) {
        // Without this, a row filled twice would report one tap twice, the first time with old
        // values.
        InfoBtn->onClick.RemoveAllListeners();
        InfoBtn->onClick.AddListener([this, rank, serverid, fbID, type] {
            if (owner) owner->OnPlayerInfoClick(rank, serverid, fbID, type);
        });
    }
    if (rank == 1) StartCoroutine(selectLater(rank, serverid, fbID, type));
}

// The strings are taken by value because the caller's may be gone once the wait is over.
engine::Routine RankElement::selectLater(int rank, std::string serverid, std::string fbID, int type) {
    co_await engine::WaitForSeconds{AutoSelectSeconds};
    if (owner) owner->OnPlayerInfoClick(rank, serverid, fbID, type);
}

void RankElement::SetBlockInfo(int rank, const std::string& fbID, const std::string& name, const std::string& level,
                               const std::string& balance, int avatarID, bool istounment, const std::string& serverid) {
    background(rank);
    highlightOwn(serverid);
    set(playerrank, "#" + std::to_string(rank));
    set(playername, WeeklyName(name));
    set(playerlevel, "LEVEL : " + level);
    set(playerbalance, "$" + Custom::CSharpExtensions::ToKMB(amountOf(balance)));
    picture(fbID, avatarID);
    // The type tells OnPlayerInfoClick which container holds the row.
    selectable(rank, serverid, fbID, istounment ? 2 : 0);
}

// Unlike the weekly row, this one shows the full name and a rank without "#".
void RankElement::SetSocialBlockInfo(int rank, const std::string& fbID, const std::string& name, const std::string& level,
                                     const std::string& balance, int avatarID, bool istounment, const std::string& serverid) {
    background(rank);
    highlightOwn(serverid);
    set(playerrank, std::to_string(rank));
    set(playername, name);
    set(playerlevel, "LEVEL " + level);
    set(playerbalance, "$ " + Custom::CSharpExtensions::ToKMB(amountOf(balance)));
    picture(fbID, avatarID);
    selectable(rank, serverid, fbID, istounment ? 3 : 1);
}
