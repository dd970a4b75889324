/*
 * Keeps a list of registrations per name, runs typed lines and offers completions. Execute and
 * Suggest split the line with the same tokenizer and look the command up through Find, so a hidden
 * developer command is unknown to both. Execute converts the arguments before the call and turns
 * whatever the command throws into a logged result. No list in the map may stay empty: Register
 * adds an entry to it, and the removing methods erase a name together with its last registration.
 */
#include "engine/console/Console.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/console/ConsoleParser.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Folds only A to Z, whatever the locale; other bytes are compared as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// An empty prefix matches everything, so a fresh word in Suggest gets the full list.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

}  // namespace

Console::Console() { RegisterBuiltins(); }

// Built on the first call, with its built-in commands already registered.
Console& Console::Instance() {
    static Console console;
    return console;
}

void Console::RegisterBuiltins() {
    Register(ConsoleFunction<std::string>(
        "help", [this](const std::string& name) { Help(name); }, {{"command", ""}},
        "Lists the commands, or shows how to call one"));
    Register(ConsoleFunction<>(
        "quit",
        [this] {
            if (quitHandler_) quitHandler_();
            else Log::Warning("quit: nothing to quit");
        },
        {}, "Quits the game"));
}

void Console::Help(const std::string& name) {
    if (!name.empty()) {
        // Execute catches this for a typed line: "help xyz" logs "help failed: no command 'xyz'".
        if (!Has(name)) throw std::runtime_error(fmt::format("no command '{}'", name));
        Log::Info(Usage(name));
        return;
    }
    const std::vector<std::string> names = CommandNames();
    std::string text = fmt::format("{} commands:", names.size());
    for (const std::string& n : names) text += "\n  " + Usage(n);
    Log::Info(text);
}

void Console::ReportMissingMethod(std::string_view name) {
    Log::Error(fmt::format("Console: no console method '{}' to register", name));
}

void Console::Register(ConsoleCommand command) {
    auto it = commands_.find(command.name);
    if (it == commands_.end()) it = commands_.emplace(command.name, std::vector<ConsoleCommand>{}).first;
    const void* owner = command.owner;
    // The owner's earlier entry goes and the new one is added at the end, so registering again
    // also makes this owner the one that answers: from A, B a second registration by A leaves B,
    // A.
    std::erase_if(it->second, [owner](const ConsoleCommand& c) { return c.owner == owner; });
    it->second.push_back(std::move(command));
}

bool Console::Unregister(std::string_view name) {
    auto it = commands_.find(name);
    if (it == commands_.end()) return false;
    commands_.erase(it);
    return true;
}

bool Console::Unregister(std::string_view name, const void* owner) {
    auto it = commands_.find(name);
    if (it == commands_.end()) return false;
    bool removed = std::erase_if(it->second, [owner](const ConsoleCommand& c) { return c.owner == owner; }) > 0;
    // Find takes the last entry of a list without checking for one, so an emptied name has to go.
    if (it->second.empty()) commands_.erase(it);
    return removed;
}

int Console::UnregisterObject(const void* owner) {
    // Null would otherwise match every registration made without an owner.
    if (!owner) return 0;
    std::size_t removed = 0;
    for (auto it = commands_.begin(); it != commands_.end();) {
        removed += std::erase_if(it->second, [owner](const ConsoleCommand& c) { return c.owner == owner; });
        it = it->second.empty() ? commands_.erase(it) : std::next(it);
    }
    return static_cast<int>(removed);
}

const ConsoleCommand* Console::Find(std::string_view name) const {
    auto it = commands_.find(name);
    if (it == commands_.end()) return nullptr;
    const ConsoleCommand& command = it->second.back();
    // Only the latest registration is looked at. If it is a developer command and those are off,
    // the name answers nothing, even with an ordinary command beneath it.
    return command.developer && !developerCommands_ ? nullptr : &command;
}

std::vector<std::string> Console::CommandNames() const {
    std::vector<std::string> names;
    names.reserve(commands_.size());
    for (const auto& [name, command] : commands_)
        if (Find(name)) names.push_back(name);
    return names;
}

std::string Console::Usage(std::string_view name) const {
    const ConsoleCommand* command = Find(name);
    if (!command) return {};
    std::string text = command->name;
    for (const auto& p : command->params) text.append(" ").append(DescribeConsoleParam(p));
    if (!command->description.empty()) text += " - " + command->description;
    return text;
}

