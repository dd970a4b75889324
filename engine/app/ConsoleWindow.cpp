/*
 * Keeps a bounded copy of the log and draws it in an ImGui window above an input line. Records
 * arrive through the sink registered in the constructor and are stored under the mutex that Draw
 * takes to show them. An entered line goes from Draw through Submit to the console, while Tab, Up
 * and Down reach InputCallback, which edits ImGui's buffer. The console owns the visible state:
 * Draw reads it on each call and reports the close button through Hide.
 */
#include "engine/app/ConsoleWindow.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "engine/console/ConsoleParser.h"

namespace engine {

ConsoleWindow::ConsoleWindow(Console& console) : console_(console) {
    // The sink captures this, so the destructor has to remove it by this id; otherwise a later
    // record would call into a destroyed window.
    sinkId_ = Log::AddSink([this](const LogRecord& record) { AddLine(record); });
}

ConsoleWindow::~ConsoleWindow() { Log::RemoveSink(sinkId_); }

void ConsoleWindow::AddLine(LogRecord record) {
    std::lock_guard lock(mutex_);
    // Past the limit the oldest record goes: with kMaxLines at 2000, the 2001st pushes out the
    // first.
    lines_.push_back(std::move(record));
    while (lines_.size() > kMaxLines) lines_.pop_front();
    scrollToBottom_ = true;
}

std::vector<LogRecord> ConsoleWindow::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

void ConsoleWindow::Submit(const std::string& line) {
    // Echoed before it runs, so the line stands above the output it causes.
    AddLine(LogRecord{LogLevel::Info, "> " + line});
    console_.Execute(line);
    historyPos_ = -1;
}

int ConsoleWindow::InputCallback(ImGuiInputTextCallbackData* data) {
    auto* self = static_cast<ConsoleWindow*>(data->UserData);
    switch (data->EventFlag) {
        case ImGuiInputTextFlags_CallbackCharFilter:
            // The backquote opens and closes the window; it is never typed.
            return data->EventChar == '`' ? 1 : 0;
        case ImGuiInputTextFlags_CallbackCompletion:
            self->Complete(data);
            return 0;
        case ImGuiInputTextFlags_CallbackHistory: {
            const auto& history = self->console_.History();
            if (history.empty()) return 0;
            int last = static_cast<int>(history.size()) - 1;
            int pos = self->historyPos_;
            // With three entries, repeated Up from -1 gives 2, 1, 0 and then stays at 0. Down from
            // 2 gives -1, which leaves the input empty: the old text is deleted below and nothing
            // is inserted.
            if (data->EventKey == ImGuiKey_UpArrow) pos = pos < 0 ? last : std::max(0, pos - 1);
            else if (data->EventKey == ImGuiKey_DownArrow) pos = (pos < 0 || pos >= last) ? -1 : pos + 1;
            self->historyPos_ = pos;
            data->DeleteChars(0, data->BufTextLen);
            if (pos >= 0) data->InsertChars(0, history[static_cast<std::size_t>(pos)].c_str());
            return 0;
        }
        default: return 0;
    }
}

void ConsoleWindow::Complete(ImGuiInputTextCallbackData* data) {
    std::string line(data->Buf, static_cast<std::size_t>(data->BufTextLen));
    ConsoleSuggestions s = console_.Suggest(line);
    if (s.items.empty()) return;
    // Text before replaceFrom is kept and the rest gives way to the first suggestion; the trailing
    // space starts the next word.
    std::string completed = line.substr(0, s.replaceFrom) + QuoteConsoleWord(s.items.front()) + " ";
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, completed.c_str());
}

void ConsoleWindow::Draw() {
    bool visible = console_.IsVisible();
    // Only the change from hidden to shown asks for focus, so an open console does not grab it on
    // each frame.
    if (visible && !wasVisible_) focusInput_ = true;
    wasVisible_ = visible;
    if (!visible) return;

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x + 20, viewport->WorkPos.y + 20), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(std::min(900.0f, viewport->WorkSize.x - 40), viewport->WorkSize.y * 0.5f),
                             ImGuiCond_FirstUseEver);
    bool open = true;
    if (!ImGui::Begin("Console", &open)) {
        // ImGui wants End even when Begin returns false, as for a collapsed window.
        ImGui::End();
        if (!open) console_.Hide();
        return;
    }

    // The negative child height leaves this much room below the log. suggestions_ still holds the
    // previous Draw's answer here.
    const float footer = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing() +
                         ImGui::GetTextLineHeightWithSpacing() * (suggestions_.items.empty() ? 0.0f : 1.2f);
    ImGui::BeginChild("log", ImVec2(0, -footer), false, ImGuiWindowFlags_HorizontalScrollbar);
    {
        // Held for the whole loop, so nothing inside may log: the sink would lock the same
        // non-recursive mutex through AddLine.
        std::lock_guard lock(mutex_);
        for (const LogRecord& r : lines_) {
            ImVec4 colour = r.level == LogLevel::Error     ? ImVec4(1.0f, 0.45f, 0.4f, 1)
                            : r.level == LogLevel::Warning ? ImVec4(1.0f, 0.85f, 0.4f, 1)
                                                           : ImVec4(0.9f, 0.9f, 0.9f, 1);
            ImGui::PushStyleColor(ImGuiCol_Text, colour);
            ImGui::TextUnformatted(r.message.c_str());
            ImGui::PopStyleColor();
        }
        if (scrollToBottom_) ImGui::SetScrollHereY(1.0f);
        scrollToBottom_ = false;
    }
    ImGui::EndChild();

    ImGui::Separator();
    ImGui::PushItemWidth(-1);
    if (focusInput_) {
        ImGui::SetKeyboardFocusHere();
        focusInput_ = false;
    }
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackCompletion |
                                      ImGuiInputTextFlags_CallbackHistory | ImGuiInputTextFlags_CallbackCharFilter;
    if (ImGui::InputText("##input", input_.data(), input_.size(), flags, &InputCallback, this)) {
        std::string line(input_.data());
        input_.fill('\0');
        if (!line.empty()) Submit(line);
        // Enter ends the editing, so the next Draw gives the focus back.
        focusInput_ = true;
    }
    ImGui::PopItemWidth();

    // Suggestions follow the typed text; a provider is asked only when the text changes.
    std::string typed(input_.data());
    if (typed != suggestedFor_) {
        suggestedFor_ = typed;
        suggestions_ = typed.empty() ? ConsoleSuggestions{} : console_.Suggest(typed);
    }
    if (!suggestions_.items.empty()) {
        std::string shown;
        for (std::size_t i = 0; i < suggestions_.items.size() && i < 12; ++i)
            shown += (i ? "  " : "") + suggestions_.items[i];
        if (suggestions_.items.size() > 12) shown += "  ...";
        ImGui::TextDisabled("%s", shown.c_str());
    }
    ImGui::End();
    if (!open) console_.Hide();
}

}  // namespace engine
