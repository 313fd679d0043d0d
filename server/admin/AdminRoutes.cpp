/*
 * Answers the requests under /admin and decides who gets a page. Page and form routes pass through
 * Admit, which accepts the admin token in an Authorization header or a session cookie and hands
 * the handler a Visitor; the style sheet and the sign-in post stand outside it. Handlers that take
 * a form check its form token before they change anything, then redirect to a page. Wrong tokens
 * from the header and the sign-in form count in the same per-address throttle, so MayTry has to
 * run before Checked. Signing out writes to the store that Admit consults for each cookie.
 */
#include "server/admin/AdminRoutes.h"

#include "server/http/Metrics.h"
#include "server/admin/AdminAccess.h"
#include "server/admin/AdminPages.h"
#include "server/admin/AdminToken.h"
#include "server/admin/FormBody.h"
#include "server/http/JsonAnswer.h"
#include "server/social/LoginThrottle.h"
#include "server/support/TextRules.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace server {
namespace {

using Request = httplib::Request;
using Response = httplib::Response;

// One instance is shared by the handlers and lives as long as they do. It refers to the context
// without owning it, so the context must outlive the server's routes. The log function is called
// from the server's worker threads and must cope with overlapping calls.
struct Admin {
    Admin(std::string token, ServiceContext& context, std::function<void(std::string_view)> log)
        : access(std::move(token)), context(context), log(std::move(log)) {}
    AdminAccess access;
    ServiceContext& context;
    std::function<void(std::string_view)> log;
};

// Who is asking: a session (whose forms must carry its token) or a holder of the token itself.
struct Visitor {
    std::string session; // "" when the request presented the admin token
    // Goes into the pages sent to this visitor; empty together with the session for a holder of
    // the admin token.
    std::string formToken;
};

// The policy starts from nothing and allows back just what the pages use: a style sheet and form
// targets from this same origin. A page that gains a script or an image would need the policy
// widened too. The no-store header keeps players' messages and form tokens out of caches.
void SendHtml(Response& response, int status, const std::string& html) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; style-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
    response.set_header("X-Frame-Options", "DENY");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Referrer-Policy", "no-referrer");
    response.set_content(html, "text/html; charset=utf-8");
}

// A 303 makes the browser fetch the target with GET, so reloading the page after a form post does
// not post the form again.
void Redirect(Response& response, const std::string& path) {
    response.status = 303;
    response.set_header("Location", path);
    response.set_header("Cache-Control", "no-store");
}

// A browser replaces or drops a cookie only when name and path match, so setting and clearing both
// go through here. A maxAge of 0 removes the cookie at once. SameSite=Strict withholds it from
// requests that other sites start.
std::string SessionCookie(std::string_view value, std::int64_t maxAge) {
    return std::string(AdminAccess::cookieName) + "=" + std::string(value) + "; Path=/admin; Max-Age=" + std::to_string(maxAge) +
           "; HttpOnly; SameSite=Strict";
}

// Where a sign-in goes on to: a page of the admin site, nothing else.
std::string SafeNext(std::string_view next) {
    // The slash after "/admin" matters: "/admin/players?q=a" is kept, while "/administrator" would
    // pass a bare prefix test and here becomes "/admin".
    if (next != "/admin" && !next.starts_with("/admin/")) return "/admin";
    // The result ends up in a Location header, so a line break, a space or a backslash anywhere in
    // it sends the visitor to "/admin" instead.
    for (const char c : next)
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("/_-.?=&%+").find(c) == std::string_view::npos)
            return "/admin";
    return std::string(next);
}

// Admit passes the raw request path as next, so it is narrowed here. Running SafeNext again on a
// path that already went through it changes nothing.
void RefuseWithSignIn(Response& response, std::string_view next, std::string_view notice) {
    response.set_header("WWW-Authenticate", "Bearer realm=\"brindle-admin\"");
    SendHtml(response, 401, AdminPages::SignIn(SafeNext(next), notice));
}

// For text from outside that goes into a log line: 64 bytes at most, with a '?' for each
// unprintable byte, so a line break cannot start a second log entry.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 64)) out.push_back(std::isprint(static_cast<unsigned char>(c)) ? c : '?');
    return out;
}

