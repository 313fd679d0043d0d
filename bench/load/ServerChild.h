#pragma once
// brindle-server processes the load run starts, kills and restarts on one database. The load
// comes from one address, so the server's limits per address are raised above it.
#include <string>
#include <vector>
#include <sys/types.h>

namespace load {

class ServerChild {
public:
    // `connections`: the most the load opens to this server at once. `cpus`: the cores it may
    // run on, as taskset writes them ("4-6", "4,5,9"); empty for any.
    ServerChild(std::string program, std::string database, int threads, int connections, std::string cpus = {});
    ~ServerChild();
    ServerChild(const ServerChild&) = delete;
    ServerChild& operator=(const ServerChild&) = delete;

    // Starts the server on a free port and waits for it to listen; throws when it does not.
    void Start();
    void Kill();                       // SIGKILL, then reaped
    void Stop();                       // SIGTERM, then reaped
    int port() const { return port_; }
    long residentKiB() const;          // VmRSS of the process, 0 when unknown
    double cpuSeconds() const;         // user and system time of the process so far, 0 when unknown
    // The cores of a list as taskset writes them; throws std::invalid_argument when it does not read.
    static std::vector<int> CoresOf(const std::string& list);

private:
    std::string program_, database_;
    int threads_;
    int connections_;
    std::string cpus_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace load
