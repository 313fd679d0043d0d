#pragma once
// `brindle --live HOST:PORT`: once the start-up scene has made the live-server client, point it
// at the operator's server, connect, and send one Echo; the greeting, the echo and the end of the
// connection are written to the diagnostic log.
#include "online/LiveEndpoint.h"

namespace engine {
class Engine;
} // namespace engine

namespace app {

class LiveOperator {
public:
    static void Start(engine::Engine& engine, LiveEndpoint endpoint);
};

} // namespace app
