#include "platform/SystemOpenUrl.h"

#include "platform/engine/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace platform {

void SystemOpenUrl::Open(const std::string& address) {
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
        engine::Log::Warning("not opening " + address + ": only web addresses are opened");
        return;
    }
    // xdg-open hands over to the browser and ends soon; earlier ones are reaped here, never waited for.
    std::erase_if(children_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        engine::Log::Warning("could not start xdg-open for " + address);
    else
        children_.push_back(pid);
}

} // namespace platform
