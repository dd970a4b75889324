#pragma once
// The on-screen developer console: a Dear ImGui window with the log view, the
// input line, its history (Up/Down) and the suggestions for the word being
// typed (Tab takes the first). The backquote key opens and closes it; the
// console's Show/Hide decide whether it is drawn.
#include <array>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/log/Log.h"

struct ImGuiInputTextCallbackData;

namespace engine {

class ConsoleWindow {
public:
    static constexpr std::size_t kMaxLines = 2000;

    explicit ConsoleWindow(Console& console);
    ~ConsoleWindow();
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    // Issues the window's ImGui calls; inside an ImGui frame.
    void Draw();

    // The log view's lines, oldest first (typed lines appear as "> line").
    std::vector<LogRecord> Lines() const;
    // Runs a line as if typed and entered.
    void Submit(const std::string& line);

private:
    static int InputCallback(ImGuiInputTextCallbackData* data);
    void AddLine(LogRecord record);
    void Complete(ImGuiInputTextCallbackData* data);

    Console& console_;
    int sinkId_ = 0;
    mutable std::mutex mutex_;
    std::deque<LogRecord> lines_;
    bool scrollToBottom_ = false;
    bool focusInput_ = false;
    bool wasVisible_ = false;
    std::array<char, 512> input_{};
    std::string suggestedFor_;
    ConsoleSuggestions suggestions_;
    int historyPos_ = -1;  // -1: not browsing the history
};

}  // namespace engine
