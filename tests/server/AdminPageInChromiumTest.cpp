// The admin page in a real browser: headless Chromium, driven by tests/browser/admin-page.mjs,
// signs in, answers a thread and is refused without the token or with a forged form. Skipped
// only where Chromium cannot start; a missing Node or playwright-core fails (scripts/bootstrap
// installs both).
#include "support/Requirement.h"
#include "ServiceFixture.h"

#include "browser/BrowserScript.h"
#include "wire/FeedbackHeader.h"

namespace server::testing {
namespace {

using testbrowser::BrowserScript;

class AdminPageInChromium : public ServiceFixture {};
// One browser run is enough; the pages' storage is tested on both backends by AdminPageTest.
INSTANTIATE_TEST_SUITE_P(Backends, AdminPageInChromium, ::testing::Values(Backend::sqlite),
                         [](const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); });

TEST_P(AdminPageInChromium, SignInAnswerAThreadAndRefuseForgeries) {
    const std::string missing = BrowserScript::MissingTools();
    ASSERT_TRUE(missing.empty()) << missing;

    const std::string token = "browser-admin-token-5eb1-long-enough-0c3d";
    auto options = Options();
    options.adminToken = token;
    options.clock = {}; // the browser keeps the cookie by the real clock
    Restart(std::move(options));

    // A player whose name and message hold markup, and a thread of someone else.
    const Player marigold = Register("Marigold");
    const std::string name = "Marigold <i>x</i>";
    ASSERT_EQ(UpdateSession(marigold, Session(name, 5400)), 200);
    FeedbackPayload message{"1", std::to_string(marigold.id), name, "<b>bold</b><img src=x onerror=alert(1)>", "", "LINUX", "1"};
    ASSERT_EQ(Post("/feedback", wire::ToJson(message), Bearer(marigold.secret))->status, 200);
    const Player other = Register("Other");
    FeedbackPayload otherMessage{"1", std::to_string(other.id), "Other", "Another player's question", "", "LINUX", "1"};
    ASSERT_EQ(Post("/feedback", wire::ToJson(otherMessage), Bearer(other.secret))->status, 200);

    const std::string answer = "Thanks, Marigold: we are looking into it.";
    const std::string wrong = "wrong-browser-token-91c2";
    std::string base = service->baseUrl();
    base.pop_back();
    const auto run = BrowserScript::Run("admin-page.mjs",
                                        {{"BRINDLE_BASE", base},
                                         {"BRINDLE_ADMIN_TOKEN", token},
                                         {"BRINDLE_PLAYER", std::to_string(marigold.id)},
                                         {"BRINDLE_PLAYER_NAME", name},
                                         {"BRINDLE_ANSWER", answer},
                                         {"BRINDLE_WRONG_TOKEN", wrong},
                                         {"BRINDLE_SHOTS", BrowserScript::shots().string()}});
    const std::string& output = run.out;
    BRINDLE_REQUIRE(run.status != BrowserScript::skipped, output);
    ASSERT_EQ(run.status, 0) << output;

    // The answer reached the player's chat as an administrator's; the forgeries reached nothing.
    FeedbackHeader history;
    ASSERT_TRUE(wire::FromJson(Get("/feedbackhistory/1/" + std::to_string(marigold.id), Bearer(marigold.secret))->body, history));
    ASSERT_EQ(history.payload.size(), 2u) << output;
    EXPECT_EQ(history.payload[1].message, answer);
    EXPECT_EQ(history.payload[1].messagetype, "2");
    ASSERT_TRUE(wire::FromJson(Get("/feedbackhistory/1/" + std::to_string(other.id), Bearer(other.secret))->body, history));
    EXPECT_EQ(history.payload.size(), 1u);

    for (const auto& line : logLines()) EXPECT_EQ(line.find(wrong), std::string::npos) << line;
    for (const char* shot : {"admin-threads.png", "admin-thread.png", "admin-players.png"}) {
        const auto file = BrowserScript::shots() / shot;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 10'000u) << file;
    }
    std::cout << output;
}

} // namespace
} // namespace server::testing
