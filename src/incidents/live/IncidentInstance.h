#pragma once
// One live incident of a duty, built from a catalogue type over several
// frames: its scenes with their persons, works, waypoints and timers, and for
// calls the conversation and dialog. Every script of the type runs here: the
// instance supplies the scopes, catches failures and offers the operations
// scripts call (spawn, solve or fail a scene, opinions, report lines, the
// call's actions). It never touches the map: scene requests are events.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprNodes.h"
#include "foundation/expressions/ExprParsedOrRaw.h"
#include "mapdata/poi/Location.h"
#include "mapdata/poi/PoiType.h"

class CityArea;
class District;
class IIncidentConversation;
class ILocationProvider;
class IncidentDialog;
class IncidentScene;
class IncidentType;
class NavConnection;
class QuorvaneExpressions;

// An entry of an incident's element map: any registered object (a scene, an
// element, a call line), read by scripts as that object.
struct IncidentMapEntry {
    engine::ObjectRef ref;
};

namespace engine {
// A place as scripts see it (kind, position, address, unknown flag).
template <>
struct ExternalClass<Location> {
    static void Describe(ClassBuilder<Location>& c);
};

template <>
struct ValueTraits<IncidentMapEntry> {
    static constexpr Holding holding = Holding::Shared;
    static const TypeInfo* type();
    static Value to(const IncidentMapEntry& v, const std::shared_ptr<void>&) { return Value(v.ref); }
    static IncidentMapEntry from(const Value& v) {
        if (v.IsNone()) return {};
        if (!v.Is<ObjectRef>()) throw InvalidCastError("an element map entry must be an object");
        return {v.Get<ObjectRef>()};
    }
    static void store(IncidentMapEntry& dst, const Value& v) { dst = from(v); }
};
}  // namespace engine

class IncidentInstance : public std::enable_shared_from_this<IncidentInstance> {
public:
    static void Describe(engine::ClassBuilder<IncidentInstance>& c);
    using ElementMap = std::map<std::string, IncidentMapEntry>;
    using Response = engine::RoutineResponse<std::shared_ptr<IncidentInstance>>;

    class Builder {
    public:
        Builder(std::shared_ptr<IncidentType> type, std::shared_ptr<QuorvaneExpressions> expressions);
        Builder& SetFuncLibrary(engine::Value library);
        Builder& SetCityArea(std::weak_ptr<::CityArea> area);
        Builder& SetDistrict(::District* district);
        Builder& SetLocationProvider(std::shared_ptr<ILocationProvider> provider);
        // A city provider over the city area and district when none was set.
        engine::Routine Build(std::shared_ptr<Response> resultInstance, bool breakOnFail);

        std::shared_ptr<::IncidentType> incidentType;
        std::shared_ptr<::QuorvaneExpressions> quorvaneExpressions;
        engine::Value funcLibrary;
        std::weak_ptr<::CityArea> cityArea;
        ::District* district = nullptr;
        std::shared_ptr<ILocationProvider> locationProvider;
    };

    // One step per frame; the response holds the instance from the first step on.
    static engine::Routine CreateIncidentInstance(std::shared_ptr<IncidentType> type,
                                                  std::shared_ptr<QuorvaneExpressions> expressions,
                                                  engine::Value funcLib,
                                                  std::shared_ptr<ILocationProvider> locationProvider,
                                                  std::shared_ptr<Response> resultInstance, bool breakOnFail);

    IncidentInstance();
    ~IncidentInstance();

    // Runs a script with the scopes function library, invoker[, invoker2],
    // this instance, element map. Failures are logged; the caller goes on.
    void Exec(const engine::Value& invoker, const ExprParsedOrRaw& expr);
    void Exec(const engine::Value& invoker, const engine::Value& invoker2, const ExprParsedOrRaw& expr);
    template <class T>
    void Exec(const std::shared_ptr<T>& invoker, const ExprParsedOrRaw& expr) {
        Exec(engine::Value(engine::ObjectRef::Of(invoker)), expr);
    }
    void AddIdMapping(const std::string& id, engine::ObjectRef obj);
    // Drops the entry of that id when it is that object (an object that goes
    // before the instance, such as a call's line).
    void RemoveIdMapping(const std::string& id, const void* object);
    const ElementMap& idToIncidentElement() const { return idToIncidentElement_; }

