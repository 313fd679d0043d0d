#pragma once
// The diagnostic log: three levels, one global on/off switch, a replaceable sink.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    static void SetEnabled(bool on);   // start-up switches the log off
    static bool enabled();
    static void SetSink(Sink sink);    // tests capture lines; default writes to standard error
    static void Reset();               // enabled, default sink
};

} // namespace engine
