/*
 * Forks the server with its standard output and error on one pipe, which the parent polls for text
 * while it reaps the child separately. Each read consumes what it returns, so a later one sees
 * only newer output. WaitFor reaps the child and sets ended_, which keeps the destructor from
 * waiting on that pid again.
 */
#include "support/ServerProcess.h"

#include "server/service/ListeningPort.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

const std::string ServerProcess::program = std::string(BRINDLE_BINARY_DIR) + "/brindle-server";

ServerProcess::ServerProcess(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // The parent's write end had to be closed first: while it stayed open, reading would never
    // reach end of output.
    output_ = pipeEnds[0];
}

ServerProcess::~ServerProcess() {
    if (!ended_) WaitFor(0);
    ::close(output_);
}

std::string ServerProcess::ReadUntil(const std::function<bool(std::string_view)>& done, int seconds) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The whole text so far is tested, so a needle split across two reads is still found.
    while (std::chrono::steady_clock::now() < deadline && !done(text)) {
        pollfd wait{output_, POLLIN, 0};
        // Short waits let the deadline be checked even when the child prints nothing.
        if (::poll(&wait, 1, 100) <= 0) continue;
        char buffer[1024];
        const ssize_t got = ::read(output_, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::string ServerProcess::ReadUntil(std::string_view needle, int seconds) {
    return ReadUntil([needle](std::string_view text) { return text.find(needle) != std::string_view::npos; }, seconds);
}

int ServerProcess::WaitForPort(int seconds) {
    const std::string started = ReadUntil([](std::string_view text) { return server::ListeningPort(text) != 0; }, seconds);
    const int port = server::ListeningPort(started);
    if (port == 0) ADD_FAILURE() << "brindle-server did not start:\n" << started;
    return port;
}

int ServerProcess::WaitFor(int seconds) {
    // Polls every 10 ms: 2 seconds gives 201 checks. With 0 there is one check and no sleep, then
    // the kill, as the destructor needs.
    for (int i = 0; i <= seconds * 100; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (seconds > 0) ::usleep(10000);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ended_ = true;
    return -1;
}

void ServerProcess::Signal(int signal) { ::kill(pid_, signal); }

} // namespace testsupport
