/*
 * Answers the requests under /admin by joining the access checks, the stores in the service
 * context and the page builders. Register wraps most handlers in page, which calls Admit first and
 * runs the handler with a Visitor if the request is admitted. Handlers for one account are wrapped
 * again in ofAccount, which turns the path's digits into an id. Handlers that act on a post from
 * an admitted visitor call FormIsOurs before they change anything. Sign-in and the style sheet
 * stand outside page, because they must work before there is a session.
 */
#include "server/admin/AdminRoutes.h"

#include "server/admin/AdminAccess.h"
#include "server/admin/AdminPages.h"
#include "server/admin/AdminToken.h"
#include "server/admin/FormBody.h"
#include "server/http/JsonAnswer.h"
#include "server/support/TextRules.h"

#include <cctype>
#include <map>
#include <memory>

namespace server {
namespace {

using Request = httplib::Request;
using Response = httplib::Response;

// The state the handlers share. The context is held by reference, so it must outlive the server's
// routes.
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
    std::string formToken;
};

void SendHtml(Response& response, int status, const std::string& html) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    // The policy allows no script at all, styles and form targets from the same origin only, and
    // no framing by other pages. A script or inline style added to the pages would be blocked
    // until this line changes too.
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; style-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
    response.set_header("X-Frame-Options", "DENY");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Referrer-Policy", "no-referrer");
    response.set_content(html, "text/html; charset=utf-8");
}

void Redirect(Response& response, const std::string& path) {
    // 303 makes the browser fetch the new path with GET, so reloading the page after a post does
    // not send the form again.
    response.status = 303;
    response.set_header("Location", path);
    response.set_header("Cache-Control", "no-store");
}

std::string SessionCookie(std::string_view value, std::int64_t maxAge) {
    // A browser replaces or deletes a cookie only when name and path agree, so setting and
    // clearing both go through here. An empty value with a Max-Age of 0 clears it.
    return std::string(AdminAccess::cookieName) + "=" + std::string(value) + "; Path=/admin; Max-Age=" + std::to_string(maxAge) +
           "; HttpOnly; SameSite=Strict";
}

// Where a sign-in goes on to: a page of the admin site, nothing else.
std::string SafeNext(std::string_view next) {
    // The slash after "/admin" matters: "/admin/thread/17" passes, while "/administrator" and
    // "//host/admin" become "/admin".
    if (next != "/admin" && !next.starts_with("/admin/")) return "/admin";
    // The result ends up in a Location header, so line breaks, backslashes and other characters
    // outside this list turn the whole path down.
    for (const char c : next)
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("/_-.?=&%+").find(c) == std::string_view::npos)
            return "/admin";
    return std::string(next);
}

void RefuseWithSignIn(Response& response, std::string_view next, std::string_view notice) {
    response.set_header("WWW-Authenticate", "Bearer realm=\"brindle-admin\"");
    SendHtml(response, 401, AdminPages::SignIn(SafeNext(next), notice));
}

// Prepares request text for the log: at most 64 bytes, with a "?" for each unprintable one, so
// that a line break in it cannot start a log line of its own.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 64)) out.push_back(std::isprint(static_cast<unsigned char>(c)) ? c : '?');
    return out;
}

// Gives the visitor, or nullopt once the refusal has been written to the response, after which the
// caller must not answer again. An Authorization header settles the matter alone: with a wrong
// token in it, a valid session cookie is not considered.
std::optional<Visitor> Admit(const Admin& admin, const Request& request, Response& response) {
    // Only a GET can be repeated by following a path after sign-in, so a refused post leads to the
    // start page.
    const std::string next = request.method == "GET" ? request.path : "/admin";
    if (request.has_header("Authorization")) {
        // The empty session in this Visitor is how FormIsOurs recognises a holder of the token.
        if (admin.access.TokenMatches(BearerToken(request))) return Visitor{};
        admin.log("admin: a wrong admin token from " + Printable(request.remote_addr) + " (Authorization header)");
        RefuseWithSignIn(response, next, "");
        return std::nullopt;
    }
    const std::string cookie = FormBody::Cookie(request.get_header_value("Cookie"), AdminAccess::cookieName);
    if (auto session = admin.access.SessionOf(cookie, admin.context.now())) return Visitor{*session, admin.access.FormToken(*session)};
    // Clearing the refused cookie keeps the next request from being told again that its session
    // has ended.
    if (!cookie.empty()) response.set_header("Set-Cookie", SessionCookie("", 0));
    RefuseWithSignIn(response, next, cookie.empty() ? "" : "Your session has ended. Sign in again.");
    return std::nullopt;
}

// A form post of a session must carry that session's token; false (answered 403) otherwise.
bool FormIsOurs(const Admin& admin, const Visitor& visitor, const std::map<std::string, std::string>& fields, const Request& request,
                Response& response) {
    // This request carried the admin token in its Authorization header. A browser does not add
    // such a bearer header to a form post by itself, as it does with cookies, so there is nothing
    // for a form token to prove.
    if (visitor.session.empty()) return true;
    const auto token = fields.find("csrf");
    if (token != fields.end() && admin.access.FormTokenMatches(visitor.session, token->second)) return true;
    admin.log("admin: a form post to " + Printable(request.path) + " without its session's form token, refused");
    SendHtml(response, 403,
             AdminPages::Notice("Refused", "This form did not come from this page or is out of date. Reload the page and try again.",
                                visitor.formToken));
    return false;
}

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

