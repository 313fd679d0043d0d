// The admin page over HTTP: who gets in, the session cookie and the form tokens, answers that
// reach the player's chat, and every stored text escaped on the page.
#include "ServiceFixture.h"

#include "wire/FeedbackHeader.h"
#include "server/admin/AdminAccess.h"
#include "server/admin/AdminToken.h"
#include "server/admin/FormBody.h"
#include "server/admin/HtmlText.h"
#include "server/support/Secrets.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace server::testing {
namespace {

// Drives the admin pages over HTTP against a service that the fixture restarts with a known admin
// token, and checks statuses, headers, HTML and log lines. A request proves itself either with the
// token in a Bearer header or with the session cookie that the sign-in form sets; with the cookie,
// a posted form must also carry the csrf value read from a page of that same session. The players'
// own feedback history shows what was really stored, so a refused answer appears as an unchanged
// message count. SetTime moves the service's clock to where sessions and pauses end, and a restart
// changes its options.
const std::string adminToken = "correct-horse-battery-admin-token-0451";

// Percent-encodes every byte but letters and digits, as a browser's form does for the rest.
std::string Url(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // isalnum is undefined for negative values, and a byte above 0x7F is negative where char
        // is signed, hence the cast.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out.push_back(c);
        } else {
            // Room for the percent sign, two hex digits and the closing null. The cast below keeps
            // a byte such as 0xC3 from being sign-extended, so it becomes %C3.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            out += code;
        }
    }
    return out;
}

class AdminPageTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it has to be
        // asked for here; otherwise Restart would run on a fixture that was never finished.
        if (IsSkipped() || HasFatalFailure()) return;
        auto options = Options();
        options.adminToken = adminToken;
        Restart(std::move(options));
    }

    // The body is sent as it is, so callers encode values that need it. Without headers the
    // request carries no credentials.
    httplib::Result PostForm(const std::string& path, const std::string& body, const httplib::Headers& headers = {}) {
        return client->Post(path, headers, body, "application/x-www-form-urlencoded");
    }
    static httplib::Headers WithCookie(const std::string& cookie) { return {{"Cookie", cookie}}; }

    // Signs in through the form; the "name=value" of the session cookie.
    std::string SignIn() {
        // The token can go into the body unencoded because it holds only letters, digits and
        // hyphens, which form decoding leaves alone.
        const auto result = PostForm("/admin/signin", "token=" + adminToken);
        EXPECT_TRUE(result && result->status == 303);
        const std::string setCookie = result ? result->get_header_value("Set-Cookie") : "";
        // The attributes start at the first semicolon. Without one, find gives npos and substr
        // returns the whole text, which is empty if the request failed.
        return setCookie.substr(0, setCookie.find(';'));
    }
    // Finds the first csrf field whose value is a non-empty run of lower-case hex digits closed by
    // a quote, and returns an empty string if there is none.
    static std::string FormTokenOf(const std::string& html) {
        constexpr std::string_view field = R"(name="csrf" value=")";
        for (auto at = html.find(field); at != std::string::npos; at = html.find(field, at + 1)) {
            const auto from = at + field.size();
            const auto to = html.find_first_not_of("0123456789abcdef", from);
            // A value "ab12" is returned as ab12; an empty one (to equals from) or "xyz" is passed
            // over and the search goes on one character further.
            if (to != from && to != std::string::npos && html[to] == '"') return html.substr(from, to - from);
        }
        return "";
    }

    // Leaves the player with exactly one message, so later checks read a history of size 1 as
    // "nothing was added".
    Player PlayerWithFeedback(const std::string& name, const std::string& text) {
        Player player = Register(name);
        FeedbackPayload message{"1", std::to_string(player.id), name, text, "", "LINUX", "1"};
        EXPECT_EQ(Post("/feedback", wire::ToJson(message), Bearer(player.secret))->status, 200);
        return player;
    }
    // Reads through the player's own endpoint with the player's secret, so it shows what reaches
    // the chat and not what the admin page claims.
    std::vector<FeedbackPayload> History(const Player& player) {
        FeedbackHeader history;
        EXPECT_TRUE(wire::FromJson(Get("/feedbackhistory/1/" + std::to_string(player.id), Bearer(player.secret))->body, history));
        return history.payload;
    }
    bool Logged(const std::string& part) {
        for (const auto& line : logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string Reply(std::int64_t id) { return "/admin/thread/" + std::to_string(id) + "/reply"; }
};
BRINDLE_ON_BOTH_BACKENDS(AdminPageTest);

TEST_P(AdminPageTest, TheTokenIsTheOptionOrTheEnvironmentAndThereIsNoneBuiltIn) {
    const Player ann = PlayerWithFeedback("Ann", "A message for nobody");
    ::unsetenv(AdminToken::variable);
    // Two ways to have no token: an option set to the empty string, and no option while the
    // environment variable is unset.
    for (const std::optional<std::string>& token : {std::optional<std::string>(""), std::optional<std::string>()}) {
        auto options = Options();
        options.adminToken = token;
        Restart(std::move(options));
        for (const std::string& path : std::vector<std::string>{"/admin", "/admin/players", "/admin/thread/1", "/admin/style.css"}) {
            // An empty Bearer value would equal an empty configured token in a plain comparison,
            // so it must be refused too; the empty sign-in form below tests the same.
            const auto page = Get(path, Bearer(""));
            ASSERT_TRUE(page);
            EXPECT_EQ(page->status, 401) << path;
            EXPECT_EQ(page->body.find("name=\"token\""), std::string::npos) << "no sign-in form when none could work";
        }
        EXPECT_EQ(PostForm("/admin/signin", "token=")->status, 401);
        EXPECT_EQ(PostForm(Reply(ann.id), "text=hello")->status, 401);
    }
    // The one message is Ann's own: the refused reply was not stored in either round.
    EXPECT_EQ(History(ann).size(), 1u);

    ::setenv(AdminToken::variable, " from-the-environment-admin-token-77\n", 1);
    auto options = Options();
    // The variable must be set before this restart. It is unset right after, and the token still
    // works, so the service keeps what it read at its start. Its space and line break are trimmed,
    // as the request below sends the bare token.
    Restart(std::move(options));
    ::unsetenv(AdminToken::variable);
    EXPECT_EQ(Get("/admin", Bearer("from-the-environment-admin-token-77"))->status, 200);
    EXPECT_EQ(Get("/admin", Bearer(adminToken))->status, 401);
}

TEST_P(AdminPageTest, WithoutTheTokenEveryPageAnswersTheSignInFormAndWrongTokensAreLoggedWithoutThem) {
    const Player ann = PlayerWithFeedback("Ann", "Where are my chips?");
    const std::string wrong = "wrong-token-7f3a";
    for (const std::string& path : std::vector<std::string>{"/admin", "/admin/", "/admin/players?q=Ann", "/admin/thread/" + std::to_string(ann.id)}) {
        // No credentials, a wrong token, a player's secret, which is valid elsewhere but not here,
        // and a cookie of the right name with made-up content.
        for (const auto& headers : {httplib::Headers{}, Bearer(wrong), Bearer(ann.secret), WithCookie("brindle_admin=1.2.3")}) {
            const auto page = Get(path, headers);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->status, 401) << path;
            EXPECT_NE(page->body.find("<form class=\"signin\" method=\"post\" action=\"/admin/signin\">"), std::string::npos) << path;
            EXPECT_EQ(page->body.find("Where are my chips?"), std::string::npos);
        }
        // The right token also clears the count of wrong ones. Without it the wrong tokens sent
        // for the four paths would add up past five and the answers would turn from 401 to 429.
        const auto page = Get(path, Bearer(adminToken));
        EXPECT_EQ(page->status, 200) << path;
        EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
        EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
    }
    EXPECT_EQ(PostForm(Reply(ann.id), "text=Unsigned%20answer", Bearer(wrong))->status, 401);
    EXPECT_EQ(PostForm("/admin/signin", "token=" + wrong)->status, 401);
    EXPECT_EQ(History(ann).size(), 1u);

    EXPECT_TRUE(Logged("wrong admin token from 127.0.0.1 (Authorization header)"));
    EXPECT_TRUE(Logged("wrong admin token from 127.0.0.1 (sign-in form)"));
    // No log line may hold the wrong token either, since a mistyped one can be close to the right
    // one.
    for (const auto& line : logLines()) {
        EXPECT_EQ(line.find(wrong), std::string::npos) << line;
        EXPECT_EQ(line.find(ann.secret), std::string::npos) << line;
        EXPECT_EQ(line.find(adminToken), std::string::npos) << line;
    }
}

