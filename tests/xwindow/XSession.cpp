/*
 * Gives a test its own X screen: it starts Xvfb, connects to it, starts openbox there, and then
 * runs programs on that display. Mouse, keyboard and window search go through short-lived xdotool
 * processes, while pictures, window geometry and the pointer's position are read over the Xlib
 * connection. The constructor stops at the first step that fails and leaves the reason in why_.
 * Processes from spawn() stay in started_ until waitExit() reaps them or the destructor stops
 * them.
 */
#include "XSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace xtest {
namespace {

using namespace std::chrono_literals;

// A window that went away between finding and asking is no reason to end the test program.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// This process's environment with the display, the real video driver and no sound.
std::vector<std::string> childEnvironment(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The "=" in each prefix makes it match the whole variable name. The old entries are
        // dropped because values for the same names are added below, and duplicates would leave it
        // open which one a program reads.
        for (const char* drop : {"DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "WAYLAND_DISPLAY=", "ASAN_OPTIONS="})
            if (entry.rfind(drop, 0) == 0) goto skip;
        env.push_back(entry);
    skip:;
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_VIDEODRIVER=x11");
    env.push_back("SDL_AUDIODRIVER=dummy");
    // The X and D-Bus client libraries keep a few blocks to the end; the unit tests watch ours.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept and ours goes last: "a=1" becomes "a=1:detect_leaks=0".
    env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    return env;
}

// The result points into the given strings, which must stay alive and unchanged while it is used.
// The closing null is what ends an argv or envp array.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Takes both lists by value because the spawn call needs writable strings that live until it
// returns. The program is looked up on PATH, and -1 means it could not be started. With a negative
// outFd the child keeps this process's own output.
pid_t start(std::vector<std::string> argv, std::vector<std::string> env, int outFd, int extraFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outFd, 2);
    }
    // Done after the output copies, so an outFd that happens to be 3 has been duplicated before 3
    // is replaced.
    if (extraFd >= 0 && extraFd != 3) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    auto args = pointers(argv);
    auto envp = pointers(env);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Asks politely first, polling 50 times at 20 ms, about one second, then kills and waits so that
// no zombie stays behind. The guard matters because kill() treats 0 and negative numbers as groups
// of processes.
void stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace

// The mean difference per colour channel, from 0 to 255, over the part of r that lies within the
// picture. A single pixel 0x102030 against 0x102036 gives (0 + 0 + 6) / 3 = 2. Pictures of
// different sizes count as wholly different, and an empty area as equal.
double ScreenShot::difference(const ScreenShot& other, Rect r) const {
    if (other.width != width || other.height != height) return 255;
    double sum = 0;
    long n = 0;
    for (int y = std::max(0, r.y); y < std::min(height, r.y + r.height); ++y)
        for (int x = std::max(0, r.x); x < std::min(width, r.x + r.width); ++x, ++n) {
            const std::uint32_t a = at(x, y), b = other.at(x, y);
            for (int s : {16, 8, 0}) sum += std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255));
        }
    return n ? sum / (3.0 * static_cast<double>(n)) : 0;
}

