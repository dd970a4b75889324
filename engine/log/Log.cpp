/*
 * Each log call becomes one record that goes to stdout and then to the registered sinks, under a
 * single mutex, so lines from different threads don't mix. The level helpers all end in Write.
 * LogCapture is itself a sink: it registers when built and copies records into its own list under
 * a second mutex. That mutex is taken while the log's is held, so code holding it must not call
 * the log.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, LogSink> sinks;
    int nextId = 1;
    bool stdoutEnabled = true;
};

// Built on first use, so static initialisers elsewhere can already log.
LogState& State() {
    static LogState state;
    return state;
}

// Kept outside LogState so that a switched-off Chatty call costs one atomic read and no lock.
std::atomic<bool> g_chatty{false};

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "INFO";
}

void Log::Write(LogLevel level, std::string_view message) {
    // The view need not end in a null, which the %s below relies on.
    LogRecord record{level, std::string(message)};
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.stdoutEnabled) {
        std::FILE* out = stdout;
        std::fprintf(out, "[%s] %s\n", LogLevelName(level), record.message.c_str());
        std::fflush(out);
    }
    // Ids only grow and the map is sorted, so sinks run in the order they were added.
    for (auto& [id, sink] : s.sinks) sink(record);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(const std::exception& e) { Write(LogLevel::Error, e.what()); }

void Log::Chatty(std::string_view message) {
    if (g_chatty.load(std::memory_order_relaxed)) Write(LogLevel::Info, message);
}
void Log::SetChattyEnabled(bool enabled) { g_chatty.store(enabled); }
bool Log::ChattyEnabled() { return g_chatty.load(); }

int Log::AddSink(LogSink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

// Waits for a Write in progress, so once this returns the sink is no longer called and what it
// captured may go. An unknown id does nothing.
void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetStdoutEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stdoutEnabled = enabled;
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](const LogRecord& r) {
        std::lock_guard lock(mutex_);
        records_.push_back(r);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& r : records_)
        if (r.level == level) out.push_back(r.message);
    return out;
}

// Case-sensitive; an empty substring matches the first record, if there is one.
bool LogCapture::Contains(std::string_view substring) const {
    std::lock_guard lock(mutex_);
    for (const auto& r : records_)
        if (r.message.find(substring) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    std::lock_guard lock(mutex_);
    for (const auto& r : records_)
        if (r.level == level && r.message.find(substring) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : records_)
        if (r.level == level) ++n;
    return n;
}

// The sink stays registered, so later lines are still recorded.
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace engine
