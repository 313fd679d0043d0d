#pragma once
// httplib's view of one request read whole: it reads the request's bytes from memory and
// gathers the answer in memory (httplib writes head and body apart). The connection loop sends
// it, so no worker waits for a client that does not take its answer.
#include <httplib.h>

#include <string>
#include <string_view>

namespace server {

class RequestStream final : public httplib::Stream {
public:
    RequestStream(int fd, std::string_view request);

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd_; }

    std::string TakeAnswer() { return std::move(answer_); }

private:
    int fd_;
    std::string_view request_;
    std::size_t at_ = 0;
    std::string answer_;
};

} // namespace server