// Whether the address may present a token now; answers 429 with the sign-in form when it may not.
bool MayTry(const Admin& admin, const Request& request, Response& response, std::string_view next) {
    // The wait is in seconds. During a pause even the right token is turned away, because the
    // token is not looked at before this check.
    const std::int64_t wait = admin.context.logins.WaitFor({LoginThrottle::AdminAddress(request.remote_addr)}, admin.context.now());
    if (wait <= 0) return true;
    Metrics::NoteRefusal("admin_signin_throttle");
    response.set_header("Retry-After", std::to_string(wait));
    SendHtml(response, 429,
             AdminPages::SignIn(SafeNext(next), "Too many wrong tokens from this address. Try again in " + std::to_string(wait) + " seconds."));
    return false;
}

// Counts the token's outcome against the caller's address: a wrong one towards a pause, the
// right one clears the count.
bool Checked(const Admin& admin, const Request& request, std::string_view token, std::string_view how) {
    const std::string subject = LoginThrottle::AdminAddress(request.remote_addr);
    if (admin.access.TokenMatches(token)) {
        admin.context.logins.Succeeded(subject);
        return true;
    }
    admin.context.logins.Failed({subject}, admin.context.now());
    // The log names the address and the way the token came in, but not the token that was tried.
    admin.log("admin: a wrong admin token from " + Printable(request.remote_addr) + " (" + std::string(how) + ")");
    return false;
}

// Returns the visitor, or nullopt once the response has been filled in; a caller that gets nullopt
// must leave the response alone.
std::optional<Visitor> Admit(const Admin& admin, const Request& request, Response& response) {
    // After signing in the browser goes on with a GET, so the path of a refused post is no use as
    // a target and "/admin" takes its place.
    const std::string next = request.method == "GET" ? request.path : "/admin";
    // An Authorization header decides the matter alone: when its token is wrong, a good session
    // cookie in the same request is not tried.
    if (request.has_header("Authorization")) {
        if (!MayTry(admin, request, response, next)) return std::nullopt;
        if (Checked(admin, request, BearerToken(request), "Authorization header")) return Visitor{};
        RefuseWithSignIn(response, next, "");
        return std::nullopt;
    }
    const std::string cookie = FormBody::Cookie(request.get_header_value("Cookie"), AdminAccess::cookieName);
    // A cookie that still verifies is refused once its session is in the sign-out store. Without
    // the second test, signing out would only remove the cookie from one browser.
    if (auto session = admin.access.SessionOf(cookie, admin.context.now()); session && !admin.context.adminSignOuts.Contains(*session))
        return Visitor{*session, admin.access.FormToken(*session)};
    // Clears a cookie that was just refused, so the next request comes without it and gets the
    // plain form rather than the notice that the session ended.
    if (!cookie.empty()) response.set_header("Set-Cookie", SessionCookie("", 0));
    RefuseWithSignIn(response, next, cookie.empty() ? "" : "Your session has ended. Sign in again.");
    return std::nullopt;
}

// A form post of a session must carry that session's token; false (answered 403) otherwise.
bool FormIsOurs(const Admin& admin, const Visitor& visitor, const std::map<std::string, std::string>& fields, const Request& request,
                Response& response) {
    // Browsers attach cookies to a post by themselves, which is why a session needs the extra
    // proof. A bearer token has to be added by the client on purpose, so such a request passes
    // without a form token.
    if (visitor.session.empty()) return true;
    const auto token = fields.find("csrf");
    if (token != fields.end() && admin.access.FormTokenMatches(visitor.session, token->second)) return true;
    admin.log("admin: a form post to " + Printable(request.path) + " without its session's form token, refused");
    SendHtml(response, 403,
             AdminPages::Notice("Refused", "This form did not come from this page or is out of date. Reload the page and try again.",
                                visitor.formToken));
    return false;
}

// Browsers send the line breaks of a text area as "\r\n". Without the '\r' each break counts as
// one character towards the answer limit: "a\r\nb" counts 3, not 4.
std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// The ?page= of a list, from 1; a page past any real list shows an empty one.
std::int64_t PageOf(const Request& request) {
    // A missing or unreadable number means page 1. The upper bound keeps the row offset small:
    // page 1000000 with 200 threads per page starts at row 199999800.
    const auto page = TextRules::ParseId(request.get_param_value("page"));
    return page ? std::min<std::int64_t>(*page, 1000000) : 1;
}

void ShowThreads(Admin& admin, const Visitor& visitor, const Request& request, Response& response) {
    const std::int64_t page = PageOf(request);
    // Asks for one row more than a page shows, to learn whether a later page exists without a
    // separate count. Page 3 skips 400 threads and asks for 201; if all 201 arrive, more is true
    // and the last one is dropped.
    auto threads = admin.context.feedback.LatestThreads(AdminRoutes::threadsListed + 1, (page - 1) * AdminRoutes::threadsListed);
    const bool more = threads.size() > static_cast<std::size_t>(AdminRoutes::threadsListed);
    if (more) threads.pop_back();
    SendHtml(response, 200, AdminPages::Threads(threads, {page, more}, visitor.formToken));
}

