/*
 * Passes messages from whichever thread has one to the player's dialog through a single queue
 * guarded by a mutex. Tell adds at the back, and ShowPending, run at each frame's start after
 * Install, takes one from the front. Several messages therefore appear one after another, each
 * waiting for the dialog before it to close.
 */
#include "app/saves/SaveNotices.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

struct Notice {
    std::string key, argument;
    // Tell's duplicate check compares both fields, so the same key with two different reasons
    // makes two notices.
    bool operator==(const Notice&) const = default;
};

std::deque<Notice>& Queue() {
    static std::deque<Notice> queue;
    return queue;
}

}  // namespace

void SaveNotices::Tell(std::string key, std::string argument) {
    Notice notice{std::move(key), std::move(argument)};
    // The search and the push share one lock, so two threads cannot both add the same notice. Only
    // waiting notices are compared: one already taken for showing can be queued again.
    std::lock_guard lock(Mutex());
    // A save whose every file fails (a full disk) is told once.
    if (std::find(Queue().begin(), Queue().end(), notice) != Queue().end()) return;
    Queue().push_back(std::move(notice));
}

void SaveNotices::TellSaveFailed(int errorNumber) {
    Tell("text.descriptions.SaveFailed", errorNumber != 0 ? std::strerror(errorNumber) : "unknown error");
}

void SaveNotices::ShowPending() {
    if (!Pending()) return;
    IDialog& dialog = GameStateServices::Dialog();
    // Checked before anything is taken, so a notice stays queued while another dialog is open.
    if (dialog.IsPopUpWindowActive()) return;
    Notice notice;
    {
        std::lock_guard lock(Mutex());
        // Pending() gave up the lock when it returned, so a Clear may have emptied the queue
        // since; front() on an empty deque is undefined.
        if (Queue().empty()) return;
        notice = std::move(Queue().front());
        Queue().pop_front();
    }
    // Runs after the lock is released, so a Tell on the worker thread does not wait for the dialog
    // to be built.
    const std::string text = LEManager::GetFormat(notice.key, notice.argument);
    engine::Log::Info("Told the player: " + text);
    dialog.CreatePopUpWindow(text, [] { GameStateServices::Dialog().Hide(); }, nullptr,
                             LEManager::Get("text.descriptions.OkPopUp"), "");
}

bool SaveNotices::Pending() {
    std::lock_guard lock(Mutex());
    return !Queue().empty();
}

void SaveNotices::Clear() {
    std::lock_guard lock(Mutex());
    Queue().clear();
}

void SaveNotices::Install() { engine::Engine::onFrameBegin.Subscribe([] { ShowPending(); }).Release(); }
