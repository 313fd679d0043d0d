// The database going away for a while: requests answer 503 and change nothing, and the
// service answers again by itself once the database is back, without a restart.
#include "ServiceFixture.h"
#include "TcpProxy.h"

#include <string>
#include <string_view>

namespace server::testing {
namespace {

// Runs the service against PostgreSQL through a TCP proxy, so the link to the database can be cut
// and restored while the service itself keeps running. SetUp lets the base fixture prepare the
// database address, swaps its port for the proxy's and restarts the service on the result. The
// test then sends requests before the cut, during it and after the restore, and reads the stored
// balance to see which updates took effect.
class DatabaseOutageTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so this one
        // must stop by itself before it uses databaseUrl.
        if (IsSkipped() || HasFatalFailure()) return;
        constexpr std::string_view host = "@127.0.0.1:";
        const auto at = databaseUrl.find(host);
        const auto from = at == std::string::npos ? at : at + host.size();
        const auto to = from == std::string::npos ? from : databaseUrl.find_first_not_of("0123456789", from);
        ASSERT_TRUE(to != std::string::npos && to != from && databaseUrl[to] == '/') << "expected a loopback address";
        proxy = std::make_unique<TcpProxy>(std::stoi(databaseUrl.substr(from, to - from)));
        // The digits alone are replaced, so the rest of the address still names the same database.
        // The restart is what makes the service connect by way of the proxy.
        databaseUrl.replace(from, to - from, std::to_string(proxy->port()));
        Restart(Options());
    }
    void TearDown() override {
        // The base goes first, so the proxy is still there while the fixture shuts down and cleans
        // up through the changed address.
        ServiceFixture::TearDown();
        proxy.reset();
    }
    std::unique_ptr<TcpProxy> proxy;
};
// The outage is of a database server; a SQLite file has none to lose.
INSTANTIATE_TEST_SUITE_P(Backends, DatabaseOutageTest, ::testing::Values(Backend::postgresql),
                         [](const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); });

TEST_P(DatabaseOutageTest, RequestsAnswer503WhileTheDatabaseIsGoneAndSucceedOnceItIsBack) {
    const Player ann = Register("Ann");
    ASSERT_EQ(UpdateSession(ann, Session("Ann", 100)), 200);

    proxy->Cut();
    EXPECT_EQ(UpdateSession(ann, Session("Ann", 200)), 503);
    EXPECT_EQ(Get("/userleaderboard/1/" + std::to_string(ann.id))->status, 503);
    const auto refused = Post("/usercreate", R"({"username":"Ben"})");
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(Json(refused)["success"], false);
    EXPECT_EQ(Get("/")->status, 200) << "the service itself stays up";
    EXPECT_EQ(Get("/healthz")->status, 503) << "but says it cannot serve";

    proxy->Restore();
    // This is the first request after the restore and has no retry, so it also shows that recovery
    // needs no warm-up call.
    EXPECT_EQ(Json(Get("/otherplayer/1/" + std::to_string(ann.id)))["payload"]["balance"], "100") << "the refused update changed nothing";
    EXPECT_EQ(UpdateSession(ann, Session("Ann", 300)), 200);
    EXPECT_EQ(Get("/healthz")->status, 200);
    EXPECT_EQ(Post("/usercreate", R"({"username":"Ben"})")->status, 200);
    EXPECT_EQ(Json(Get("/otherplayer/1/" + std::to_string(ann.id)))["payload"]["balance"], "300");
    bool logged = false;
    for (const auto& line : logLines()) logged = logged || line.find("storage: ") != std::string::npos;
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace server::testing