void ShowThreads(Admin& admin, const Visitor& visitor, Response& response) {
    SendHtml(response, 200, AdminPages::Threads(admin.context.feedback.LatestThreads(AdminRoutes::threadsListed), visitor.formToken));
}

// Serves both the plain page and a refused answer, for which Reply passes status 400, the error
// and the draft. A missing account answers 404 whatever status was passed.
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

void Reply(Admin& admin, const Visitor& visitor, std::int64_t account, const Request& request, Response& response) {
    const auto fields = FormBody::Parse(request.body);
    // The form token is checked before the text is looked at or stored, and a refusal has already
    // been answered.
    if (!FormIsOurs(admin, visitor, fields, request, response)) return;
    const auto field = fields.find("text");
    // Browsers post a line break as CR LF. Without the CR it counts as one character, so "a", a
    // break and "b" have length 3, not 4.
    const std::string text = WithoutCarriageReturns(field == fields.end() ? std::string{} : field->second);
    const std::size_t length = TextRules::CharacterCount(text);
    // Text of nothing but blanks, tabs and line breaks counts as empty, and a missing field ends
    // here too.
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
    // Bounds what is searched for and echoed back to 100 bytes.
    if (query.size() > 100) query.resize(100);
    const auto players = admin.context.accounts.Search(query, AdminRoutes::playersListed);
    SendHtml(response, 200, AdminPages::Players(query, players, visitor.formToken));
}

void SignIn(Admin& admin, const Request& request, Response& response) {
    const auto fields = FormBody::Parse(request.body);
    const auto token = fields.find("token");
    const auto next = fields.find("next");
    // The field comes from the client, so it is checked again although the form was filled with a
    // checked path.
    const std::string nextPath = SafeNext(next == fields.end() ? "/admin" : next->second);
    if (token == fields.end() || !admin.access.TokenMatches(token->second)) {
        admin.log("admin: a wrong admin token from " + Printable(request.remote_addr) + " (sign-in form)");
        RefuseWithSignIn(response, nextPath, "That is not the admin token.");
        return;
    }
    // The cookie's Max-Age equals the lifetime signed into its value, so the browser drops it at
    // about the time SessionOf would begin to refuse it.
    response.set_header("Set-Cookie", SessionCookie(admin.access.NewSession(admin.context.now()), AdminAccess::sessionSeconds));
    Redirect(response, nextPath);
}

void SignOut(Admin& admin, const Visitor& visitor, const Request& request, Response& response) {
    // Without this check a post that lacks the session's token could sign the admin out.
    if (!FormIsOurs(admin, visitor, FormBody::Parse(request.body), request, response)) return;
    response.set_header("Set-Cookie", SessionCookie("", 0));
    Redirect(response, "/admin");
}

// Takes the first group of the route's pattern, so it suits only routes that capture the id there.
std::optional<std::int64_t> AccountOfPath(const Request& request) { return TextRules::ParseId(request.matches[1].str()); }

} // namespace

void AdminRoutes::Register(httplib::Server& http, ServiceContext& context, const std::optional<std::string>& token,
                           std::function<void(std::string_view)> log) {
    // An empty token passed in is kept and turns the page off. The environment is read only for
    // nullopt.
    auto admin = std::make_shared<Admin>(token ? *token : AdminToken::FromEnvironment(), context, std::move(log));
    if (!admin->access.configured()) {
        const auto off = [](const Request&, Response& response) { SendHtml(response, 401, AdminPages::Off()); };
        // The optional group covers "/admin" itself and everything below it, but not a path such
        // as "/administrator".
        http.Get(R"(/admin(/.*)?)", off);
        http.Post(R"(/admin(/.*)?)", off);
        return;
    }

    // Each page: admitted, or answered with the sign-in form.
    const auto page = [admin](auto show) {
        // Each handler holds its own copy of the shared pointer, so the Admin lives as long as a
        // route that uses it.
        return [admin, show](const Request& request, Response& response) {
            if (const auto visitor = Admit(*admin, request, response)) show(*admin, *visitor, request, response);
        };
    };
    // Adapts a handler that takes an account id to the form page expects. The pattern lets through
    // digits only, but ParseId can still give no id, and that is answered with 404.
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

    // Served without admission, because the sign-in page links to it too. It holds nothing
    // private, so unlike the pages it may be cached for an hour.
    http.Get("/admin/style.css", [](const Request&, Response& response) {
        response.set_header("Cache-Control", "max-age=3600");
        response.set_content(AdminPages::styleSheet, "text/css; charset=utf-8");
    });
    http.Get(R"(/admin/?)", page([](Admin& a, const Visitor& v, const Request&, Response& r) { ShowThreads(a, v, r); }));
    http.Get(R"(/admin/thread/(\d+))", page(ofAccount([](Admin& a, const Visitor& v, std::int64_t id, const Request&, Response& r) {
                 ShowThread(a, v, id, r);
             })));
    http.Post(R"(/admin/thread/(\d+)/reply)", page(ofAccount(Reply)));
    http.Get("/admin/players", page(ShowPlayers));
    http.Post("/admin/signin", [admin](const Request& request, Response& response) { SignIn(*admin, request, response); });
    http.Post("/admin/signout", page(SignOut));
}

} // namespace server
