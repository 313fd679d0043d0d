#pragma once
// Text placed into the admin page's markup: every outside text goes through Escape, so a
// player's "<b>" shows as those three characters.
#include <string>
#include <string_view>

namespace server {

class HtmlText {
public:
    // Escapes & < > " ' so the text is safe between tags and inside quoted attributes.
    static std::string Escape(std::string_view text);
};

} // namespace server
