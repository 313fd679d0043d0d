#pragma once
// The built brindle-server program as a child process: started with arguments, its output read
// as it comes, stopped or killed.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace testsupport {

class ServerProcess {
public:
    static const std::string program;

    explicit ServerProcess(const std::vector<std::string>& arguments);
    ~ServerProcess();                  // kills the child when it still runs
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Reads until `done` holds for what was read so far, the output ends or `seconds` pass;
    // returns what was read.
    std::string ReadUntil(const std::function<bool(std::string_view)>& done, int seconds);
    std::string ReadUntil(std::string_view needle, int seconds);
    std::string ReadAll(int seconds) { return ReadUntil([](std::string_view) { return false; }, seconds); }
    // Started with --port 0: the port from its "listening on" line, 0 when none came.
    int WaitForPort(int seconds = 20);
    // The exit status (128 + signal when killed), or -1 when it has not ended within `seconds`
    // (it is then killed).
    int WaitFor(int seconds);
    void Signal(int signal);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;                  // standard output and error together
    bool ended_ = false;
};

} // namespace testsupport
