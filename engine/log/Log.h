#pragma once
// Engine log: information, warning and error lines, delivered to sinks.
// Safe to call from any thread; sinks run under the log's lock, so a sink must
// not log itself.
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string message;
};

using LogSink = std::function<void(const LogRecord&)>;

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // Logs an exception's text at error level, the way the engine reports a
    // caught exception.
    static void Exception(const std::exception& e);

    // Chatty messages are information lines that the developer configuration
    // can switch off (they are off until someone switches them on).
    static void Chatty(std::string_view message);
    static void SetChattyEnabled(bool enabled);
    static bool ChattyEnabled();

    // Sinks; the returned id removes the sink again.
    static int AddSink(LogSink sink);
    static void RemoveSink(int id);

    // The console sink writes "[LEVEL] message" lines to stdout; on by default.
    static void SetStdoutEnabled(bool enabled);
};

// Records every log line written while it is alive (for tests and for the
// headless runner's expectations).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(std::string_view substring) const;
    bool Contains(LogLevel level, std::string_view substring) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
    int sinkId_ = 0;
};

}  // namespace engine
