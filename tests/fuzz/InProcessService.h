/*
 * Runs the service's HTTP handling on strings. Building a Service opens a fresh database file,
 * applies the migrations, registers the routes on the socketless server and signs in one player,
 * whose credentials it keeps. A target passes its text through Fill, joins head and body with
 * RequestOf and gives the bytes to Handle, which returns the raw answer. Fill has to come before
 * RequestOf, which counts the body's length. What a request changes in the database stays for
 * later ones on the same Service.
 */
#pragma once
// The web service's own routes over a database of this process, answering requests handed to
// it as bytes, with an account of its own and its linked social account to reach past the
// access checks. Shared by the targets that fuzz the service's requests.
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchFolder.h"
#include "server/service/BrindleService.h"
#include "server/service/ServiceContext.h"
#include "server/social/SocialNetwork.h"
#include "server/storage/DatabaseUrl.h"
#include "server/storage/Migrations.h"

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace fuzz {

// httplib's request handling without a socket.
class InProcessServer : public httplib::Server {
public:
    // Each call is a connection of its own with one request: a new stream starts at byte 0, and
    // the true asks httplib to close afterwards.
    std::string Handle(const std::string& request) {
        Bytes stream(request);
        bool closed = false;
        process_request(stream, true, closed, [](httplib::Request&) {});
        return stream.written;
    }

private:
    struct Bytes : httplib::Stream {
        explicit Bytes(const std::string& in) : in(in) {}
        bool is_readable() const override { return true; }
        bool is_writable() const override { return true; }
        ssize_t read(char* ptr, std::size_t size) override {
            // at never passes in.size(), so the subtraction cannot wrap: with 10 bytes and at 8, a
            // read of 4 yields 2 and the next yields 0, the end of the input.
            const std::size_t n = std::min(size, in.size() - at);
            in.copy(ptr, n, at);
            at += n;
            return static_cast<ssize_t>(n);
        }
        ssize_t write(const char* ptr, std::size_t size) override {
            written.append(ptr, size);
            return static_cast<ssize_t>(size);
        }
        void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 40000; }
        void get_local_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 80; }
        socket_t socket() const override { return INVALID_SOCKET; }

        const std::string& in;
        std::size_t at = 0;
        std::string written;
    };
};

// Members are destroyed in reverse order, so the server goes before the context its routes were
// given, and the context before its database.
struct Service {
    std::filesystem::path file = ScratchFolder() / "service.db";
    std::unique_ptr<server::Database> database;
    std::unique_ptr<server::ServiceContext> context;
    InProcessServer http;
    std::string id, secret, socialId, token;

    explicit Service(std::string adminToken = {}) {
        // The path is the same for each Service in a process, so an earlier one's file is removed
        // first.
        std::filesystem::remove(file);
        database = server::DatabaseUrl::Open("sqlite://" + file.string());
        server::Migrations::Apply(*database);
        // The context's clock stands still, so its time is the same in each run.
        context = std::make_unique<server::ServiceContext>(
            *database, [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1767225600)); }, false,
            server::PasswordCost::Cheapest());
        server::ServiceOptions options;
        options.log = [](std::string_view) {};
        options.adminToken = std::move(adminToken); // "" keeps the admin page off
        server::BrindleService::Configure(http, *context, options);
        const auto issued = context->accounts.Create("Fuzzer", context->now());
        id = std::to_string(issued.account.id);
        secret = issued.secret;
        const auto login = server::SocialNetwork(*context).Login("fuzzer", "fuzzer-password", "127.0.0.1");
        FUZZ_CHECK(login);
        socialId = login->id;
        token = login->access_token;
    }

    // The search resumes after the inserted value, so a value holding its own placeholder could
    // not loop forever. With id 7, "$ID/$ID" becomes "7/7".
    std::string Fill(std::string text) const {
        for (const auto& [name, value] : {std::pair<std::string_view, const std::string&>{"$SOCIALID", socialId},
                                          {"$SECRET", secret}, {"$TOKEN", token}, {"$ID", id}})
            for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
                text.replace(at, name.size(), value);
        return text;
    }
};


// "METHOD PATH", header lines, an empty line and the body, as one HTTP/1.1 request with its
// length filled in.
inline std::string RequestOf(const std::string& head, const std::string& body) {
    std::string request;
    const std::size_t lineEnd = head.find('\n');
    request += head.substr(0, lineEnd) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (lineEnd != std::string::npos)
        for (std::string_view rest = std::string_view(head).substr(lineEnd + 1); !rest.empty();) {
            // An empty line inside head would end the headers early, so head must not hold one; a
            // single trailing break adds nothing.
            const std::size_t end = rest.find('\n');
            request += std::string(rest.substr(0, end)) + "\r\n";
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return request;
}

} // namespace fuzz