// Also serves Reply, which passes status 400 with an error and the rejected text as the draft, so
// the administrator does not have to type it again.
void ShowThread(Admin& admin, const Visitor& visitor, std::int64_t account, Response& response, int status = 200,
                std::string_view error = {}, std::string_view draft = {}) {
    const auto player = admin.context.accounts.Find(account);
    if (!player) {
        SendHtml(response, 404, AdminPages::Notice("No such player", "No account has server id " + std::to_string(account) + ".",
                                                   visitor.formToken));
        return;
    }
    const auto entries = admin.context.feedback.Conversation(account, AdminRoutes::messagesShown);
    const bool olderHidden = entries.size() >= static_cast<std::size_t>(AdminRoutes::messagesShown);
    SendHtml(response, status, AdminPages::Thread(*player, entries, olderHidden, visitor.formToken, error, draft));
}

// The form token is checked first, so a foreign post learns nothing about the account or the text.
// Only a stored answer leads to the redirect; a rejected one shows the thread again directly.
void Reply(Admin& admin, const Visitor& visitor, std::int64_t account, const Request& request, Response& response) {
    const auto fields = FormBody::Parse(request.body);
    if (!FormIsOurs(admin, visitor, fields, request, response)) return;
    const auto field = fields.find("text");
    const std::string text = WithoutCarriageReturns(field == fields.end() ? std::string{} : field->second);
    const std::size_t length = TextRules::CharacterCount(text);
    // Text made only of spaces, tabs and line breaks counts as empty. Exactly 200 characters pass,
    // 201 do not.
    if (text.find_first_not_of(" \t\n") == std::string::npos || length > AdminPages::maxAnswerLength) {
        ShowThread(admin, visitor, account, response, 400,
                   "An answer has 1 to " + std::to_string(AdminPages::maxAnswerLength) + " characters.", text);
        return;
    }
    if (!admin.context.feedback.AddAdminAnswer(account, text, admin.context.now())) {
        ShowThread(admin, visitor, account, response); // answers 404: the account is gone
        return;
    }
    Redirect(response, "/admin/thread/" + std::to_string(account));
}

void ShowPlayers(Admin& admin, const Visitor& visitor, const Request& request, Response& response) {
    std::string query = request.get_param_value("q");
    // The limit counts bytes and comes before the search, so the search and the page both get the
    // shortened text.
    if (query.size() > 100) query.resize(100);
    const std::int64_t page = PageOf(request);
    auto players = admin.context.accounts.Search(query, AdminRoutes::playersListed + 1, (page - 1) * AdminRoutes::playersListed);
    const bool more = players.size() > static_cast<std::size_t>(AdminRoutes::playersListed);
    if (more) players.pop_back();
    SendHtml(response, 200, AdminPages::Players(query, players, {page, more}, visitor.formToken));
}

void ShowDevices(Admin& admin, const Visitor& visitor, std::int64_t account, const Request&, Response& response) {
    const auto player = admin.context.accounts.Find(account);
    if (!player) {
        SendHtml(response, 404, AdminPages::Notice("No such player", "No account has server id " + std::to_string(account) + ".",
                                                   visitor.formToken));
        return;
    }
    SendHtml(response, 200, AdminPages::Devices(*player, admin.context.accounts.Devices(account), visitor.formToken));
}

void RevokeDevice(Admin& admin, const Visitor& visitor, std::int64_t account, const Request& request, Response& response) {
    const auto fields = FormBody::Parse(request.body);
    if (!FormIsOurs(admin, visitor, fields, request, response)) return;
    const auto device = fields.find("device");
    // Only a revocation that took place is logged. A missing field or a device that was not
    // revoked leads back to the same list, which then shows the current state.
    if (device != fields.end() && admin.context.accounts.RevokeDevice(account, device->second))
        admin.log("admin: revoked a device of account " + std::to_string(account));
    Redirect(response, "/admin/players/" + std::to_string(account) + "/devices");
}