TEST_P(AdminPageTest, SigningInSetsAStrictHttpOnlyCookieThatExpires) {
    // The next value decodes to /admin/players?q=Ann: %2F is a slash, %3F the question mark and
    // %3D the equals sign.
    auto result = PostForm("/admin/signin", "token=" + adminToken + "&next=%2Fadmin%2Fplayers%3Fq%3DAnn");
    ASSERT_EQ(result->status, 303);
    EXPECT_EQ(result->get_header_value("Location"), "/admin/players?q=Ann");
    const std::string setCookie = result->get_header_value("Set-Cookie");
    // 28800 seconds are eight hours.
    for (const char* attribute : {"; Path=/admin", "; HttpOnly", "; SameSite=Strict", "; Max-Age=28800"})
        EXPECT_NE(setCookie.find(attribute), std::string::npos) << attribute << " in " << setCookie;
    const std::string cookie = setCookie.substr(0, setCookie.find(';'));
    // Another cookie comes first, so the session cookie has to be found by name and not by its
    // place in the header.
    EXPECT_EQ(Get("/admin", WithCookie("theme=dark; " + cookie))->status, 200);

    // Only pages of the admin site are gone on to.
    for (const std::string& next : std::vector<std::string>{"//elsewhere.example/", "https://elsewhere.example/admin", "/adminx", "/admin/%0d%0aX:1"}) {
        // The first value names another host without a scheme, /adminx shares the prefix but not
        // the folder, and %0d%0a decodes to a line break that could start a header of its own.
        // Each falls back to /admin.
        result = PostForm("/admin/signin", "token=" + adminToken + "&next=" + next);
        EXPECT_EQ(result->get_header_value("Location"), "/admin") << next;
    }

    // A changed signature, an expired session and a new token all end in the sign-in form.
    std::string forged = cookie;
    // Swaps the last character for one that is sure to differ: a 0 becomes 1, and anything else
    // becomes 0.
    forged.back() = forged.back() == '0' ? '1' : '0';
    EXPECT_EQ(Get("/admin", WithCookie(forged))->status, 401);
    // The limit is exclusive: one second before sessionSeconds the cookie still works, and at
    // exactly sessionSeconds it has ended.
    SetTime(wednesday + AdminAccess::sessionSeconds - 1);
    EXPECT_EQ(Get("/admin", WithCookie(cookie))->status, 200);
    SetTime(wednesday + AdminAccess::sessionSeconds);
    result = Get("/admin", WithCookie(cookie));
    EXPECT_EQ(result->status, 401);
    EXPECT_NE(result->body.find("Your session has ended"), std::string::npos);
    // Back to the time of sign-in, so that the cookie is young again and the 401 below can come
    // only from the changed admin token.
    SetTime(wednesday);
    auto options = Options();
    options.adminToken = "a-new-admin-token-after-a-leak-2f9c";
    Restart(std::move(options));
    EXPECT_EQ(Get("/admin", WithCookie(cookie))->status, 401);
}

