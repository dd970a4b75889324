#pragma once
// The developer console's command registry: commands registered under a name
// and bound to an object, typed lines parsed and executed, suggestions for the
// word being typed, and the visibility of the on-screen window.
//
// A name answers with one command at a time: the latest registration. The
// same owner registering a name again replaces its earlier command; another
// owner's registration shadows it, and removing the later one (by name and
// owner, or by owner) brings the earlier one back. So two command sets that
// share a name keep it working while either lives. Commands run on the main
// thread; a command may register and unregister commands, itself included.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console/ConsoleCommand.h"

namespace engine {

enum class ConsoleStatus {
    Ok,              // the command ran to its end
    Empty,           // a blank line: nothing to do
    UnknownCommand,  // no command has that name
    BadArguments,    // the words did not convert; the command was not called
    Failed,          // the command raised a failure
};

struct ConsoleResult {
    ConsoleStatus status = ConsoleStatus::Ok;
    std::string message;  // for anything but Ok and Empty: what went wrong
    bool ok() const { return status == ConsoleStatus::Ok || status == ConsoleStatus::Empty; }
};

struct ConsoleSuggestions {
    std::vector<std::string> items;
    std::size_t replaceFrom = 0;  // offset in the line where the word being typed starts
};

class Console {
public:
    Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // The game's console (the on-screen window and the headless runner use it).
    static Console& Instance();

    // Registers every command of the object's descriptor table (T::ConsoleCommands()).
    template <class T>
    int RegisterObject(T& object) {
        int count = 0;
        for (const ConsoleMethod<T>& method : T::ConsoleCommands()) {
            Register(Bind(object, method, method.description));
            ++count;
        }
        return count;
    }

    // Registers one method of the object's descriptor table, found by its
    // name, under that name and without a description. False (and an error
    // line) when the table has no such method.
    template <class T>
    bool RegisterMethod(T& object, std::string_view methodName) {
        for (const ConsoleMethod<T>& method : T::ConsoleCommands()) {
            if (method.name == methodName) {
                Register(Bind(object, method, {}));
                return true;
            }
        }
        ReportMissingMethod(methodName);
        return false;
    }

    void Register(ConsoleCommand command);
    // Registers a developer command: while developer commands are off it is
    // neither found, run, listed nor suggested.
    void RegisterDeveloper(ConsoleCommand command) {
        command.developer = true;
        Register(std::move(command));
    }
    // Off until the game's configuration turns them on, so a player's console
    // offers none of them.
    void SetDeveloperCommands(bool on) { developerCommands_ = on; }
    bool DeveloperCommands() const { return developerCommands_; }
    // Removes the name with every registration of it.
    bool Unregister(std::string_view name);
    // Removes only the owner's registration of the name (an earlier one of
    // another owner answers again); false when the owner holds none.
    bool Unregister(std::string_view name, const void* owner);
    // Removes every registration bound to the object; returns how many.
    int UnregisterObject(const void* owner);

    const ConsoleCommand* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> CommandNames() const;  // sorted
    std::string Usage(std::string_view name) const;

    // Parses and runs one typed line. Unknown commands and arguments that do
    // not convert are reported as warnings; a failure raised by the command is
    // logged as an error. Nothing escapes.
    ConsoleResult Execute(std::string_view line);

    // Suggestions for the word at the end of the line: command names while the
    // first word is typed, then the current parameter's provider texts (or its
    // enumeration names, or true/false), filtered by what is typed so far.
    ConsoleSuggestions Suggest(std::string_view line) const;

    // Lines executed, oldest first (at most kHistorySize).
    const std::vector<std::string>& History() const { return history_; }
    static constexpr std::size_t kHistorySize = 100;

    // The on-screen window shows at once, without animation.
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void Toggle() { visible_ = !visible_; }
    bool IsVisible() const { return visible_; }

    // What the built-in "quit" command does (the application sets it).
    void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

private:
    template <class T>
    static ConsoleCommand Bind(T& object, const ConsoleMethod<T>& method, std::string description) {
        auto call = method.call;
        T* target = &object;
        return ConsoleCommand{method.name, std::move(description), method.params, target,
                              [call, target](const std::vector<ConsoleValue>& v) { call(*target, v); }};
    }
    static void ReportMissingMethod(std::string_view name);
    void RegisterBuiltins();
    void Help(const std::string& name);

    // Per name its registrations, oldest first; the last one answers.
    std::map<std::string, std::vector<ConsoleCommand>, std::less<>> commands_;
    std::vector<std::string> history_;
    std::function<void()> quitHandler_;
    bool visible_ = false;
    bool developerCommands_ = false;
};

}  // namespace engine