ConsoleResult Console::Execute(std::string_view line) {
    ConsoleTokens split = TokenizeConsoleLine(line);
    // A line that failed to split goes on even without tokens, so that its error is reported.
    if (split.ok() && split.tokens.empty()) return {ConsoleStatus::Empty, {}};

    // Recorded before the checks below, so a mistyped line is in the history too.
    history_.emplace_back(line);
    if (history_.size() > kHistorySize) history_.erase(history_.begin());

    auto reject = [](ConsoleStatus status, std::string message) {
        Log::Warning(message);
        return ConsoleResult{status, std::move(message)};
    };
    if (!split.ok()) return reject(ConsoleStatus::BadArguments, "Console: " + split.error);

    const std::string& name = split.tokens.front().text;
    const ConsoleCommand* command = Find(name);
    if (!command) {
        return reject(ConsoleStatus::UnknownCommand,
                      fmt::format("Console: unknown command '{}' (type help for the list)", name));
    }
    std::vector<std::string> words;
    for (std::size_t i = 1; i < split.tokens.size(); ++i) words.push_back(split.tokens[i].text);
    // Conversion is complete before the call, so on an error the command has not run at all.
    ConsoleArguments args = ConvertConsoleArguments(command->params, words);
    if (!args.ok()) {
        return reject(ConsoleStatus::BadArguments,
                      fmt::format("{}: {}; usage: {}", name, args.error, Usage(name)));
    }

    // The command may unregister itself while it runs: call a copy.
    auto invoke = command->invoke;
    std::string commandName = name;
    try {
        invoke(args.values);
    } catch (const std::exception& e) {
        std::string message = fmt::format("{} failed: {}", commandName, e.what());
        Log::Error(message);
        return {ConsoleStatus::Failed, std::move(message)};
    } catch (...) {
        std::string message = fmt::format("{} failed: unknown error", commandName);
        Log::Error(message);
        return {ConsoleStatus::Failed, std::move(message)};
    }
    return {ConsoleStatus::Ok, {}};
}

ConsoleSuggestions Console::Suggest(std::string_view line) const {
    ConsoleSuggestions result;
    ConsoleTokens split = TokenizeConsoleLine(line);
    std::vector<ConsoleToken>& tokens = split.tokens;
    // A blank after the last word starts a new, still empty word.
    bool freshWord = tokens.empty() || tokens.back().end < line.size();
    // A token's end lies just past its word: "help" is still being typed and is replaced from 0,
    // while "help " starts an empty word at 5.
    std::string typed = freshWord ? std::string() : tokens.back().text;
    result.replaceFrom = freshWord ? line.size() : tokens.back().begin;
    std::size_t wordIndex = freshWord ? tokens.size() : tokens.size() - 1;

    auto offer = [&](const std::vector<std::string>& texts) {
        for (const auto& t : texts)
            if (StartsWithIgnoreCase(t, typed)) result.items.push_back(t);
    };
    if (wordIndex == 0) {
        offer(CommandNames());
        return result;
    }
    const ConsoleCommand* command = Find(tokens.front().text);
    if (!command) return result;

    // Which parameter the word belongs to; a vector written as three words spans three.
    std::size_t word = 1;
    const ConsoleParam* param = nullptr;
    for (const auto& p : command->params) {
        std::size_t span = 1;
        if (p.kind == ConsoleParamKind::Vector3 && word < tokens.size() &&
            tokens[word].text.find(',') == std::string::npos)
            span = 3;
        // Example with a vector and then a second parameter: in "go 1 2 3 x" words 1 to 3 belong
        // to the vector and x, word 4, to the second; in "go 1,2,3 x" the vector takes word 1 only
        // and x is word 2.
        if (wordIndex < word + span) {
            param = &p;
            break;
        }
        word += span;
    }
    // The word lies beyond the last parameter.
    if (!param) return result;

    // A provider takes precedence over the enumeration names and true/false.
    if (param->suggestions) {
        try {
            offer(param->suggestions());
        } catch (const std::exception& e) {
            // A provider that cannot answer offers nothing; the reason goes to the log once per call.
            Log::Warning(fmt::format("{}: no suggestions for '{}': {}", command->name, param->name, e.what()));
        } catch (...) {
            Log::Warning(fmt::format("{}: no suggestions for '{}'", command->name, param->name));
        }
    } else if (param->kind == ConsoleParamKind::Enum) {
        std::vector<std::string> names;
        for (const auto& e : param->enumValues) names.push_back(e.name);
        offer(names);
    } else if (param->kind == ConsoleParamKind::Bool) {
        offer({"true", "false"});
    }
    return result;
}

}  // namespace engine