TEST_P(AdminPageTest, AFormOfASessionMustCarryThatSessionsToken) {
    const Player ann = PlayerWithFeedback("Ann", "Is anyone reading this?");
    // Two sessions of the same administrator, to show that the form token belongs to the session
    // and not to the admin token.
    const std::string mine = SignIn();
    const std::string theirs = SignIn();
    // Read from a thread page but used below for signing out as well: one form token serves the
    // session's different forms.
    const std::string myToken = FormTokenOf(Get("/admin/thread/" + std::to_string(ann.id), WithCookie(mine))->body);
    const std::string theirToken = FormTokenOf(Get("/admin", WithCookie(theirs))->body);
    ASSERT_EQ(myToken.size(), 64u);
    ASSERT_NE(myToken, theirToken);

    // No token, an empty one, the other session's, and the session's own with its first character
    // missing, 63 of 64 digits.
    for (const std::string& body : std::vector<std::string>{"text=forged", "csrf=&text=forged", "csrf=" + theirToken + "&text=forged", "text=forged&csrf=" + myToken.substr(1)}) {
        const auto result = PostForm(Reply(ann.id), body, WithCookie(mine));
        EXPECT_EQ(result->status, 403) << body;
    }
    // Signing out changes state too, so it needs the form token like a reply does.
    EXPECT_EQ(PostForm("/admin/signout", "", WithCookie(mine))->status, 403);
    EXPECT_EQ(History(ann).size(), 1u);
    EXPECT_TRUE(Logged("without its session's form token"));

    EXPECT_EQ(PostForm(Reply(ann.id), "csrf=" + myToken + "&text=From+the+browser", WithCookie(mine))->status, 303);
    EXPECT_EQ(PostForm(Reply(ann.id), "text=From+a+script", Bearer(adminToken))->status, 303); // a header no other site can send
    const auto history = History(ann);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[1].message, "From the browser");
    EXPECT_EQ(history[2].message, "From a script");

    const auto signedOut = PostForm("/admin/signout", "csrf=" + myToken, WithCookie(mine));
    EXPECT_EQ(signedOut->status, 303);
    // A browser drops a cookie when it gets the same name and path with Max-Age=0; with another
    // path the old cookie would stay.
    EXPECT_NE(signedOut->get_header_value("Set-Cookie").find("brindle_admin=; Path=/admin; Max-Age=0"), std::string::npos);
}

TEST_P(AdminPageTest, AnAnswerIsStoredAsAnAdministratorsAndReachesThePlayersChat) {
    const Player ann = PlayerWithFeedback("Ann", "The wheel never pays me");
    // Ben is the control: an answer to Ann must leave his history at one message.
    const Player ben = PlayerWithFeedback("Ben", "Nice game, thanks a lot");
    const std::string reply = Reply(ann.id);
    EXPECT_NE(Get("/admin", Bearer(adminToken))->body.find("waiting"), std::string::npos);

    // Refused answers keep the draft on the page and store nothing.
    const std::string tooLong(201, 'x');
    // The second body decodes to a space, a line break and a space, so blank text counts as empty;
    // the third has no text field at all.
    for (const std::string& body : std::vector<std::string>{"text=", "text=+%0D%0A+", "", "text=" + tooLong}) {
        const auto result = PostForm(reply, body, Bearer(adminToken));
        EXPECT_EQ(result->status, 400) << body;
        EXPECT_NE(result->body.find("An answer has 1 to 200 characters."), std::string::npos);
        if (body == "text=" + tooLong) {
            EXPECT_NE(result->body.find(">" + tooLong + "</textarea>"), std::string::npos);
        }
    }
    // Neither id belongs to a player, so the answer is 404 although the text itself would be
    // accepted.
    EXPECT_EQ(PostForm("/admin/thread/999999/reply", "text=Hello", Bearer(adminToken))->status, 404);
    EXPECT_EQ(PostForm("/admin/thread/0/reply", "text=Hello", Bearer(adminToken))->status, 404);
    EXPECT_EQ(History(ann).size(), 1u);

    std::string twoHundredAccents;
    // Each accented letter takes two bytes in UTF-8, so this text has 200 characters in 400 bytes.
    // It is accepted, which shows that the limit counts characters and not bytes.
    for (int i = 0; i < 200; ++i) twoHundredAccents += "\xC3\xA9";
    const auto accepted = PostForm(reply, "text=" + Url(twoHundredAccents), Bearer(adminToken));
    EXPECT_EQ(accepted->status, 303);
    EXPECT_EQ(accepted->get_header_value("Location"), "/admin/thread/" + std::to_string(ann.id));
    ASSERT_EQ(PostForm(reply, "text=Line+one%0D%0ALine+two", Bearer(adminToken))->status, 303);

    const auto history = History(ann);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[1].message, twoHundredAccents);
    // The form's carriage return and line feed are stored as a single line feed.
    EXPECT_EQ(history[2].message, "Line one\nLine two");
    EXPECT_EQ(history[2].messagetype, "2");
    EXPECT_EQ(History(ben).size(), 1u);

    const auto thread = Get("/admin/thread/" + std::to_string(ann.id), Bearer(adminToken))->body;
    EXPECT_NE(thread.find("The wheel never pays me"), std::string::npos);
    EXPECT_NE(thread.find("<li class=\"admin\"><span class=\"who\">Admin</span>"), std::string::npos);
    const auto threads = Get("/admin", Bearer(adminToken))->body;
    EXPECT_NE(threads.find("Admin: Line one\nLine two"), std::string::npos);
}

