#pragma once
// The live-server connection's state as the rest of the game reads it.
#include <atomic>

class CoreSocket {
public:
    static inline std::atomic<bool> isConnected{false}; // the connection is up
};
