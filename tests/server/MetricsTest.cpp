// GET /metrics read by Prometheus' own text parser, who may read it, and the JSON log.
#include "ServiceFixture.h"
#include "server/admin/AdminAccess.h"
#include "server/ops/MetricsRoutes.h"
#include "server/service/ListeningPort.h"
#include "support/Requirement.h"
#include "support/ServerProcess.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace server::testing {
namespace {

using testsupport::ServerProcess;

// Debian's python3-prometheus-client, for Debian's own interpreter.
constexpr const char* python = "/usr/bin/python3";

// Runs the parser on `page`; prints "name{labels} value" a sample a line, or fails.
std::string ParsedByPrometheus(const std::filesystem::path& folder, const std::string& page) {
    // Both streams are temporaries, closed at the end of their statements, so the files are
    // complete before the parser opens them.
    std::ofstream(folder / "metrics.txt") << page;
    std::ofstream(folder / "parse.py")
        << "import sys\n"
           "from prometheus_client.parser import text_string_to_metric_families\n"
           "for family in text_string_to_metric_families(open(sys.argv[1]).read()):\n"
           "    for s in family.samples:\n"
           "        labels = ','.join(f'{k}={v}' for k, v in sorted(s.labels.items()))\n"
           "        print(f'{s.name}{{{labels}}} {s.value}')\n";
    // Errors go into the same output, so a parser's traceback appears in the message of the
    // failing check.
    const std::string command = std::string(python) + " " + (folder / "parse.py").string() + " " + (folder / "metrics.txt").string() + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        // Callers look for "\nstatus 0" to know that the parser accepted the page. pclose returns
        // a wait status, so an exit code of 1 reads as 256. If popen fails the text stays empty,
        // and the search for the status fails too.
        out += "\nstatus " + std::to_string(::pclose(pipe));
    }
    return out;
}

class MetricsTest : public ServiceFixture {};
INSTANTIATE_TEST_SUITE_P(Backends, MetricsTest, ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); });

TEST_P(MetricsTest, ThePageParsesAndCountsWhatWasAskedAndRefused) {
    BRINDLE_REQUIRE(std::filesystem::exists(python) && std::system((std::string(python) + " -c 'import prometheus_client' 2>/dev/null").c_str()) == 0,
                    "python3-prometheus-client is not installed (scripts/bootstrap installs it)");
    const Player ann = Register("Ann");
    // The requests from here on fix the counts expected below: one accepted and one refused update
    // make 2.0 for the duration count of /usersession/:id, and one call each gives 1.0 for
    // /healthz and for the unknown path.
    ASSERT_EQ(UpdateSession(ann, Session("Ann", 100)), 200);
    ASSERT_EQ(Patch("/usersession/" + std::to_string(ann.id), wire::ToJson(Session("Ann", 100)), Bearer("wrong"))->status, 401);
    ASSERT_EQ(Get("/healthz")->status, 200);
    ASSERT_EQ(Get("/no/such/path/" + std::string(100, 'x'))->status, 404);

    const auto page = Get("/metrics");
    ASSERT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
    const std::string parsed = ParsedByPrometheus(folder, page->body);
    ASSERT_NE(parsed.find("\nstatus 0"), std::string::npos) << parsed;
    // The script sorts labels by name and prints values as floats, hence le before route and 1.0
    // rather than 1. Samples listed without a value are only checked for being there.
    for (const char* sample : {
             "brindle_http_requests_total{method=PATCH,route=/usersession/:id,status=200} 1.0",
             "brindle_http_requests_total{method=PATCH,route=/usersession/:id,status=401} 1.0",
             "brindle_http_requests_total{method=GET,route=/healthz,status=200} 1.0",
             "brindle_http_requests_total{method=GET,route=other,status=404} 1.0",
             "brindle_http_request_duration_seconds_count{route=/usersession/:id} 2.0",
             "brindle_http_request_duration_seconds_bucket{le=+Inf,route=/healthz} 1.0",
             "brindle_http_answers_total{outcome=written}",
             "brindle_http_open_connections{} ",
             "brindle_database_errors_total{} 0.0",
             "brindle_database_pool_waits_total{}",
         })
        EXPECT_NE(parsed.find(sample), std::string::npos) << sample << "\n" << parsed;
    // The unknown path above held a hundred x's and has to be counted under route=other. With
    // paths as labels, callers could add new series without end.
    EXPECT_EQ(parsed.find("xxxxx"), std::string::npos) << "a caller's path is never a label";

    // Refusals by kind: more new accounts from one address than a minute allows.
    auto options = Options();
    // With one registration allowed, the first Guest uses it up and the second is refused, which
    // gives the single registration_rate refusal.
    options.registrationsPerMinute = 1;
    Restart(options);
    for (int i = 0; i < 2; ++i) Post("/usercreate", R"({"username":"Guest"})");
    EXPECT_NE(ParsedByPrometheus(folder, Get("/metrics")->body).find("brindle_refusals_total{kind=registration_rate} 1.0"),
              std::string::npos);
}