TEST_P(AdminPageTest, ThreadsAreListedByTheirNewestMessage) {
    const Player ann = PlayerWithFeedback("Ann", "First of all threads");
    const Player ben = PlayerWithFeedback("Ben", "Second thread so far");
    const Player cal = PlayerWithFeedback("Cal", "Third thread is here");
    Register("Dee"); // no feedback: no thread
    // Ann's thread is the oldest, and this answer lifts it to the top, so the expected order is
    // Ann, Cal, Ben.
    ASSERT_EQ(PostForm(Reply(ann.id), "text=Answered+last", Bearer(adminToken))->status, 303);

    const std::string page = Get("/admin", Bearer(adminToken))->body;
    std::vector<std::size_t> at;
    // The closing quote is part of the search, so the link of player 1 is not found inside that of
    // player 10.
    for (const Player* player : {&ann, &cal, &ben}) at.push_back(page.find("href=\"/admin/thread/" + std::to_string(player->id) + "\""));
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
    // find gives npos, the largest size_t, for a missing link. The comparisons above catch that
    // for the first two, but a missing last link would pass as "later", so it needs its own check.
    EXPECT_NE(at[2], std::string::npos);
    EXPECT_EQ(page.find("Dee"), std::string::npos);
    EXPECT_NE(page.find("Admin: Answered last"), std::string::npos);
    EXPECT_EQ(page.find("First of all threads"), std::string::npos) << "only the newest message of a thread";
}

TEST_P(AdminPageTest, PlayersAreFoundByPartOfTheNameOrByServerId) {
    const Player marigold = Register("Marigold");
    const Player rosemary = Register("Rosemary");
    const Player odd = Register("Mari_50%");
    ASSERT_EQ(UpdateSession(rosemary, Session("Rosemary", 7250)), 200);
    // Returns the ids found on the page, joined by commas in the order of registration. It tells
    // who is listed, not in what order the page lists them.
    const auto Found = [&](const std::string& query) {
        const std::string page = Get("/admin/players?q=" + Url(query), Bearer(adminToken))->body;
        std::string found;
        for (const Player* player : {&marigold, &rosemary, &odd})
            if (page.find("href=\"/admin/thread/" + std::to_string(player->id) + "\"") != std::string::npos)
                found += found.empty() ? std::to_string(player->id) : "," + std::to_string(player->id);
        return found;
    };
    const auto ids = [](std::initializer_list<const Player*> players) {
        std::string text;
        for (const Player* player : players) text += (text.empty() ? "" : ",") + std::to_string(player->id);
        return text;
    };
    EXPECT_EQ(Found(""), ids({&marigold, &rosemary, &odd}));
    // Upper case finds both names that contain "mari" in any case; Rosemary has "mary" and stays
    // out.
    EXPECT_EQ(Found("MARI"), ids({&marigold, &odd}));
    EXPECT_EQ(Found("rig"), ids({&marigold}));
    // The percent sign and the underscore are wildcards in SQL's LIKE. Passed on unescaped, either
    // would match all three names instead of the one that contains it.
    EXPECT_EQ(Found("%"), ids({&odd}));
    EXPECT_EQ(Found("_"), ids({&odd}));
    EXPECT_EQ(Found(std::to_string(rosemary.id)), ids({&rosemary}));
    EXPECT_EQ(Found("nobody"), "");

    const std::string page = Get("/admin/players?q=Rosemary", Bearer(adminToken))->body;
    // The cells are matched as one string, so their order and formatting count as well as their
    // values.
    EXPECT_NE(page.find("<td class=\"num\">2</td><td class=\"num\">7250</td><td class=\"hide-narrow\">2024-03-06 12:00 UTC</td>"),
              std::string::npos)
        << page;
}

