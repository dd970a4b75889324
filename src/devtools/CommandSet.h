#pragma once
// What the two developer-console command sets share: registration at
// creation, the cheats' registration, the opening gesture each frame and the
// unregistration at destruction.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devtools/ConsoleOpenGesture.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/PublicCommandHandler.h"
#include "devtools/SharedConsoleCommands.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/console/SetCommands.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/updates/SceneSingleton.h"

namespace commandset {

// The entry under the switch that offers it; a cheat, and a developer command
// that changes the game, mark the game they run on before they run, in its
// saves too, also when the developer switch registered the cheats without
// EnableCheats.
template <class T>
engine::ConsoleMethod<T> WithAccess(engine::ConsoleMethod<T> e, engine::SetAccess access) {
    auto marking = [](engine::ConsoleMethod<T> entry) {
        entry.call = [inner = std::move(entry.call)](T& set, const std::vector<engine::ConsoleValue>& values) {
            DevCommands::MarkGameCheated();
            inner(set, values);
        };
        return entry;
    };
    switch (access) {
        case engine::SetAccess::Always: return std::move(e).Marked(PublicCommandHandler{true});
        case engine::SetAccess::Cheat: return marking(std::move(e)).Marked(PublicCommandHandler{false});
        case engine::SetAccess::Changing: return marking(std::move(e));
        case engine::SetAccess::Developer: break;
    }
    return e;
}

// A set's own entries, then the commands the libraries added to the scene's
// set of that name, each run on its own state whichever set holds it; built
// again when a library adds more.
template <class T>
class JoinedCommands {
public:
    using Entry = engine::ConsoleMethod<T>;

    JoinedCommands(std::string_view set, std::vector<Entry> own) : set_(set), own_(std::move(own)) {}

    const std::vector<Entry>& Table() {
        const engine::SetCommands& added = engine::SetCommands::Named(set_);
        if (builtAt_ != added.Revision()) {
            table_ = own_;
            for (const engine::SetCommand& command : added.Entries()) {
                const engine::ConsoleCommand& c = command.command;
                auto call = [invoke = c.invoke](T&, const std::vector<engine::ConsoleValue>& values) { invoke(values); };
                table_.push_back(WithAccess(Entry{c.name, c.description, c.params, std::move(call), {}}, command.access));
            }
            builtAt_ = added.Revision();
        }
        return table_;
    }

private:
    std::string set_;
    std::vector<Entry> own_;
    std::vector<Entry> table_;
    std::optional<std::uint64_t> builtAt_;
};

}  // namespace commandset

template <class T>
class CommandSet : public SceneSingleton<T>, public SharedConsoleCommands {
public:
    // Names registered one by one, for removal at destruction; none when the
    // developer switch registered the whole set.
    std::optional<std::vector<std::string>> registeredHandlers;
    ConsoleOpenGesture openGesture;

    void Update() override {
        if (openGesture.Step(engine::Input::TouchCount(), engine::Time::time())) {
            engine::Log::Info("OpenConsole");
            PublicCommandHandler::Console().Show();
        }
    }

    void OnDestroy() override {
        SceneSingleton<T>::OnDestroy();
        if (!registered_) return;
        registered_ = false;
        engine::Console& console = PublicCommandHandler::Console();
        // By name and owner: a name the other set also registered stays with it.
        if (registeredHandlers)
            for (const std::string& name : *registeredHandlers) console.Unregister(name, this->Self());
        console.UnregisterObject(this->Self());
    }

protected:
    void InitializeSingleton() override {
        registeredHandlers = PublicCommandHandler::RegisterInitialHandlers(*Self());
        registered_ = true;
    }

    // Registers the cheats once and removes the command that asked for them.
    void RegisterCheats(const std::string& enablingCommand) {
        std::vector<std::string> names = PublicCommandHandler::RegisterPublicHandlers(
            *Self(), [](const PublicCommandHandler& m) { return !m.unlocked; });
        if (!registeredHandlers) registeredHandlers = std::vector<std::string>{};
        registeredHandlers->insert(registeredHandlers->end(), names.begin(), names.end());
        engine::Log::Info("Cheats enabled - have fun");
        PublicCommandHandler::Console().Unregister(enablingCommand, Self());
        std::erase(*registeredHandlers, enablingCommand);
    }

    T* Self() { return static_cast<T*>(this); }

private:
    bool registered_ = false;
};
