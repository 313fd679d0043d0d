#include "frontends/console/ConsoleFrontEnd.h"

#include "frontends/console/ConsoleScreen.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputField.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

namespace console {
namespace {

// A day: on the virtual clock every frame still runs, so a day is minutes of frames already.
constexpr double LongestWait = 24.0 * 3600;
constexpr std::size_t LongestQuote = 200;        // an error line quotes no more of what it refuses

// What an error line quotes: the first LongestQuote bytes (never half a UTF-8 character), escaped.
std::string quote(std::string_view text) {
    if (text.size() > LongestQuote) {
        std::size_t cut = LongestQuote;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut);
    }
    return "\"" + ConsoleScreen::escape(text) + "\"";
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A '#' that starts a word outside double quotes starts a comment: "wait 4   # the loading
// screen", while `type "#1 fan"` and `type abc#1` keep theirs.
std::string_view withoutComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '\\') ++i;
        else if (c == '"') quoted = !quoted;
        else if (!quoted && c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

// An argument may be written in double quotes, with \" \\ and \n inside.
std::string unquote(std::string_view s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::string(s);
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 2 < s.size()) {
            char n = s[++i];
            out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

ConsoleFrontEnd::ConsoleFrontEnd(std::istream& in, std::ostream& out, Options options)
    : in_(in), out_(out), options_(options) {}

void ConsoleFrontEnd::error(const std::string& message) {
    ++errors_;
    out_ << "error " << message << '\n';
    out_.flush();
}

void ConsoleFrontEnd::show(engine::Engine& engine) {
    out_ << ConsoleScreen::capture(engine).render();
    out_.flush();
}

int ConsoleFrontEnd::Run(engine::Engine& engine) {
    // The start scene is switched in at the end of the first frame and starts in the second.
    engine.Tick();
    engine.Tick();
    show(engine);
    bool going = !engine.quitRequested();
    if (going && options_.liveStandardInput && !engine.virtualClock()) {
        liveLoop(engine);
    } else {
        std::string line;
        while (going && std::getline(in_, line)) going = execute(engine, line);
    }
    return options_.strict && errors_ > 0 ? 1 : 0;
}

bool ConsoleFrontEnd::liveLoop(engine::Engine& engine) {
    // Frames go on while the player thinks: routines waiting real time finish on their own.
    std::string pending;
    char buffer[4096];
    const int frameMs = std::max(1, static_cast<int>(engine.frameStep() * 1000));
    for (;;) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&fd, 1, frameMs);
        if (ready > 0) {
            ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) return pending.empty() || execute(engine, pending); // a last line without a newline still runs
            pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t newline;
            while ((newline = pending.find('\n')) != std::string::npos) {
                std::string line = pending.substr(0, newline);
                pending.erase(0, newline + 1);
                if (!execute(engine, line)) return false;
            }
        } else if (ready < 0 && errno != EINTR) {
            return true;
        } else {
            engine.Tick();
            if (engine.quitRequested()) return false;
        }
    }
}

bool ConsoleFrontEnd::execute(engine::Engine& engine, std::string_view rawLine) {
    std::string_view line = trim(withoutComment(rawLine));
    if (line.empty()) return true;
    auto space = line.find_first_of(" \t");
    std::string_view command = line.substr(0, space);
    std::string argument = space == std::string_view::npos ? std::string() : unquote(trim(line.substr(space + 1)));
    const std::uint64_t scenesBefore = engine.sceneLoads();

    if (command == "quit") {
        engine.Quit();
        return false;
    }
    if (command == "show") {
        show(engine);
        return true;
    }
    if (command == "press") {
        ConsoleScreen screen = ConsoleScreen::capture(engine);
        if (argument.empty()) {
            error("press needs the name of a control");
        } else if (auto* control = screen.topMostControl(argument)) {
            engine.input().PressControl(*control->element);
            engine.Tick(); // the press is handled inside this frame
        } else {
            error("no control " + quote(argument) + " to press");
        }
    } else if (command == "type") {
        ConsoleScreen screen = ConsoleScreen::capture(engine);
        engine::InputField* target = engine.input().focusedInput();
        if (std::find(screen.inputs.begin(), screen.inputs.end(), target) == screen.inputs.end()) target = nullptr;
        if (!target && screen.inputs.size() == 1) target = screen.inputs.front();
        if (!target) {
            error(screen.inputs.empty() ? "no input field to type into"
                                        : "several input fields are visible: press one of them first");
        } else {
            engine.input().Focus(target);
            engine.input().TypeText(argument);
            engine.Tick();
        }
    } else if (command == "wait") {
        double seconds = 0;
        auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
        if (argument.empty() || ec != std::errc() || end != argument.data() + argument.size() || !std::isfinite(seconds) ||
            seconds < 0 || seconds > LongestWait) {
            error("wait needs a number of seconds from 0 to " + std::to_string(static_cast<long>(LongestWait)) + ", not " +
                  quote(argument));
        } else {
            engine.Advance(seconds);
        }
    } else if (command == "back") {
        engine.input().PressBack();
        engine.Tick();
    } else {
        error("unknown command " + quote(command) + " (commands: press NAME, type TEXT, wait SECONDS, back, show, quit)");
    }
    // A scene switched in during this command starts in the next frame: run it, so the next
    // command finds the scene's controls listening.
    if (engine.sceneLoads() != scenesBefore && !engine.quitRequested()) engine.Tick();
    if (engine.quitRequested()) return false;
    show(engine);
    return true;
}

} // namespace console
