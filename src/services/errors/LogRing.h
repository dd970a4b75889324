#pragma once
// The error reporter's capture of log lines: any thread hands its line to a
// fixed ring of slots without a lock, and the main thread moves them to the
// report's list once a frame.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

enum class LogType { Error, Assert, Warning, Log, Exception };
const char* Name(LogType type);

struct LogEntry {
    std::string condition;
    std::string stackTrace;
    LogType type = LogType::Log;
};

class LogRing {
public:
    static constexpr int LOG_BUFFER_LENGTH = 100;

    LogRing();
    ~LogRing();
    LogRing(const LogRing&) = delete;
    LogRing& operator=(const LogRing&) = delete;

    // Any thread: one atomic increment, one comparison, one allocation, one
    // store. A line more than a ring ahead of the last drain is dropped.
    void HandleLogThreaded(const std::string& condition, const std::string& stackTrace, LogType type);

    // Main thread: appends the lines handed out since the last drain, in
    // ticket order, and a warning with the count of the dropped ones.
    void Drain(std::vector<LogEntry>& into);

private:
    struct Slot {
        int64_t ticket;
        LogEntry entry;
    };
    std::atomic<int64_t> bufferTicketId_{-1};
    std::atomic<int64_t> bufferTicketProcessingId_{-1};
    std::array<std::atomic<Slot*>, LOG_BUFFER_LENGTH> slots_;
};
