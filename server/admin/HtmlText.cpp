#include "server/admin/HtmlText.h"

namespace server {

std::string HtmlText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\0': out += "\xEF\xBF\xBD"; break; // a NUL would end the text early in some readers
        default: out.push_back(c);
        }
    }
    return out;
}

} // namespace server
