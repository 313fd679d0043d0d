/*
 * Runs a loopback server with one accept thread and one thread per connection. acceptLoop
 * registers each Client and starts serve, which sends the greeting, then cuts the incoming bytes
 * into messages and gives each to handle. mutex_ guards the client list and the kept messages
 * shared by these threads, and the done flag tells acceptLoop which threads it may join. Stop ends
 * the accept thread first and the connections after it.
 */
#include "server/live/LivePeer.h"

#include "wire/LiveFrameReader.h"
#include "wire/ZuRequest.h"
#include "wire/ZuResponse.h"

#include <array>
#include <chrono>

namespace live {

// Shared between the list and the connection's own thread, so the socket lives until both have let
// go of it.
struct LivePeer::Client {
    platform::TcpSocket socket;
    std::thread thread;
    std::mutex sending;     // one answer at a time on the wire
    std::atomic<bool> done{false};
};

LivePeer::~LivePeer() { Stop(); }

bool LivePeer::Start(int port, std::string& error, const std::string& host) {
    if (acceptThread_.joinable()) {
        error = "the live peer runs already, on port " + std::to_string(port_);
        return false;
    }
    if (host != "127.0.0.1" && host != "::1") {
        error = "the live peer listens on loopback only (127.0.0.1 or ::1), not " + host;
        return false;
    }
    listener_ = platform::TcpSocket::Listen(host, port, error);
    if (!listener_.valid()) return false;
    port_ = listener_.localPort();
    // Reset before the thread starts, or acceptLoop would end at once after an earlier Stop.
    stopping_ = false;
    acceptThread_ = std::thread(&LivePeer::acceptLoop, this);
    return true;
}

void LivePeer::Stop() {
    stopping_ = true;
    // With the accept thread gone, no client can be added after the list is taken below.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::shared_ptr<Client>> clients;
    {
        std::lock_guard lock(mutex_);
        // Taken out so the joins run without mutex_: handle locks it, and a join under the lock
        // could wait forever for a thread that waits for the lock.
        clients.swap(clients_);
    }
    // All sockets are shut down before the first join, so no join waits on a connection still
    // open.
    for (auto& client : clients) client->socket.Shutdown();
    for (auto& client : clients)
        if (client->thread.joinable()) client->thread.join();
    listener_ = {};
}

std::vector<std::string> LivePeer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void LivePeer::acceptLoop() {
    while (!stopping_) {
        // The short wait lets the loop notice stopping_ and prune ended connections even when
        // nobody connects.
        auto socket = listener_.Accept(std::chrono::milliseconds(50));
        pruneFinished();
        if (!socket.valid()) continue;
        auto client = std::make_shared<Client>();
        client->socket = std::move(socket);
        ++accepted_;
        ++open_;
        std::lock_guard lock(mutex_);
        clients_.push_back(client);
        client->thread = std::thread(&LivePeer::serve, this, client);
    }
}

void LivePeer::pruneFinished() {
    // A long-running server lets go of each connection (thread and descriptor) once it ended.
    std::lock_guard lock(mutex_);
    std::erase_if(clients_, [](const std::shared_ptr<Client>& client) {
        if (!client->done) return false;
        // Joining under mutex_ is possible here because done is the last thing serve sets; that
        // thread no longer needs the lock.
        client->thread.join();
        return true;
    });
}

void LivePeer::serve(std::shared_ptr<Client> client) {
    ZuResponse::PlayerConnected greeting;
    greeting.TYPE = PlayerConnectedType;
    bool up = client->socket.SendAll(wire::LiveFrame(Answer(greeting)));

    wire::LiveFrameReader reader;
    std::array<char, wire::LiveFrameReader::BlockSize> block;
    while (up) {
        const auto got = client->socket.Receive(block);
        if (got <= 0 || !reader.Add(std::string_view(block.data(), static_cast<std::size_t>(got)))) break;
        // One block may complete several messages or none; the reader keeps the rest for the next
        // Receive.
        for (const auto& message : reader.TakeMessages()) handle(*client, message);
    }
    client->socket.Shutdown();
    --open_;
    client->done = true;
}

void LivePeer::handle(Client& client, const std::string& message) {
    {
        std::lock_guard lock(mutex_);
        // At MaxKept the oldest message makes room, so the 1001st drops the first. Messages are
        // kept before parsing, unreadable ones included.
        if (received_.size() == MaxKept) received_.erase(received_.begin());
        received_.push_back(message);
    }
    // The older records say "TYPE", the newer "type"; either names the request.
    struct Kind {
        std::string TYPE;
        std::string type;
        BRINDLE_JSON_FIELDS(TYPE, type)
    } kind;
    if (!wire::FromJson(message, kind)) return;
    // When both are set, "TYPE" wins.
    const std::string& type = kind.TYPE.empty() ? kind.type : kind.TYPE;
    if (type != EchoType) return;

    ZuRequest::Echo request;
    if (!wire::FromJson(message, request)) return;
    ZuResponse::Echo answer;
    answer.TYPE = EchoType;
    answer.MSG = request.MSG;
    std::lock_guard lock(client.sending);
    client.socket.SendAll(wire::LiveFrame(Answer(answer)));
}

} // namespace live