TEST_P(AdminPageTest, EveryStoredTextIsEscapedOnThePage) {
    const std::string name = "<i>Ann</i>\"'";
    // The message ends in a ready-made entity, which must be escaped again to &amp;amp; or the
    // page would show a bare ampersand instead of what was written.
    const std::string message = "<script>alert(\"x\")</script>&amp;";
    // The player registers under a plain name; the markup comes in through the session update
    // below.
    const Player ann = Register("Ann");
    ASSERT_EQ(UpdateSession(ann, Session(name, 10)), 200);
    FeedbackPayload feedback{"1", std::to_string(ann.id), name, message, "", "LINUX", "1"};
    ASSERT_EQ(Post("/feedback", wire::ToJson(feedback), Bearer(ann.secret))->status, 200);
    const std::string escapedName = "&lt;i&gt;Ann&lt;/i&gt;&quot;&#39;";
    const std::string escapedMessage = "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;amp;";
    const auto threads = Get("/admin", Bearer(adminToken))->body;
    const auto thread = Get("/admin/thread/" + std::to_string(ann.id), Bearer(adminToken))->body;
    const auto players = Get("/admin/players?q=" + Url("<i>"), Bearer(adminToken))->body;
    // The query is echoed in the search field. Unescaped, its quote and angle bracket would close
    // the value and the tag, and the rest would become markup.
    const auto noMatch = Get("/admin/players?q=" + Url("\"><b>"), Bearer(adminToken))->body;
    EXPECT_NE(players.find(escapedName), std::string::npos);
    EXPECT_NE(players.find("value=\"&lt;i&gt;\""), std::string::npos);
    for (const std::string* page : {&threads, &thread}) {
        EXPECT_NE(page->find(escapedName), std::string::npos);
        EXPECT_NE(page->find(escapedMessage), std::string::npos);
    }
    EXPECT_NE(noMatch.find("value=\"&quot;&gt;&lt;b&gt;\""), std::string::npos);
    for (const std::string* page : {&threads, &thread, &players, &noMatch}) {
        EXPECT_EQ(page->find("<script"), std::string::npos);
        EXPECT_EQ(page->find("<i>"), std::string::npos);
        EXPECT_EQ(page->find("<b>"), std::string::npos);
    }
    // The length 3 is needed because the literal would otherwise end at its null byte. That byte
    // becomes U+FFFD, EF BF BD in UTF-8. The expected literal is split because b is a hex digit
    // and would be read as part of the \xBD escape.
    EXPECT_EQ(HtmlText::Escape(std::string("a\0b", 3)), "a\xEF\xBF\xBD" "b");
}

TEST_P(AdminPageTest, SigningOutEndsTheSessionOnEveryServerSharingTheDatabase) {
    const Player ann = PlayerWithFeedback("Ann", "Hello?");
    const std::string cookie = SignIn();
    const std::string formToken = FormTokenOf(Get("/admin", WithCookie(cookie))->body);
    auto options = Options();
    options.adminToken = adminToken;
    BrindleService other(std::move(options));
    other.Start();
    httplib::Client otherClient("127.0.0.1", other.port());
    // The second service accepts a cookie it did not issue, so the sign-out below has something to
    // end there.
    ASSERT_EQ(otherClient.Get("/admin", WithCookie(cookie))->status, 200);

    ASSERT_EQ(PostForm("/admin/signout", "csrf=" + formToken, WithCookie(cookie))->status, 303);
    EXPECT_EQ(Get("/admin", WithCookie(cookie))->status, 401);
    EXPECT_EQ(otherClient.Get("/admin", WithCookie(cookie))->status, 401);
    // The form token was genuine for this session, but the answer is 401 and not 403: the session
    // is gone, and the form token cannot stand in for it.
    EXPECT_EQ(otherClient.Post(Reply(ann.id), WithCookie(cookie), "csrf=" + formToken + "&text=After+sign-out",
                               "application/x-www-form-urlencoded")->status,
              401);
    EXPECT_EQ(History(ann).size(), 1u);
    EXPECT_EQ(Get("/admin", WithCookie(SignIn()))->status, 200) << "a new session is not affected";
}

