#pragma once
// Which console commands a command set offers without the developer switch.
//
// A command-set entry marked PublicCommandHandler{true} is always available,
// one marked PublicCommandHandler{false} is a cheat registered by
// EnableCheats, and an unmarked entry is a developer command, registered only
// when the developer configuration's devCommands is on at the set's creation.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/console/Console.h"

struct PublicCommandHandler {
    bool unlocked = false;

    using Selector = std::function<bool(const PublicCommandHandler&)>;

    // The console the command sets register in (the game's one unless a test
    // puts its own in).
    static inline engine::Console* console = nullptr;
    static engine::Console& Console() { return console ? *console : engine::Console::Instance(); }

    // The developer configuration's switch, read at each set's creation.
    static bool DevCommands();

    // With the developer switch every entry is registered and there is no
    // list (none); otherwise the always-available entries, by name.
    // The commands other libraries register as developer commands follow the
    // same switch, read here as each set is created.
    template <class T>
    static std::optional<std::vector<std::string>> RegisterInitialHandlers(T& component) {
        Console().SetDeveloperCommands(DevCommands());
        if (DevCommands()) {
            Console().RegisterObject(component);
            return std::nullopt;
        }
        return RegisterPublicHandlers(component, [](const PublicCommandHandler& m) { return m.unlocked; });
    }

    // Registers, bound to the component, each entry with a mark the selector
    // accepts; answers their names in table order.
    template <class T>
    static std::vector<std::string> RegisterPublicHandlers(T& component, const Selector& selector) {
        std::vector<std::string> names;
        for (const auto& method : T::ConsoleCommands()) {
            for (const PublicCommandHandler* mark : method.template MarksOf<PublicCommandHandler>()) {
                if (!selector(*mark)) continue;
                if (Console().RegisterMethod(component, method.name)) names.push_back(method.name);
            }
        }
        return names;
    }
};
