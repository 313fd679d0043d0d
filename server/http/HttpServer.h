#pragma once
// httplib's routing and answers over connection handling of our own. One thread waits on every
// connection and reads each request whole, within its deadline; a pool of workers answers whole
// requests. So an idle, silent or trickling client costs a socket, never a worker, and
// connections beyond the cap are refused with 503.
//
//     HttpServer http(limits);          // routes and handlers as on any httplib::Server
//     http.bind_to_port(...); http.WidenBacklog(); http.listen_after_bind();   // on a thread
//     http.stop(); /* join it */ http.Shutdown();
#include "server/http/HttpConnection.h"
#include "server/http/HttpLimits.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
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

    std::size_t connections();        // open now

private:
    using Clock = HttpConnection::Clock;

    bool process_and_close_socket(socket_t sock) override;
    void Poll();
    void Work();
    void Receive(HttpConnection& connection, Clock::time_point now);
    void Answer(HttpConnection& connection);
    void Sweep(Clock::time_point now);
    void Refuse(HttpConnection& connection, int status, Clock::time_point now);
    void Arm(const HttpConnection& connection);
    void Close(int fd);

    HttpLimits limits_;
    int epoll_ = -1;
    int wake_ = -1;

    std::mutex mutex_;                 // everything below
    std::unordered_map<int, std::unique_ptr<HttpConnection>> open_;
    std::deque<HttpConnection*> ready_; // whole requests waiting for a worker
    std::condition_variable readyAdded_;
    bool stopping_ = false;
    bool shutDown_ = false;

    std::thread poller_;
    std::vector<std::thread> workers_;
};

} // namespace server
