#pragma once
// What the two developer-console command sets share: registration at
// creation, the cheats' registration, the opening gesture each frame and the
// unregistration at destruction.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "devtools/ConsoleOpenGesture.h"
#include "devtools/PublicCommandHandler.h"
#include "devtools/SharedConsoleCommands.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/updates/SceneSingleton.h"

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