bool XSession::available(const char* program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    // Walks the entries between colons. For "/usr/bin:/bin" the ends are 8 and 13; then at becomes
    // 14, past the size of 13, and the loop stops.
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t end = std::min(rest.find(':', at), rest.size());
        if (::access((rest.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

XSession::XSession() {
    if (!available("Xvfb")) {
        why_ = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    int devnull = ::open("/dev/null", O_WRONLY);
    // No display number is given, so Xvfb picks a free one and writes it to descriptor 3, the
    // pipe's write end.
    xvfb_ = start({"Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
                  childEnvironment(""), devnull, fds[1]);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // A read may bring only part of the number, so the newline marks its end. This process has
    // closed its own write end, so a server that dies early ends the loop through a read of 0
    // instead of using up the ten seconds.
    while (xvfb_ > 0 && std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
        if (::poll(&p, 1, 100) > 0) {
            char buffer[32];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fds[0]);
    // Digits without the newline could be cut short, "1" for "12", so they count as a failed
    // start.
    if (number.empty() || number.find('\n') == std::string::npos) {
        why_ = "Xvfb did not start";
        ::close(devnull);
        return;
    }
    number_ = std::atoi(number.c_str());
    XSetErrorHandler(ignoreXErrors);
    display_ = XOpenDisplay(displayName().c_str());
    if (!display_) {
        why_ = "Xvfb started but its display cannot be opened";
        ::close(devnull);
        return;
    }
    windowManager_ = start({"openbox"}, childEnvironment(displayName()), devnull);
    ::close(devnull);
    std::this_thread::sleep_for(500ms); // the manager takes the screen before the first window maps
}

// Clients go before the server they draw on. The connection is closed before Xvfb stops, since
// Xlib ends the whole process when it finds its server gone.
XSession::~XSession() {
    for (pid_t pid : started_) stop(pid);
    stop(windowManager_);
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
    stop(xvfb_);
}

pid_t XSession::spawn(const std::vector<std::string>& argv, const std::string& logFile) {
    const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = start(argv, childEnvironment(displayName()), fd);
    // The child has its own copies by now. If the log could not be opened, the child writes to the
    // test's output instead.
    if (fd >= 0) ::close(fd);
    if (pid > 0) started_.push_back(pid);
    return pid;
}

// Checks at least once, even with a limit of zero. A normal exit gives its own code and a death by
// signal gives 128 plus the signal, so SIGTERM (15) shows as 143. nullopt means the process is
// still not reaped.
std::optional<int> XSession::waitExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            // A reaped pid may be given to another process, so the destructor must not signal it.
            std::erase(started_, pid);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// Returns standard output and error together, and an empty string when the program could not be
// started. Reading has ten seconds and the exit two more, after which the program is stopped.
std::string XSession::run(const std::vector<std::string>& argv) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = start(argv, childEnvironment(displayName()), fds[1]);
    ::close(fds[1]);
    std::string out;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
        // A closed pipe also counts as ready, so the end of output reaches the read below, which
        // then returns 0.
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (pid > 0 && !waitExit(pid, 2s)) stop(pid);
    return out;
}

void XSession::click(int x, int y) {
    // xdotool's --sync waits for the pointer to move, which it never does when it is there
    // already (the same spot clicked again): the wait would outlast a dialog's life.
    auto* d = static_cast<Display*>(display_);
    Window root, child;
    int px = -1, py = -1, wx = 0, wy = 0;
    unsigned mask = 0;
    const bool there = d && XQueryPointer(d, DefaultRootWindow(d), &root, &child, &px, &py, &wx, &wy, &mask) && px == x && py == y;
    if (!there) run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
    run({"xdotool", "click", "1"});
}

void XSession::key(const std::string& name) { run({"xdotool", "key", "--clearmodifiers", name}); }

// The "--" ends the options, so a text that begins with a dash is still typed.
void XSession::type(const std::string& text) { run({"xdotool", "type", "--clearmodifiers", "--delay", "0", "--", text}); }

std::optional<Rect> XSession::windowGeometry(const std::string& title) {
    const std::string ids = run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    const std::string id = ids.substr(0, ids.find('\n'));
    // The output includes error messages, so anything but a plain number is taken as no window
    // found. With several matches the first line is used.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // Xlib rather than xdotool's geometry, which counts the frame's offset twice under a manager.
    auto* d = static_cast<Display*>(display_);
    const Window w = static_cast<Window>(std::strtoul(id.c_str(), nullptr, 10));
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, w, &attributes)) return std::nullopt;
    Window child;
    Rect r;
    // Translates the window's own corner (0, 0) to the root, which gives the client area's
    // position and not that of the frame round it.
    if (!XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &r.x, &r.y, &child)) return std::nullopt;
    r.width = attributes.width;
    r.height = attributes.height;
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return r;
}

// Takes the whole root window, so frames and other windows are in the picture too. On failure the
// shot stays empty, and difference() against a real one then gives 255.
ScreenShot XSession::shoot() const {
    ScreenShot shot;
    auto* d = static_cast<Display*>(display_);
    if (!d) return shot;
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, root, &attributes);
    XImage* image = XGetImage(d, root, 0, 0, static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Scales a channel of any width to 0..255: with the five-bit mask 0xf800 the shift is
            // 11, and a value of 16 becomes 16 * 255 / 31 = 131. A mask of zero must return early,
            // as the search for its lowest set bit would not end.
            const auto channel = [p](unsigned long mask) {
                if (!mask) return 0u;
                int shift = 0;
                while (!((mask >> shift) & 1)) ++shift;
                return static_cast<unsigned>(((p & mask) >> shift) * 255 / (mask >> shift));
            };
            // Rows follow one another from the top, each pixel packed as 0xRRGGBB, the layout
            // difference() takes apart with shifts of 16, 8 and 0.
            shot.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)] =
                (channel(image->red_mask) << 16) | (channel(image->green_mask) << 8) | channel(image->blue_mask);
        }
    XDestroyImage(image);
    return shot;
}

} // namespace xtest
