#pragma once
// httplib's routing and answers over connection handling of our own. Every connection waits in
// one epoll set; a worker takes a connection when bytes arrive, reads what is there and answers
// only a whole request, else it puts the connection back and moves on. So an idle, silent or
// trickling client costs a socket, never a worker. A sweeper closes connections past their
// deadlines, and connections beyond the cap are refused with 503.
//
//     HttpServer http(limits);          // routes and handlers as on any httplib::Server
//     http.bind_to_port(...); http.WidenBacklog(); http.listen_after_bind();   // on a thread
//     http.stop(); /* join it */ http.Shutdown();
#include "server/http/HttpConnection.h"
#include "server/http/HttpLimits.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

class HttpServer final : public httplib::Server {
public:
    explicit HttpServer(HttpLimits limits);
    ~HttpServer() override;
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // After binding: a listen queue long enough for many clients connecting at once.
    void WidenBacklog();
    // After stop() has returned: answers the requests already read, closes every connection
    // and joins the threads.
    void Shutdown();

private:
    using Clock = HttpConnection::Clock;

    bool process_and_close_socket(socket_t sock) override;
    void Work();
    void SweepEvery();
    void Serve(HttpConnection& connection);
    bool Answer(HttpConnection& connection);   // false when the connection is to close
    void Sweep(Clock::time_point now);
    void Refuse(HttpConnection& connection, int status, Clock::time_point now);
    void Arm(const HttpConnection& connection);
    void Close(int fd);

    HttpLimits limits_;
    int epoll_ = -1;
    int wake_ = -1;

    std::mutex mutex_;                 // the connections' set and each one's `busy`
    std::unordered_map<int, std::unique_ptr<HttpConnection>> open_;
    std::atomic<bool> stopping_{false};
    bool shutDown_ = false;
    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;

    std::thread sweeper_;
    std::vector<std::thread> workers_;
};

} // namespace server
