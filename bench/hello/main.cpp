// brindle-hello: the baseline beside brindle-server in `brindle-load bench --baseline`. A plain
// httplib server that answers every GET, POST and PATCH with a short JSON body and does nothing
// else, so its CPU per request is what the HTTP exchange itself costs on these cores. It takes
// the command line brindle-server gets from the load run and uses only --port and --threads.
#include <httplib.h>

#include <sys/socket.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

httplib::Server* running = nullptr;

void StopOnSignal(int) {
    if (running) running->stop();
}

// httplib listens with a queue of 5; 64 clients connecting at once would wait for SYN
// retransmissions, as brindle-server's own HttpServer says.
class HelloServer final : public httplib::Server {
public:
    void WidenBacklog() {
        if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
    }
};

} // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::size_t threads = 8;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--port") port = std::atoi(argv[++i]);
        else if (name == "--threads") threads = static_cast<std::size_t>(std::max(1, std::atoi(argv[++i])));
    }
    HelloServer server;
    // A thread per kept-alive connection, as httplib serves them, and connections never
    // recycled: the load keeps its connections for the whole run.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_keep_alive_max_count(1'000'000'000);
    server.set_tcp_nodelay(true);
    const std::string body = R"({"message":"hello","success":true})";
    auto hello = [&body](const httplib::Request&, httplib::Response& response) { response.set_content(body, "application/json"); };
    server.Get(".*", hello);
    server.Patch(".*", hello);
    server.Post(".*", hello);
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) {
        std::fprintf(stderr, "brindle-hello: cannot listen on port %d\n", port);
        return 1;
    }
    server.WidenBacklog();
    running = &server;
    std::signal(SIGTERM, StopOnSignal);
    std::signal(SIGINT, StopOnSignal);
    std::fprintf(stderr, "brindle-hello: listening on http://127.0.0.1:%d/\n", bound);
    return server.listen_after_bind() ? 0 : 1;
}
