/*
 * Writes batches of files on one background thread, which the first Queue starts and process exit
 * joins. The static functions forward to a single Worker; its mutex guards the queue and the
 * flags, and its one condition variable announces their changes. Run takes batches from the front,
 * and Wait returns once the queue is empty and no batch is in hand. Write first waits like this,
 * then uses the same WriteOne on the calling thread.
 */
#include "app/saves/SaveWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "app/saves/SaveNotices.h"
#include "app/config/ConfigFileWriter.h"
#include "engine/log/Log.h"

namespace {

constexpr unsigned kFileMode = 0644;

// Writes one file, logging the outcome.
bool WriteOne(const SaveWriter::File& file) {
    std::string error, made;
    bool written = false;
    int errorNumber = 0;
    // makeText is the caller's code and may throw. An exception leaving the worker's thread
    // function would end the process, so it becomes a failed write; errorNumber is then still 0,
    // which the player sees as "unknown error".
    try {
        if (file.makeText) made = file.makeText();
        const std::string& text = file.makeText ? made : file.text;
        written = WriteFileReplacing(file.path, text, kFileMode, &error, &errorNumber);
        if (written && !file.quiet)
            engine::Log::Info("Saved " + file.path + " length=" + std::to_string(text.size()));
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!written) {
        engine::Log::Error("Could not save " + file.what + " to " + file.path + ": " + error);
        if (file.tellPlayer) SaveNotices::TellSaveFailed(errorNumber);
    }
    return written;
}

class Worker {
public:
    ~Worker() {
        // Reached at the process's exit: what is still queued is written first.
        {
            std::unique_lock lock(mutex_);
            // With a hold left on, Run would go on waiting and the join below would never return.
            held_ = false;
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Queue(std::vector<SaveWriter::File> files) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(files));
            // Started under the lock, so two callers cannot both start it; the new thread waits in
            // Run until this lock is released.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        // The worker and the callers of Wait sleep on the same condition variable. Waking just one
        // could pick a caller whose condition is still false and leave the worker asleep.
        changed_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        // busy_ is needed because Run takes a batch off the queue before writing it: during the
        // last batch the queue is already empty.
        changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

    bool Idle() {
        std::lock_guard lock(mutex_);
        return queue_.empty() && !busy_;
    }

    void Hold(bool hold) {
        {
            std::lock_guard lock(mutex_);
            held_ = hold;
        }
        changed_.notify_all();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // Stopping alone does not end the loop. With two batches queued at exit, the first
            // condition holds for each in turn, and only then does the second let Run return.
            changed_.wait(lock, [this] { return (!queue_.empty() && !held_) || (stopping_ && queue_.empty()); });
            if (queue_.empty()) return;
            std::vector<SaveWriter::File> batch = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            for (const SaveWriter::File& file : batch) {
                // Held between files too, so a test can stop a batch half-way.
                changed_.wait(lock, [this] { return !held_; });
                // The disk write runs without the lock, so Queue and Idle need not wait for it.
                lock.unlock();
                const bool written = WriteOne(file);
                lock.lock();
                // Gives up the rest of this batch only; later batches are still tried.
                if (!written) break;
            }
            // What the batch holds (a serialised game) is freed off the lock.
            lock.unlock();
            batch.clear();
            lock.lock();
            // Cleared after the batch is freed, so once Wait returns, what its makeText functions
            // held has been released too.
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<SaveWriter::File>> queue_;
    bool busy_ = false, held_ = false, stopping_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void SaveWriter::Queue(std::vector<File> files) { TheWorker().Queue(std::move(files)); }
std::size_t SaveWriter::Write(std::vector<File> files) {
    // Lets older queued saves finish first; otherwise one could land after this batch and replace
    // a newer file.
    Wait();
    std::size_t written = 0;
    for (const File& file : files) {
        if (!WriteOne(file)) break;
        ++written;
    }
    // With three files of which the second fails, this is 1 and the third is not tried.
    return written;
}

void SaveWriter::Wait() { TheWorker().Wait(); }
bool SaveWriter::Idle() { return TheWorker().Idle(); }
void SaveWriter::Hold(bool hold) { TheWorker().Hold(hold); }