TEST(MetricsAccess, LoopbackCallersAndTheAdminTokenMayReadTheMetrics) {
    const AdminAccess access(std::string(40, 'k'));
    // An empty token stands for no admin access. The case "Bearer " checks that an empty
    // credential doesn't match it.
    const AdminAccess none("");
    const std::string bearer = "Bearer " + std::string(40, 'k');
    const struct {
        const char* address;
        std::string authorization;
        const AdminAccess& with;
        bool may;
    } cases[] = {
        {"127.0.0.1", "", access, true},       {"127.8.9.10", "", access, true},     {"::1", "", access, true},
        {"::ffff:127.0.0.1", "", access, true}, {"192.0.2.7", "", access, false},     {"192.0.2.7", bearer, access, true},
        {"192.0.2.7", "Bearer wrong", access, false}, {"fd00::9", bearer + "x", access, false},
        {"192.0.2.7", "Bearer ", none, false},  {"not an address", "", access, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetricsRoutes::MayRead(c.address, c.authorization, c.with), c.may) << c.address << " " << c.authorization;
}

TEST(JsonLog, EveryLineIsAnObjectWithTheRequestsFieldsAndNoSecret) {
    // The process id keeps test runs that overlap from sharing a database.
    const auto folder = std::filesystem::temp_directory_path() / ("brindle-json-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ServerProcess child({"--port", "0", "--db", "sqlite://" + (folder / "server.db").string(), "--log-format", "json"});
    // Port 0 lets the system choose, so the port has to be read from the log itself. The text read
    // so far is kept and joined to the rest below, because the startup lines are checked too.
    const std::string firstLines = child.ReadUntil([](std::string_view text) { return server::ListeningPort(text) != 0; }, 10);
    const int port = server::ListeningPort(firstLines);
    ASSERT_NE(port, 0) << firstLines;
    httplib::Client client("127.0.0.1", port);
    const auto created = client.Post("/usercreate", R"({"username":"Ann"})", "application/json");
    ASSERT_EQ(created->status, 200);
    // The secret travels in this answer's body and then in the PATCH's Authorization header, so
    // the search below covers both ways it could get into the log.
    const auto secret = nlohmann::json::parse(created->body)["payload"]["secret"].get<std::string>();
    // The database is new, so Ann's id is 1. The 400 puts a refused request into the log beside
    // the successful one.
    ASSERT_EQ(client.Patch("/usersession/1", {{"Authorization", "Bearer " + secret}}, R"({"balance":"5"})", "application/json")->status, 400);
    child.Signal(SIGTERM);
    const std::string all = firstLines + child.ReadUntil("\"stopped\"", 10);
    EXPECT_EQ(child.WaitFor(10), 0);
    std::filesystem::remove_all(folder);

    std::istringstream lines(all);
    std::string line;
    int requests = 0;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // With exceptions off, a line that is not JSON gives a discarded value, which is no
        // object, so the check below fails and shows the line.
        const auto object = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(object.is_object()) << line;
        EXPECT_TRUE(object.contains("time") && object.contains("level")) << line;
        EXPECT_EQ(line.find(secret), std::string::npos) << "a secret reached the log: " << line;
        // Lines without a route, such as those for start and stop, are not about a request. The
        // count must come to 2, for the POST and the PATCH.
        if (!object.contains("route")) continue;
        ++requests;
        for (const char* field : {"method", "status", "ms", "outcome"}) EXPECT_TRUE(object.contains(field)) << field << " in " << line;
    }
    EXPECT_EQ(requests, 2) << all;
    EXPECT_NE(all.find(R"("route":"/usersession/:id","status":400)"), std::string::npos) << all;
}

} // namespace
} // namespace server::testing
