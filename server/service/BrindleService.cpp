#include "server/service/BrindleService.h"

#include "server/admin/AdminRoutes.h"
#include "server/admin/AdminToken.h"
#include "server/api/AccountRoutes.h"
#include "server/api/FeedbackRoutes.h"
#include "server/api/GiftRoutes.h"
#include "server/api/LeaderboardRoutes.h"
#include "server/http/HttpError.h"
#include "server/http/HttpServer.h"
#include "server/http/JsonAnswer.h"
#include "server/http/RequestLog.h"
#include "server/ops/HealthRoutes.h"
#include "server/ops/MetricsRoutes.h"
#include "server/service/ServiceContext.h"
#include "server/social/SocialRoutes.h"
#include "server/storage/DatabaseUrl.h"
#include "server/storage/Migrations.h"
#include "server/storage/StorageError.h"
#include "server/support/LogWriter.h"
#include "server/tts/TtsRoutes.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace server {
namespace {

constexpr const char* statusLine = "brindle-server 0.1.0 ok\n";

std::function<void(std::string_view)> StandardErrorLog(LogFormat format) {
    // Written in batches by a thread of their own: a request costs no system call (LogWriter).
    auto writer = std::make_shared<LogWriter>(2);
    return [writer, prefix = format == LogFormat::json ? "" : "brindle-server: "](std::string_view line) {
        std::string text = prefix;
        text.append(line);
        writer->Write(text);
    };
}

// In JSON, the service's own messages become objects too; the request records already are.
std::function<void(std::string_view)> JsonLines(std::function<void(std::string_view)> out) {
    return [out = std::move(out)](std::string_view line) {
        if (line.starts_with("{\"time\":")) out(line);
        else out(RequestRecord::JsonMessage(line, std::chrono::system_clock::now()));
    };
}

HttpLimits LimitsOf(const ServiceOptions& options) {
    HttpLimits limits;
    limits.workers = std::max<std::size_t>(options.threads, 2);
    limits.maxConnections = options.maxConnections;
    limits.maxConnectionsPerAddress = options.maxConnectionsPerAddress;
    limits.requestTimeout = options.requestTimeout;
    limits.readTimeout = options.readTimeout;
    limits.idleTimeout = options.idleTimeout;
    limits.writeTimeout = options.writeTimeout;
    limits.maxBody = BrindleService::maxBodyBytes;
    return limits;
}

void HandleFailures(httplib::Server& http, const std::function<void(std::string_view)>& log, Metrics& metrics) {
    http.set_exception_handler([log, &metrics](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const HttpError& error) {
            SendError(response, error.status(), error.what());
        } catch (const StorageError& error) {
            metrics.CountDatabaseError();
            log(std::string("storage: ") + error.what());
            SendError(response, 503, "the service's storage is unavailable; try again later");
        } catch (const std::exception& error) {
            log(std::string("failure: ") + error.what());
            SendError(response, 500, "the service failed");
        } catch (...) {
            SendError(response, 500, "the service failed");
        }
    });
    // Refusals that httplib makes itself (no route, a body too large, an unreadable request)
    // get the same JSON shape as ours.
    http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        switch (response.status) {
        case 404: SendError(response, 404, "no such path"); break;
        case 413: SendError(response, 413, "the body is larger than 64 KiB"); break;
        case 400: SendError(response, 400, "the request does not read"); break;
        default: SendError(response, response.status, "refused"); break;
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
}

} // namespace

// Members are destroyed from the bottom up, so the server goes before the context its routes refer
// to, and the context before the database its stores were built on. Keep this order when adding
// members.
struct BrindleService::Running {
    std::unique_ptr<Database> database;
    std::unique_ptr<ServiceContext> context;
    std::unique_ptr<HttpServer> http;
    std::thread listener;
    int port = 0;
    std::string host;
};

BrindleService::BrindleService(ServiceOptions options) : options_(std::move(options)) {
    if (!options_.clock) options_.clock = [] { return std::chrono::system_clock::now(); };
    if (!options_.log) options_.log = StandardErrorLog(options_.logFormat);
    if (options_.logFormat == LogFormat::json) options_.log = JsonLines(std::move(options_.log));
    if (options_.databaseUrl.empty()) options_.databaseUrl = DatabaseUrl::DefaultUrl();
}

