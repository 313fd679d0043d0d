#pragma once
// httplib's view of one request read whole: it reads the request's bytes from memory and
// writes the answer to the connection's socket, gathered so that a small answer leaves in one
// send (httplib writes head and body apart), waiting at most the write time-out for a client
// that does not take it.
#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>

namespace server {

class RequestStream final : public httplib::Stream {
public:
    RequestStream(int fd, std::string_view request, std::chrono::milliseconds writeTimeout);

    bool is_readable() const override { return true; }
    bool is_writable() const override { return !failed_; }
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd_; }

    // Sends what is gathered; false when the client did not take it in time.
    bool Flush();
    bool failed() const { return failed_; }  // an answer could not be written whole

private:
    static constexpr std::size_t gatherBytes = 64 * 1024;

    int fd_;
    std::string_view request_;
    std::size_t at_ = 0;
    std::chrono::steady_clock::time_point writeDeadline_;
    std::string pending_;
    bool failed_ = false;
};

} // namespace server
