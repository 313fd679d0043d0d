#include "ServerChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace load {

ServerChild::ServerChild(std::string program, std::string database, int threads, int connections)
    : program_(std::move(program)), database_(std::move(database)), threads_(threads), connections_(connections) {}

ServerChild::~ServerChild() { Kill(); }

void ServerChild::Start() {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
        // The request log goes to the pipe only until the port is read, then nowhere.
        ::dup2(ends[1], 2);
        ::close(ends[0]);
        const std::string threads = std::to_string(threads_);
        // Room beside the load for the set-up's own client and connections still closing.
        const std::string perAddress = std::to_string(connections_ + 64);
        const std::string overall = std::to_string(std::max(1000, connections_ + 64));
        // Newcomers register at a share of every request: no minute's worth can reach this.
        const char* registrations = "100000000";
        // No daily limit on gifts: the soak sends far more than a player would.
        std::vector<const char*> argv{program_.c_str(), "--port", "0", "--db", database_.c_str(), "--threads", threads.c_str(),
                                      "--max-connections", overall.c_str(), "--max-connections-per-address", perAddress.c_str(),
                                      "--registrations-per-minute", registrations,
                                      "--gift-limit", "1000000", nullptr};
        ::execv(program_.c_str(), const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(ends[1]);
    std::string text;
    const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)/");
    std::smatch match;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::regex_search(text, match, listening) && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{ends[0], POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (!std::regex_search(text, match, listening)) throw std::runtime_error("brindle-server did not start: " + text);
    port_ = std::stoi(match[1].str());
    // Keep draining the log so the server never blocks on a full pipe.
    std::thread([fd = ends[0]] {
        char buffer[4096];
        while (::read(fd, buffer, sizeof buffer) > 0) {}
        ::close(fd);
    }).detach();
}

void ServerChild::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void ServerChild::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

long ServerChild::residentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return 0;
}

double ServerChild::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces; the fields after it are numbered from 3 (state).
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int number = 3; fields >> field && number <= 15; ++number) {
        if (number == 14) user = std::stoull(field);
        if (number == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace load
