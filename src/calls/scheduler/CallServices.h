#pragma once
// What the call scheduler needs of subsystems not written yet, each a small
// interface owned here with a default that stands in until its owner installs
// the real one, and the scheduler of the loaded city.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "model/story/ScenarioConversations.h"
#include "engine/core/Seam.h"

class Conversation;
class IncidentType;

// A call made playable: its type and the conversation built from its dialog.
class LoadedCall {
public:
    std::shared_ptr<IncidentType> Type;
    std::shared_ptr<Conversation> conversation;
    bool Failed = false;
};

// Builds the incident of a loaded call type. The incidents' instance builder
// takes this job once it exists (scenes, location, the 911/112 rewriting); the
// default builds the call's conversation the way that builder does: fields
// from the type, the timers' and then each line's `properties` script.
class ICallIncidentBuilder {
public:
    virtual ~ICallIncidentBuilder() = default;
    virtual engine::Routine Build(std::shared_ptr<IncidentType> type, ScenarioConversations& scheduler,
                                  std::shared_ptr<CallLocationProvider> location,
                                  std::shared_ptr<ScenarioConversations::CallResult> result);
    // The default's work, at once: the conversation of the type (none without a dialog).
    static std::shared_ptr<Conversation> BuildConversationNow(const IncidentType& type, const engine::Value& funcLib);
};

// Where random calls go: the call window's `TryStartCall` (id, no forced
// reload, no planned answers, first line, no callback). Until the call window
// installs itself a random call is only logged.
class ICallStarter {
public:
    virtual ~ICallStarter() = default;
    virtual engine::Routine TryStartCall(std::string id, bool forceReload, std::string firstLine);
};

struct CallServices {
    static ICallIncidentBuilder& Builder() { return builder.Get(); }
    static ICallStarter& Starter() { return starter.Get(); }
    static Seam<ICallIncidentBuilder> builder;
    static Seam<ICallStarter> starter;
    // The scheduler of the loaded city; made by the city set-up, none before.
    static inline std::shared_ptr<ScenarioConversations> scheduler;
};