TEST_P(AdminPageTest, AfterFiveWrongTokensTheAddressWaitsEvenWithTheRightOne) {
    // Three wrong tokens through the form and two through the header make five only if both ways
    // share one count for the address.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PostForm("/admin/signin", "token=guess" + std::to_string(i))->status, 401);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Get("/admin", Bearer("guess" + std::to_string(i)))->status, 401);
    // Both requests carry the right token and are still refused, so guessing on during the pause
    // reveals nothing.
    for (const auto& paused : {PostForm("/admin/signin", "token=" + adminToken), Get("/admin", Bearer(adminToken))}) {
        EXPECT_EQ(paused->status, 429);
        EXPECT_EQ(paused->get_header_value("Retry-After"), "30");
        EXPECT_NE(paused->body.find("Too many wrong tokens"), std::string::npos);
    }
    // Exactly the seconds that Retry-After named, so the pause is over at that moment and not one
    // second later.
    SetTime(wednesday + 30);
    EXPECT_EQ(Get("/admin", Bearer(adminToken))->status, 200);
    // Without the clearing this would be the sixth wrong token.
    EXPECT_EQ(Get("/admin", Bearer("guess"))->status, 401) << "the right token cleared the count";
}

TEST_P(AdminPageTest, TheListsArePagedSoNewThreadsNeverPushAnOldOneOff) {
    const Player real = PlayerWithFeedback("Real", "A real question");
    // The 200 newer threads fill the first page and push the oldest to the second, which is also
    // the last and so has no Older link.
    for (int i = 0; i < 200; ++i) PlayerWithFeedback("Junk" + std::to_string(i), "junk");
    const std::string link = "href=\"/admin/thread/" + std::to_string(real.id) + "\"";
    const std::string first = Get("/admin", Bearer(adminToken))->body;
    EXPECT_EQ(first.find(link), std::string::npos);
    EXPECT_NE(first.find("href=\"/admin?page=2\">Older</a>"), std::string::npos);
    const std::string second = Get("/admin?page=2", Bearer(adminToken))->body;
    EXPECT_NE(second.find(link), std::string::npos);
    EXPECT_NE(second.find("href=\"/admin?page=1\">Newer</a>"), std::string::npos);
    EXPECT_EQ(second.find("Older</a>"), std::string::npos);

    // 201 players, 100 to a page: the first one made is alone on the third.
    EXPECT_EQ(Get("/admin/players?q=&page=2", Bearer(adminToken))->body.find(link), std::string::npos);
    const std::string third = Get("/admin/players?q=&page=3", Bearer(adminToken))->body;
    EXPECT_NE(third.find(link), std::string::npos);
    // Zero, a negative number, a word and a number too large for 64 bits each get a page and not
    // an error.
    for (const char* page : {"0", "-1", "x", "99999999999999999999"}) EXPECT_EQ(Get(std::string("/admin?page=") + page, Bearer(adminToken))->status, 200) << page;
}