// Runs without Admit, since the caller has no session yet, and therefore does its own throttling
// through MayTry and Checked.
void SignIn(Admin& admin, const Request& request, Response& response) {
    const auto fields = FormBody::Parse(request.body);
    const auto token = fields.find("token");
    const auto next = fields.find("next");
    const std::string nextPath = SafeNext(next == fields.end() ? "/admin" : next->second);
    if (!MayTry(admin, request, response, nextPath)) return;
    // A form without a token field is checked as an empty token instead of being answered
    // separately.
    if (!Checked(admin, request, token == fields.end() ? std::string_view() : std::string_view(token->second), "sign-in form")) {
        RefuseWithSignIn(response, nextPath, "That is not the admin token.");
        return;
    }
    // The cookie's Max-Age is sessionSeconds, the same span SignOut uses to keep its record.
    response.set_header("Set-Cookie", SessionCookie(admin.access.NewSession(admin.context.now()), AdminAccess::sessionSeconds));
    Redirect(response, nextPath);
}

void SignOut(Admin& admin, const Visitor& visitor, const Request& request, Response& response) {
    if (!FormIsOurs(admin, visitor, FormBody::Parse(request.body), request, response)) return;
    // Recorded in the database, so the cookie is refused by every server even if it was copied.
    const std::int64_t now = admin.context.now();
    // The session's cookie was issued no later than now, so a record that lasts until now +
    // sessionSeconds covers the cookie's whole Max-Age. A holder of the admin token has no session
    // to record.
    if (!visitor.session.empty()) admin.context.adminSignOuts.Add(visitor.session, now + AdminAccess::sessionSeconds, now);
    response.set_header("Set-Cookie", SessionCookie("", 0));
    Redirect(response, "/admin");
}

// Reads the first capture group of the route's pattern. The result is optional because \d+ accepts
// digit runs of any length, even ones too long for an int64_t.
std::optional<std::int64_t> AccountOfPath(const Request& request) { return TextRules::ParseId(request.matches[1].str()); }

} // namespace

void AdminRoutes::Register(httplib::Server& http, ServiceContext& context, const std::optional<std::string>& token,
                           std::function<void(std::string_view)> log) {
    // A token passed in wins over the environment even when it is "", which turns the page off
    // whatever the variable holds. Check throws for a short token before any route is registered.
    std::string chosen = token ? *token : AdminToken::FromEnvironment();
    AdminToken::Check(chosen);
    auto admin = std::make_shared<Admin>(std::move(chosen), context, std::move(log));
    if (!admin->access.configured()) {
        // The pattern takes "/admin" and everything below "/admin/", so no other admin route may
        // be registered in this case.
        const auto off = [](const Request&, Response& response) { SendHtml(response, 401, AdminPages::Off()); };
        http.Get(R"(/admin(/.*)?)", off);
        http.Post(R"(/admin(/.*)?)", off);
        return;
    }

    // Each page: admitted, or answered with the sign-in form.
    const auto page = [admin](auto show) {
        return [admin, show](const Request& request, Response& response) {
            if (const auto visitor = Admit(*admin, request, response)) show(*admin, *visitor, request, response);
        };
    };
    const auto ofAccount = [](auto show) {
        return [show](Admin& admin, const Visitor& visitor, const Request& request, Response& response) {
            const auto account = AccountOfPath(request);
            if (!account) {
                SendHtml(response, 404, AdminPages::Notice("No such player", "That is not a server id.", visitor.formToken));
                return;
            }
            show(admin, visitor, *account, request, response);
        };
    };

    // Left outside page(), so it is sent without a session as well. Unlike the pages it is the
    // same for everyone and may be cached for an hour.
    http.Get("/admin/style.css", [](const Request&, Response& response) {
        response.set_header("Cache-Control", "max-age=3600");
        response.set_content(AdminPages::styleSheet, "text/css; charset=utf-8");
    });
    http.Get(R"(/admin/?)", page(ShowThreads));
    // ShowThread takes no request and has trailing defaults for Reply, so this lambda fits it to
    // the five arguments ofAccount passes.
    http.Get(R"(/admin/thread/(\d+))", page(ofAccount([](Admin& a, const Visitor& v, std::int64_t id, const Request&, Response& r) {
                 ShowThread(a, v, id, r);
             })));
    http.Post(R"(/admin/thread/(\d+)/reply)", page(ofAccount(Reply)));
    http.Get("/admin/players", page(ShowPlayers));
    http.Get(R"(/admin/players/(\d+)/devices)", page(ofAccount(ShowDevices)));
    http.Post(R"(/admin/players/(\d+)/devices/revoke)", page(ofAccount(RevokeDevice)));
    http.Post("/admin/signin", [admin](const Request& request, Response& response) { SignIn(*admin, request, response); });
    // Signing out goes through page() because the handler needs the visitor's session to record
    // it.
    http.Post("/admin/signout", page(SignOut));
}

} // namespace server