    // Queries.
    std::optional<Location> GetPOI(PoiType type);
    // The kind name upper-cased; a name of no kind gives none and an error line.
    std::optional<Location> AtPOI(const std::string& kindName);
    std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3 position);
    engine::Vector3 ScenePosition(const std::string& sceneId);
    std::int32_t GetIncidentType(bool& hasZombie) const;
    bool IsNotifable() const;
    bool Failed() const { return failed_; }
    // This instance's first scene of that id.
    std::shared_ptr<IncidentScene> SceneById(const std::string& sceneId) const;

    // The country of the first district of the duty's city; empty without one.
    static std::string TryGetCountryIso();
    // The emergency-number rules on one call line of this instance's conversation.
    static void TryToReplace911Text(IIncidentConversation& conversation, const std::string& lineId, bool use911Line,
                                    const std::string& countryIso);
    static void TryToReplace112Text(IIncidentConversation& conversation, const std::string& lineId, bool use112Line,
                                    bool callFrom911, const std::string& countryIso);

    // Operations scripts call; each answers the script's value.
    bool SpawnScene(const std::string& sceneId);
    bool SpawnSceneAtPosition(const std::string& sceneId, std::shared_ptr<Location> location);
    // AtPOI for scripts: the place, or none.
    std::shared_ptr<Location> ScriptAtPOI(const std::string& kindName);
    bool SolveScene(const std::string& sceneId);
    bool SolveOrRemoveScene(const std::string& sceneId);
    bool SolveSceneSearchNotActivateSearchSceneId(const std::string& sceneId);
    bool FailScene(const std::string& sceneId);
    bool StopSceneMovement(const std::string& sceneId);
    bool IncreaseSceneMovement(const std::string& sceneId, float value);
    bool ChangeSearchWorkAmount(const std::string& sceneId, float value);
    bool ResolveRemainingSearches();
    bool AddAAR(const std::string& key, const std::string& sceneId);
    // "name=value", "name+=value" or "name-=value" on opinionOnSuccess or opinionOnIgnore.
    bool OpinionEffect(const std::string& exp, const std::string& sceneId);
    bool SetBackgroundElement(const std::string& sceneId, const std::string& element, float value);
    bool SendMailFrom(const std::string& mailId, const std::string& senderId);
    bool AddMoney(float amount);
    bool Kill(const std::string& personId);
    bool Action(const std::string& action);
    // Whether `Action` knows the word (any letter case).
    static bool IsKnownAction(const std::string& action);
    bool FailDuty(const std::string& reasonKey);
    bool IncreaseCorrectAnswer();
    bool DeactivateTimer(const std::string& id);
    bool PlayBackgroundSound(const std::string& sound);
    bool SetBackgroundSound(const std::string& lineId, const std::string& sound);
    bool SpawnBigFireEventFire();
    bool SpawnCampaignBigFireEventFire();
    bool LogType(const engine::Value& object);

    // Names handed over by scripts or files (sounds, folders) must be plain
    // names: no separators, "..", absolute or drive paths.
    static bool IsPlainName(const std::string& name);
    // A folder below the data folder: relative, "/"-separated, without "..".
    static bool IsDataFolder(const std::string& folder);

    std::shared_ptr<::IncidentType> Type;
    std::shared_ptr<IncidentDialog> Dialog;
    std::vector<std::shared_ptr<IncidentScene>> Scenes;
    std::shared_ptr<ILocationProvider> LocationProvider;
    float opinionEffect = 0;
    bool IsScenario = false;
    bool disableScenarioIcon = false;
    std::shared_ptr<IIncidentConversation> conversation;
    std::shared_ptr<::QuorvaneExpressions> expressions;
    engine::Value funcLib;
    engine::Event<const std::string&, const std::optional<Location>&> onSceneSpawnAction;
    engine::Event<const std::string&> onSceneSolveAction;
    engine::Event<const std::string&> onSceneFailAction;
    static inline bool SkipSearchSceneId = false;

private:
    void Run(ExprContext& context, const engine::Value& invoker, const ExprParsedOrRaw& expr);
    engine::Value SelfValue();
    engine::Value MapValue();

    ElementMap idToIncidentElement_;
    ExprContext helpTab;
    int runDepth_ = 0;
    bool failed_ = false;
};