TEST_P(AdminPageTest, ThePlayersDevicesAreListedAndOneIsRevoked) {
    const Player carol = LinkedPlayer("Carol");
    // Restores the account by its social login. Each call yields another secret for the same
    // player, which the page lists as a further device.
    const auto restore = [&] {
        return Json(Get("/userfblogin/1/" + carol.socialId, {{"X-Social-Token", carol.socialToken}}))["payload"]["secret"].get<std::string>();
    };
    const std::string tablet = restore();
    const std::string phone = restore();
    const std::string path = "/admin/players/" + std::to_string(carol.id) + "/devices";
    const std::string page = Get(path, Bearer(adminToken))->body;
    // The space after the number keeps "#1 " from matching "#10".
    for (const char* device : {"#1 ", "#2 ", "#3 "}) EXPECT_NE(page.find(device), std::string::npos) << device;
    EXPECT_NE(page.find("2024-03-06 12:00 UTC"), std::string::npos);
    EXPECT_NE(Get("/admin/players", Bearer(adminToken))->body.find("href=\"" + path + "\""), std::string::npos);

    const std::string cookie = SignIn();
    // The form names a device by the hash of its secret, so the secret itself need not be sent.
    const std::string tabletId = Secrets::Hash(tablet);
    EXPECT_EQ(PostForm(path + "/revoke", "device=" + tabletId, WithCookie(cookie))->status, 403) << "a session's form needs its token";
    const auto revoked = PostForm(path + "/revoke", "device=" + tabletId, Bearer(adminToken));
    EXPECT_EQ(revoked->status, 303);
    EXPECT_EQ(revoked->get_header_value("Location"), path);
    const auto session = Session("Carol", 10, carol.socialId);
    // The same player id with the tablet's secret: only that one is refused, while the phone's and
    // the first secret go on working.
    EXPECT_EQ(UpdateSession({carol.id, tablet, "", ""}, session), 401);
    EXPECT_EQ(UpdateSession({carol.id, phone, "", ""}, session), 200);
    EXPECT_EQ(UpdateSession(carol, session), 200);
    EXPECT_EQ(Get(path, Bearer(adminToken))->body.find("#2 "), std::string::npos);
    EXPECT_EQ(Get("/admin/players/999999/devices", Bearer(adminToken))->status, 404);
}

TEST(AdminFormBody, DecodesFieldsAndCookies) {
    // Of two text fields the first counts, a name without an equals sign gets an empty value,
    // broken escapes such as %zz and %4 stay as written, and names are decoded too: %74oken is
    // token.
    const auto fields = FormBody::Parse("text=Hello+there%21&csrf=ab&text=second&empty=&bare&bad=%zz%4&%74oken=%E2%82%AC");
    EXPECT_EQ(fields.at("text"), "Hello there!");
    EXPECT_EQ(fields.at("csrf"), "ab");
    EXPECT_EQ(fields.at("empty"), "");
    EXPECT_EQ(fields.at("bare"), "");
    EXPECT_EQ(fields.at("bad"), "%zz%4");
    EXPECT_EQ(fields.at("token"), "\xE2\x82\xAC");
    EXPECT_TRUE(FormBody::Parse("").empty());

    // The space after a semicolon is optional, and the dots belong to the value.
    EXPECT_EQ(FormBody::Cookie("a=1; brindle_admin=x.y.z;b=2", "brindle_admin"), "x.y.z");
    // The name has to match whole: neither a longer beginning nor a longer end will do.
    EXPECT_EQ(FormBody::Cookie("xbrindle_admin=1; brindle_adminx=2", "brindle_admin"), "");
    EXPECT_EQ(FormBody::Cookie("", "brindle_admin"), "");
}

TEST(AdminTokenFile, HoldsOneTrimmedLine) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("brindle-admin-token-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto Write = [&](const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on file before
        // the path is returned.
        std::ofstream(folder / name) << text;
        return folder / name;
    };
    EXPECT_EQ(AdminToken::FromFile(Write("ok", "  s3cret-token\n")), "s3cret-token");
    // A blank file, one with two lines and a missing one each have to throw.
    for (const auto& file : {Write("empty", " \n\n"), Write("lines", "first-secret\nsecond-secret\n"), folder / "missing"}) {
        try {
            AdminToken::FromFile(file);
            ADD_FAILURE() << file;
        } catch (const std::runtime_error& error) {
            // Both lines of the two-line file contain "secret" and no file name does, so finding
            // the word would mean that content was quoted.
            EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << "the message never quotes the file";
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace server::testing
