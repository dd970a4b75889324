#include "services/errors/LogRing.h"

#include <fmt/format.h>

const char* Name(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

LogRing::LogRing() {
    for (auto& slot : slots_) slot.store(nullptr);
}

LogRing::~LogRing() {
    for (auto& slot : slots_) delete slot.exchange(nullptr);
}

void LogRing::HandleLogThreaded(const std::string& condition, const std::string& stackTrace, LogType type) {
    const int64_t t = bufferTicketId_.fetch_add(1) + 1;
    if (t - bufferTicketProcessingId_.load() > LOG_BUFFER_LENGTH) return;
    // Whatever the slot held is a line the drain passed over (its writer came
    // late) and will never take.
    delete slots_[t % LOG_BUFFER_LENGTH].exchange(new Slot{t, {condition, stackTrace, type}});
}

void LogRing::Drain(std::vector<LogEntry>& into) {
    const int64_t t = bufferTicketId_.load();
    const int64_t p = bufferTicketProcessingId_.load();
    for (int64_t k = 1; k <= LOG_BUFFER_LENGTH && p + k <= t; ++k) {
        std::atomic<Slot*>& slot = slots_[(p + k) % LOG_BUFFER_LENGTH];
        Slot* taken = slot.exchange(nullptr);
        if (!taken) continue;  // claimed, not stored yet: that line is lost
        if (taken->ticket == p + k) {
            into.push_back(std::move(taken->entry));
            delete taken;
        } else if (taken->ticket > p + k) {
            // A later lap's line stored early; leave it for its own drain.
            delete slot.exchange(taken);
        } else {
            delete taken;  // an earlier lap's leftover
        }
    }
    if (t - p > LOG_BUFFER_LENGTH)
        into.push_back({fmt::format(" ... log entry buffer overflow - missed {0} logs ...", t - p - LOG_BUFFER_LENGTH),
                        "", LogType::Warning});
    bufferTicketProcessingId_.store(t);
}
