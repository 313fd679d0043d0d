#pragma once
// A private X screen for the window's tests: Xvfb at 1920 x 1080 with openbox as the window
// manager, programs started on it, xdotool for real pointer clicks and key presses, and
// pictures of the whole screen read back through Xlib. Everything it starts ends with it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace xtest {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The screen as it was: 0xRRGGBB per pixel, row by row.
struct ScreenShot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    // Share of the rectangle's pixels for which test(r, g, b) holds.
    template <class Test> double share(Rect r, Test test) const {
        long hits = 0, all = 0;
        for (int y = std::max(0, r.y); y < std::min(height, r.y + r.height); ++y)
            for (int x = std::max(0, r.x); x < std::min(width, r.x + r.width); ++x, ++all) {
                const std::uint32_t p = at(x, y);
                if (test(static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255))) ++hits;
            }
        return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
    }
    // Mean difference of the channels over the rectangle, 0..255.
    double difference(const ScreenShot& other, Rect r) const;
};

class XSession {
public:
    // Starts Xvfb and the window manager; check started() (and why() when not).
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool started() const { return display_ != nullptr; }
    const std::string& why() const { return why_; }
    std::string displayName() const { return ":" + std::to_string(number_); }

    // Starts a program on this screen (its output into logFile); the process id.
    pid_t spawn(const std::vector<std::string>& argv, const std::string& logFile);
    // Waits up to `limit` for it to end: its exit status, or nullopt when it still runs.
    std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds limit);
    // Runs a command to its end (bounded by 10 s) and returns what it printed.
    std::string run(const std::vector<std::string>& argv);

    // xdotool, on this screen.
    void click(int x, int y);
    void key(const std::string& name); // xdotool's key names: "Tab", "F11", "alt+F4", "a"
    void type(const std::string& text); // every character at once, no delay between them
    // The client area of the top-level window titled so; nullopt when there is none.
    std::optional<Rect> windowGeometry(const std::string& title);

    ScreenShot shoot() const;
    static bool available(const char* program); // on the PATH

private:
    void* display_ = nullptr; // Display*
    int number_ = 0;
    pid_t xvfb_ = -1, windowManager_ = -1;
    std::vector<pid_t> started_;
    std::string why_;
};

} // namespace xtest
