/*
 * Builds the admin site's HTML as strings from rows the caller has already fetched; nothing here
 * reads the database or checks access. Each public page function assembles a body, escaping the
 * texts it puts in, and passes it to Page, which adds the head, navigation and title. The caller's
 * form token travels through every signed-in page, into the sign-out form and into each form that
 * changes something. Lists end with links from Pager when there is more than one page.
 */
#include "server/admin/AdminPages.h"

#include "server/admin/HtmlText.h"

#include <cctype>
#include <ctime>

namespace server {
namespace {

// Kept to one letter because it wraps nearly every text that goes into the markup. Both element
// content and quoted attribute values go through it.
std::string E(std::string_view text) { return HtmlText::Escape(text); }

// The title and form token are escaped here, so callers pass them raw; escaping them earlier would
// show entities to the reader. The body is the opposite: it goes in as markup, and its builder
// must have escaped every text in it.
std::string Page(std::string_view title, std::string_view body, std::string_view formToken, bool navigation = true) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>" + E(title) + " · Brindle admin</title>"
                       "<link rel=\"stylesheet\" href=\"/admin/style.css\"></head><body>";
    if (navigation) {
        html += "<nav><a href=\"/admin\">Feedback</a><a href=\"/admin/players\">Players</a>";
        // Signing out is a POST that carries the token, so it needs a form and not a link. With an
        // empty token the links stay and the button is left out.
        if (!formToken.empty())
            html += "<form method=\"post\" action=\"/admin/signout\"><input type=\"hidden\" name=\"csrf\" value=\"" + E(formToken) +
                    "\"><button type=\"submit\">Sign out</button></form>";
        html += "</nav>";
    }
    html += "<main><h1>" + E(title) + "</h1>";
    html += body;
    html += "</main></body></html>\n";
    return html;
}

// Links to the neighbouring pages; `base` ends in "?" or "&".
std::string Pager(std::string_view base, AdminPages::Paging paging) {
    // A list that fits on its first page gets no pager at all. A later page gets one even when
    // nothing follows, so the reader can go back.
    if (paging.page <= 1 && !paging.more) return {};
    std::string html = "<p class=\"pager\">";
    // The base is escaped because it stands in an attribute and may contain "&". Lower page
    // numbers are newer: page 3 links to 2 as "Newer" and, if more is set, to 4 as "Older".
    if (paging.page > 1) html += "<a href=\"" + E(base) + "page=" + std::to_string(paging.page - 1) + "\">Newer</a> ";
    html += "<span class=\"id\">page " + std::to_string(paging.page) + "</span>";
    if (paging.more) html += " <a href=\"" + E(base) + "page=" + std::to_string(paging.page + 1) + "\">Older</a>";
    return html + "</p>";
}

// A query text as a URL's query value.
std::string QueryValue(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // A plain char may be negative, which std::isalnum does not accept and which would break
        // the index into hex below.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.') {
            out.push_back(c);
        } else {
            // Each byte becomes "%" and two hex digits, high half first: a space (0x20) gives
            // "%20", and a UTF-8 "é" gives "%C3%A9". Multi-byte characters need no special
            // handling, since they are encoded byte by byte.
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// Message type "2" marks an answer from the admin, whatever name is stored with it; any other type
// counts as the player's. The result is not escaped, so the caller must do that.
std::string Author(std::string_view messagetype, std::string_view name) {
    return messagetype == "2" ? std::string("Admin") : std::string(name.empty() ? "Player" : name);
}

} // namespace

// Page links to this text by URL and does not embed it, so it has to be served at
// /admin/style.css. The class names are shared with the markup built below, and renaming one means
// changing both. The pre-wrap rules keep the line breaks players type, which HTML would otherwise
// collapse.
const std::string AdminPages::styleSheet = R"(*{box-sizing:border-box}
body{margin:0;font:16px/1.45 system-ui,sans-serif;color:#1d2a22;background:#eef2ee}
nav{display:flex;flex-wrap:wrap;gap:1rem;align-items:center;padding:.6rem 1rem;background:#1f5135}
nav a{color:#fff;font-weight:600;text-decoration:none}
nav form{margin-left:auto}
nav button{background:none;border:1px solid #cfe3d6;color:#fff;border-radius:4px;padding:.2rem .6rem;font-size:.9rem}
main{max-width:46rem;margin:0 auto;padding:1rem}
h1{font-size:1.35rem;margin:.2rem 0 1rem}
ul.threads,ol.chat{list-style:none;margin:0;padding:0}
.threads li{background:#fff;border-radius:6px;margin-bottom:.5rem;box-shadow:0 1px 2px #0002}
.threads a{display:block;padding:.6rem .8rem;color:inherit;text-decoration:none}
.who{font-weight:600}.id,.when{color:#5b6b61;font-size:.85rem}
.latest{display:block;overflow-wrap:anywhere;white-space:pre-wrap}
.waiting{background:#f3c44b;border-radius:3px;padding:0 .35rem;font-size:.8rem;margin-left:.3rem}
.chat li{max-width:85%;margin:.4rem 0;padding:.5rem .7rem;border-radius:8px;background:#fff;box-shadow:0 1px 2px #0002}
.chat li.admin{margin-left:auto;background:#d8efe0}
.chat p{margin:.15rem 0;white-space:pre-wrap;overflow-wrap:anywhere}
form.reply textarea{width:100%;min-height:5rem;font:inherit;padding:.5rem}
form.search{display:flex;gap:.5rem;margin-bottom:1rem}
form.search input{flex:1;min-width:0;font:inherit;padding:.4rem}
button,input[type=submit]{font:inherit;padding:.4rem 1rem;border-radius:4px;border:0;background:#1f5135;color:#fff}
.error{color:#9b1c1c;font-weight:600}
table{width:100%;border-collapse:collapse;background:#fff}
th,td{text-align:left;padding:.4rem .5rem;border-bottom:1px solid #dde5df;overflow-wrap:anywhere}
td.num{text-align:right;white-space:nowrap}
.signin{max-width:22rem}
.signin input{display:block;width:100%;margin:.4rem 0 .8rem;font:inherit;padding:.4rem}
@media (max-width:30rem){.hide-narrow{display:none}}
)";

std::string AdminPages::Time(std::int64_t unixSeconds) {
    // Zero stands for a time that was never set, so it must not appear as a date in 1970. Negative
    // values are treated alike.
    if (unixSeconds <= 0) return "never";
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, where gmtime would share one between threads. A
    // value of 60 comes out as "1970-01-01 00:01 UTC".
    gmtime_r(&time, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

// The next text rides along in a hidden field, so the sign-in request brings it back. There is no
// csrf field, as form tokens derive from a session and none exists yet; for the same reason the
// navigation is off.
std::string AdminPages::SignIn(std::string_view next, std::string_view notice) {
    std::string body;
    if (!notice.empty()) body += "<p class=\"error\">" + E(notice) + "</p>";
    body += "<form class=\"signin\" method=\"post\" action=\"/admin/signin\">"
            "<input type=\"hidden\" name=\"next\" value=\"" + E(next) + "\">"
            "<label for=\"token\">Admin token</label>"
            "<input id=\"token\" name=\"token\" type=\"password\" autocomplete=\"current-password\" required autofocus>"
            "<button type=\"submit\">Sign in</button></form>";
    return Page("Sign in", body, "", false);
}

std::string AdminPages::Off() {
    return Page("Admin page off",
                "<p>No admin token is set on this server. Start it with the environment variable BRINDLE_ADMIN_TOKEN "
                "or with --admin-token-file.</p>",
                "", false);
}

std::string AdminPages::Threads(const std::vector<FeedbackStore::ThreadSummary>& threads, Paging paging, std::string_view formToken) {
    std::string body;
    // An empty first page means there is no feedback; an empty later page only means the reader
    // went past the end.
    if (threads.empty()) body += paging.page > 1 ? "<p>No older feedback.</p>" : "<p>No feedback yet.</p>";
    body += "<ul class=\"threads\">";
    for (const auto& thread : threads) {
        const std::string id = std::to_string(thread.account);
        body += "<li><a href=\"/admin/thread/" + id + "\"><span class=\"who\">" + E(thread.username) + "</span> <span class=\"id\">#" + id +
                "</span>";
        // The summary's type is that of the message shown, so a thread waits exactly when that
        // message is not the admin's. The same test puts "Admin: " before the text further down.
        if (thread.messagetype != "2") body += "<span class=\"waiting\">waiting</span>";
        body += " <span class=\"when\">" + E(Time(thread.at)) + "</span><span class=\"latest\">";
        if (thread.messagetype == "2") body += "Admin: ";
        body += E(thread.message) + "</span></a></li>";
    }
    body += "</ul>";
    // The base ends in "?" because page is the only parameter here.
    body += Pager("/admin?", paging);
    return Page("Feedback", body, formToken);
}

// Error and draft serve a refused answer: the page comes back with the reason above the form and
// the typed text still in the box. Both are empty on an ordinary visit.
std::string AdminPages::Thread(const AccountRow& player, const std::vector<FeedbackStore::Entry>& entries, bool olderHidden,
                               std::string_view formToken, std::string_view error, std::string_view draft) {
    const std::string id = std::to_string(player.id);
    std::string body = "<p><span class=\"id\">Server id " + id + " · level " + std::to_string(player.level) + " · balance " +
                       std::to_string(player.balance) + " · last session " + E(Time(player.sessionAt)) + "</span></p>";
    if (olderHidden) body += "<p class=\"id\">Older messages are not shown.</p>";
    if (entries.empty()) body += "<p>No messages yet.</p>";
    body += "<ol class=\"chat\">";
    for (const auto& entry : entries) {
        const bool admin = entry.messagetype == "2";
        // The class decides the side and colour of the bubble in the style sheet, while Author
        // supplies the visible name from the same message type.
        body += std::string("<li class=\"") + (admin ? "admin" : "player") + "\"><span class=\"who\">" +
                E(Author(entry.messagetype, entry.name)) + "</span> <span class=\"when\">" + E(Time(entry.at)) + "</span><p>" +
                E(entry.message) + "</p></li>";
    }
    body += "</ol><h2>Answer</h2>";
    if (!error.empty()) body += "<p class=\"error\">" + E(error) + "</p>";
    // The account id is in the action's path, so the form itself carries only the token and the
    // text. The maxlength is enforced by the browser alone and does not bind other clients.
    body += "<form class=\"reply\" method=\"post\" action=\"/admin/thread/" + id + "/reply\">"
            "<input type=\"hidden\" name=\"csrf\" value=\"" + E(formToken) + "\">"
            "<textarea name=\"text\" maxlength=\"" + std::to_string(maxAnswerLength) + "\" required aria-label=\"Answer\">" + E(draft) +
            "</textarea><p><button type=\"submit\">Send answer</button></p></form>";
    // The name goes in raw because Page escapes titles. An account without a name falls back to
    // its id, so account 42 is titled "Player 42".
    return Page(player.username.empty() ? "Player " + id : player.username, body, formToken);
}

std::string AdminPages::Players(std::string_view query, const std::vector<AccountRow>& players, Paging paging, std::string_view formToken) {
    // The search is a GET, so query and page live in the URL and can be reloaded or bookmarked; it
    // changes nothing and needs no token. The query is put back into the box.
    std::string body = "<form class=\"search\" method=\"get\" action=\"/admin/players\">"
                       "<input name=\"q\" type=\"search\" placeholder=\"Name or server id\" aria-label=\"Name or server id\" value=\"" +
                       E(query) + "\"><button type=\"submit\">Search</button></form>";
    // Returns before the table and the pager, so a page past the end also reads as no match.
    if (players.empty()) {
        body += "<p>No player matches.</p>";
        return Page("Players", body, formToken);
    }
    body += "<table><thead><tr><th>Name</th><th>Id</th><th class=\"num\">Level</th><th class=\"num\">Balance</th>"
            "<th class=\"hide-narrow\">Last session</th><th>Devices</th></tr></thead><tbody>";
    for (const auto& player : players) {
        const std::string id = std::to_string(player.id);
        // An unnamed player still needs visible link text, or the row could not be opened.
        body += "<tr><td><a href=\"/admin/thread/" + id + "\">" + E(player.username.empty() ? "(no name)" : player.username) +
                "</a></td><td>" + id + "</td><td class=\"num\">" + std::to_string(player.level) + "</td><td class=\"num\">" +
                std::to_string(player.balance) + "</td><td class=\"hide-narrow\">" + E(Time(player.sessionAt)) +
                "</td><td><a href=\"/admin/players/" + id + "/devices\">Devices</a></td></tr>";
    }
    body += "</tbody></table>";
    // The query is percent-encoded first and HTML-escaped later in Pager, in that order. Searching
    // "a&b" gives "/admin/players?q=a%26b&page=2" as the next address; unencoded, the "&" would
    // cut the query to "a".
    body += Pager("/admin/players?q=" + QueryValue(query) + "&", paging);
    return Page("Players", body, formToken);
}

std::string AdminPages::Devices(const AccountRow& player, const std::vector<AccountStore::Device>& devices, std::string_view formToken) {
    const std::string id = std::to_string(player.id);
    std::string body = "<p><span class=\"id\">Server id " + id + " · at most " + std::to_string(AccountStore::maxDevices) +
                       " devices; a new one beyond them ends the oldest</span></p>";
    if (devices.empty()) {
        body += "<p>No device holds a secret of this account.</p>";
        return Page("Devices of " + (player.username.empty() ? "player " + id : player.username), body, formToken);
    }
    body += "<table><thead><tr><th>Device</th><th>Made</th><th>Last used</th><th></th></tr></thead><tbody>";
    for (const auto& device : devices) {
        // Devices without a positive number are listed as "earlier". The first 12 characters of
        // the id are only for display, and a shorter id is shown whole.
        body += "<tr><td>" + (device.number > 0 ? "#" + std::to_string(device.number) : std::string("earlier")) + " <span class=\"id\">" +
                E(device.id.substr(0, 12)) + "</span></td><td>" + E(Time(device.createdAt)) + "</td><td>" + E(Time(device.lastUsedAt)) +
                "</td><td><form method=\"post\" action=\"/admin/players/" + id + "/devices/revoke\">"
                "<input type=\"hidden\" name=\"csrf\" value=\"" + E(formToken) + "\">"
                "<input type=\"hidden\" name=\"device\" value=\"" + E(device.id) + "\">"
                "<button type=\"submit\">Revoke</button></form></td></tr>";
    }
    body += "</tbody></table>";
    return Page("Devices of " + (player.username.empty() ? "player " + id : player.username), body, formToken);
}

// The text is escaped, so a notice cannot contain links or other markup.
std::string AdminPages::Notice(std::string_view title, std::string_view text, std::string_view formToken) {
    return Page(title, "<p>" + E(text) + "</p>", formToken);
}

} // namespace server
