#pragma once
// httplib's routing and answers over connection handling of our own. Every connection waits in
// one epoll set; a worker takes a connection when bytes arrive, reads what is there and answers
// only a whole request, else it puts the connection back and moves on. An answer the client
// does not take at once stays with the connection, which waits in the set again until the
// socket takes more or the write deadline cuts it. So an idle, silent, trickling or non-reading
// client costs a socket, never a worker. A sweeper closes connections past their deadlines, and
// connections beyond the cap, in all or from one address, are refused with 503.
//
//     HttpServer http(limits);          // routes and handlers as on any httplib::Server
//     http.bind_to_port(...); http.WidenBacklog(); http.listen_after_bind();   // on a thread
//     http.stop(); /* join it */ http.Shutdown();
#include "server/http/HttpConnection.h"
#include "server/http/HttpLimits.h"
#include "server/http/RequestRecord.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

class Metrics;

class HttpServer final : public httplib::Server {
public:
    using LogSink = std::function<void(const RequestRecord& record)>;

    explicit HttpServer(HttpLimits limits);
    ~HttpServer() override;
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // After binding: a listen queue long enough for many clients connecting at once.
    void WidenBacklog();
    // After stop() has returned: answers the requests already read, closes every connection
    // and joins the threads.
    void Shutdown();

    // Where answer records go once their answer has left or was cut, and refusals made before
    // routing; and where refusals and outcomes are counted (may be null). Set before serving.
    void SetLog(LogSink sink, Metrics* metrics) {
        log_ = std::move(sink);
        metrics_ = metrics;
    }
    // The record of the answer this thread is making; logged with what became of the answer.
    void HoldAnswer(RequestRecord record);
    std::size_t openConnections();

private:
    using Clock = HttpConnection::Clock;
    enum class Next { read, write, close, handled };

    bool process_and_close_socket(socket_t sock) override;
    void Work();
    void SweepEvery();
    void Serve(HttpConnection& connection);
    Next ReadAndAnswer(HttpConnection& connection);
    Next Answer(HttpConnection& connection);
    Next Resume(HttpConnection& connection);
    void Sweep(Clock::time_point now);
    void Refuse(HttpConnection& connection, int status, Clock::time_point now);
    void Arm(const HttpConnection& connection);
    void Close(int fd);
    void Finish(HttpConnection& connection, std::string_view fate); // logs the answer, frees it
    void Log(const RequestRecord& record) const;

    HttpLimits limits_;
    LogSink log_;
    Metrics* metrics_ = nullptr;
    int epoll_ = -1;
    int wake_ = -1;

    std::mutex mutex_;                 // the connections' set, the counts and each one's `busy`
    std::unordered_map<int, std::unique_ptr<HttpConnection>> open_;
    std::unordered_map<std::string, std::size_t> perAddress_;
    // Connections refused at the door, read and discarded for a while so that their 503 is not
    // lost to a reset; not counted as open, and only so many (the rest are closed at once).
    struct Lingering {
        int fd;
        Clock::time_point until;
    };
    static constexpr std::size_t maxLingering = 256;
    std::vector<Lingering> lingering_;
    std::atomic<bool> stopping_{false};
    bool shutDown_ = false;
    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;

    std::thread sweeper_;
    std::vector<std::thread> workers_;
};

} // namespace server
