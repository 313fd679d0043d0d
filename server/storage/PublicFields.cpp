/*
 * Turns a session's public members into a JSON array of texts and cuts such an array back into
 * tokens without decoding them. Positions carry the meaning, so the list in Of, `count` and the
 * header's order change together.
 */
#include "server/storage/PublicFields.h"

#include "wire/JsonRecord.h"

#include <vector>

namespace server {

std::string PublicFields::Of(const UserSession& s) {
    const std::vector<std::string> fields{s.appid,     s.userstats,        s.gameplayedOffline,  s.losecount,   s.ddnq,
                                          s.foldcount, s.bonusplay,        s.bonusfold,          s.gameplayedonline,
                                          s.gameplayedpractice, s.login_count, s.platform,       s.wins,
                                          s.avatar_id, s.multibalance};
    return wire::ToJson(fields);
}

bool PublicFields::Split(std::string_view text, Tokens& tokens) {
    std::size_t at = 0;
    if (text.empty() || text[at++] != '[') return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (at >= text.size() || text[at] != '"') return false;
        // The token keeps its quotes, and a backslash skips two characters, so in "a\"b" the inner
        // quote does not end it. Tokens are views into `text`.
        const std::size_t start = at++;
        while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
        if (at >= text.size()) return false;
        tokens[i] = text.substr(start, ++at - start);
        const char next = at < text.size() ? text[at++] : '\0';
        if (next != (i + 1 == count ? ']' : ',')) return false;
    }
    return at == text.size();
}

} // namespace server
