/*
 * Runs a server program as a child process on a port the system picks, and reads its memory and
 * CPU use from /proc. The constructor checks the core list; Start forks, pins and executes the
 * program, then learns the port from what the child writes on stderr. pid_ is the state the
 * methods share: Kill and Stop set it back to -1, after which Start may be called again, and the
 * two readings need a live pid_. A restart can bring another port, so a caller asks port() again
 * after it.
 */
#include "ServerChild.h"

#include "server/service/ListeningPort.h"

#include <fcntl.h>
#include <sched.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace load {

namespace {

// A list as taskset takes it: "3", "4-6", "1,4-6".
cpu_set_t CpuList(const std::string& text) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(at, end - at);
        const std::size_t dash = piece.find('-');
        // The whole piece must be digits: "" and "4x" throw. from_chars does take a minus sign, so
        // "4--6" yields -6 here and is refused by the range check below.
        auto number = [&](const std::string& digits) {
            int value = -1;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (error != std::errc() || end != digits.data() + digits.size()) throw std::invalid_argument("bad core list " + text);
            return value;
        };
        // "4-6" has its dash at 1 and gives first 4 and last 6; "3" has none, so last is first.
        const int first = number(piece.substr(0, dash));
        const int last = dash == std::string::npos ? first : number(piece.substr(dash + 1));
        if (first < 0 || last < first || last >= CPU_SETSIZE) throw std::invalid_argument("bad core list " + text);
        for (int cpu = first; cpu <= last; ++cpu) CPU_SET(cpu, &set);
        at = end + 1;
    }
    if (CPU_COUNT(&set) == 0) throw std::invalid_argument("empty core list");
    return set;
}

} // namespace

ServerChild::ServerChild(std::string program, std::string database, int threads, int connections, std::string cpus)
    : program_(std::move(program)), database_(std::move(database)), threads_(threads), connections_(connections), cpus_(std::move(cpus)) {
    if (!cpus_.empty()) (void)CpuList(cpus_); // refused here, not in the child
}

ServerChild::~ServerChild() { Kill(); }

void ServerChild::Start() {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("pipe");
    const std::optional<cpu_set_t> cores = cpus_.empty() ? std::nullopt : std::optional(CpuList(cpus_));
    pid_ = ::fork();
    // The affinity is set before execv because it survives the call and passes to the threads the
    // server makes. _exit leaves without running this program's exit handlers: 126 means the
    // pinning failed, 127 that the program could not be executed.
    if (pid_ == 0) {
        if (cores && ::sched_setaffinity(0, sizeof *cores, &*cores) != 0) ::_exit(126);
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
    // The parent has closed its write end, so a child that dies makes read return 0 and ends the
    // wait at once. The 100 ms poll lets the deadline be checked while the child is silent.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server::ListeningPort(text) == 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{ends[0], POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    port_ = server::ListeningPort(text);
    // pid_ stays set here, so the destructor still kills and reaps the child.
    if (port_ == 0) throw std::runtime_error("brindle-server did not start: " + text);
    // Keep draining the log so the server never blocks on a full pipe.
    std::thread([fd = ends[0]] {
        char buffer[4096];
        while (::read(fd, buffer, sizeof buffer) > 0) {}
        ::close(fd);
    }).detach();
}

// waitpid returns once the process is gone, so a following Start does not meet the old server on
// the database. The guard matters: kill with 0 or -1 would signal a whole group of processes.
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

std::vector<int> ServerChild::CoresOf(const std::string& list) {
    const cpu_set_t set = CpuList(list);
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cores.push_back(cpu);
    return cores;
}

// With pid_ at -1 no such /proc entry opens and the answer is 0. stol skips the blanks before the
// number and stops at the unit.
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
    // A blank and then field 3 follow the parenthesis, hence the + 2. Fields 14 and 15 count clock
    // ticks: 250 and 50 at 100 ticks a second give 3.0 seconds.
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