BrindleService::~BrindleService() { Stop(); }

void BrindleService::Configure(httplib::Server& http, ServiceContext& context, const ServiceOptions& options) {
    // Time-outs and connections are the HttpServer's; this is what httplib checks itself, and
    // what its Keep-Alive header announces (it caps no connection's requests).
    http.set_payload_max_length(maxBodyBytes);
    http.set_keep_alive_timeout(std::max<time_t>(1, std::chrono::ceil<std::chrono::seconds>(options.idleTimeout).count()));
    http.set_keep_alive_max_count(100000);
    // Answers go out as headers and body in two writes; without this each waits for the
    // client's delayed acknowledgement.
    http.set_tcp_nodelay(true);
    const bool json = options.logFormat == LogFormat::json;
    RequestLog::Attach(http, [log = options.log, json](const RequestRecord& record) {
        log(json ? record.Json(std::chrono::system_clock::now()) : record.Line());
    }, &context.metrics);
    HandleFailures(http, options.log, context.metrics);

    http.Get("/", [](const httplib::Request&, httplib::Response& response) { response.set_content(statusLine, "text/plain"); });
    HealthRoutes::Register(http, context);
    MetricsRoutes::Register(http, context, options.adminToken ? *options.adminToken : AdminToken::FromEnvironment());
    AccountRoutes::Register(http, context, options.registrationsPerMinute);
    LeaderboardRoutes::Register(http, context);
    GiftRoutes::Register(http, context);
    FeedbackRoutes::Register(http, context);
    SocialRoutes::Register(http, context);
    TtsRoutes::Register(http);
    AdminRoutes::Register(http, context, options.adminToken, options.log);
}

void BrindleService::Start() {
    if (running_) return;
    auto running = std::make_unique<Running>();
    try {
        // As many connections as requests answered at once, so that no request waits for one.
        running->database = DatabaseUrl::Open(options_.databaseUrl, std::max<std::size_t>(options_.threads, 2));
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(error.what());
    }
    Migrations::Apply(*running->database);
    // Warm before the first request: every connection open and the week's board read, so no
    // request in the first seconds waits on either.
    running->database->OpenAll();
    running->context = std::make_unique<ServiceContext>(*running->database, options_.clock, options_.explicitFriends,
                                                        options_.passwordCost, options_.passwordHashes, options_.boardLag);
    LeaderboardRoutes::Warm(*running->context);
    running->context->giftLimits = options_.giftLimits;

    running->http = std::make_unique<HttpServer>(LimitsOf(options_));
    HttpServer& http = *running->http;
    Configure(http, *running->context, options_);
    running->context->metrics.SetOpenConnections([&http] { return http.openConnections(); });
    running->context->metrics.SetPoolWaits([&database = *running->database] { return database.poolWaits(); });

    const std::string& host = options_.bindAddress;
    if (options_.port == 0) {
        running->port = http.bind_to_any_port(host);
    } else if (http.bind_to_port(host, options_.port)) {
        running->port = options_.port;
    }
    if (running->port <= 0)
        throw std::runtime_error("cannot listen on " + host + " port " + std::to_string(options_.port));
    http.WidenBacklog();
    running->host = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    running->listener = std::thread([&http] { http.listen_after_bind(); });
    for (int i = 0; i < 5000 && !http.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running_ = std::move(running);
    options_.log("listening on " + baseUrl() + " with " + running_->database->describe());
}

void BrindleService::Stop() {
    if (!running_) return;
    // stop() makes listen_after_bind return, which lets the join finish. The join must come before
    // reset(), because destroying a std::thread that is still joinable ends the process.
    running_->http->stop();
    if (running_->listener.joinable()) running_->listener.join();
    running_->http->Shutdown();
    running_.reset();
}

bool BrindleService::running() const { return running_ != nullptr; }

int BrindleService::port() const { return running_ ? running_->port : 0; }

std::string BrindleService::baseUrl() const {
    if (!running_) return {};
    return "http://" + running_->host + ":" + std::to_string(running_->port) + "/";
}

} // namespace server
