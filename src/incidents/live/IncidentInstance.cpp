/*
 * Holds one live incident: a coroutine builds it from its type, and scripts then act on it through
 * the operations further down. Build settles the location provider, after which
 * CreateIncidentInstance makes the scenes, initialises them and loads the call dialog, in that
 * order. Scenes, onsite items and dialog lines go into one id map, which Exec hands to each script
 * beside the function library, the invoker and the instance. Operations called by scripts mostly
 * pass the request on through events, the marker service or the call window, while some change the
 * matching scene directly.
 */
#include "incidents/live/IncidentInstance.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/random/RandomSource.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/live/IncidentScene.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/Navigation.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/story/ScenarioConversations.h"

CR_REGISTER(IncidentInstance);

// Gives map entries the type info of IncidentElementBase instead of one of their own; the map
// itself mixes scenes, onsite items and dialog lines.
const engine::TypeInfo* engine::ValueTraits<IncidentMapEntry>::type() { return engine::typeOf<IncidentElementBase>(); }

void engine::ExternalClass<Location>::Describe(engine::ClassBuilder<Location>& c) {
    c.field("poiType", &Location::poiType);
    c.field("position", &Location::position);
    c.field("address", &Location::address);
    c.field("unknown", &Location::unknown);
}

void IncidentInstance::Describe(engine::ClassBuilder<IncidentInstance>& c) {
    c.field("opinionEffect", &IncidentInstance::opinionEffect);
    c.field("IsScenario", &IncidentInstance::IsScenario);
    c.field("disableScenarioIcon", &IncidentInstance::disableScenarioIcon);
    c.property("Failed", &IncidentInstance::Failed);
    // Worked out from the first scene on each read, so the answer can change while Scenes is being
    // filled.
    c.property("IsNotifable", &IncidentInstance::IsNotifable);
    // Every operation scripts call is declared callable here, one by one:
    // the call check stays at its level for everything else.
    c.method("SpawnScene", &IncidentInstance::SpawnScene).scriptCallable().params({"sceneId"});
    c.method("SpawnSceneAtPosition", &IncidentInstance::SpawnSceneAtPosition).scriptCallable().params({"sceneId", "location"});
    // The script name AtPOI is bound to ScriptAtPOI, not to the C++ AtPOI. The script variant
    // returns a shared pointer, the same type SpawnSceneAtPosition takes, so a script can hand the
    // result of one call to the other.
    c.method("AtPOI", &IncidentInstance::ScriptAtPOI).scriptCallable().params({"kindName"});
    c.method("SolveScene", &IncidentInstance::SolveScene).scriptCallable().params({"sceneId"});
    c.method("SolveOrRemoveScene", &IncidentInstance::SolveOrRemoveScene).scriptCallable().params({"sceneId"});
    c.method("SolveSceneSearchNotActivateSearchSceneId", &IncidentInstance::SolveSceneSearchNotActivateSearchSceneId)
        .scriptCallable()
        .params({"sceneId"});
    c.method("FailScene", &IncidentInstance::FailScene).scriptCallable().params({"sceneId"});
    c.method("StopSceneMovement", &IncidentInstance::StopSceneMovement).scriptCallable().params({"sceneId"});
    c.method("IncreaseSceneMovement", &IncidentInstance::IncreaseSceneMovement).scriptCallable().params({"sceneId", "value"});
    c.method("ChangeSearchWorkAmount", &IncidentInstance::ChangeSearchWorkAmount).scriptCallable().params({"sceneId", "value"});
    c.method("ResolveRemainingSearches", &IncidentInstance::ResolveRemainingSearches).scriptCallable();
    c.method("AddAAR", &IncidentInstance::AddAAR).scriptCallable().params({"key", "sceneId"});
    c.method("OpinionEffect", &IncidentInstance::OpinionEffect).scriptCallable().params({"exp", "sceneId"});
    c.method("SetBackgroundElement", &IncidentInstance::SetBackgroundElement)
        .scriptCallable()
        .params({"sceneId", "element", "value"});
    c.method("SendMailFrom", &IncidentInstance::SendMailFrom).scriptCallable().params({"mailId", "senderId"});
    c.method("AddMoney", &IncidentInstance::AddMoney).scriptCallable().params({"amount"});
    c.method("Kill", &IncidentInstance::Kill).scriptCallable().params({"personId"});
    c.method("Action", &IncidentInstance::Action).scriptCallable().params({"action"});
    c.method("FailDuty", &IncidentInstance::FailDuty).scriptCallable().params({"reasonKey"});
    c.method("IncreaseCorrectAnswer", &IncidentInstance::IncreaseCorrectAnswer).scriptCallable();
    c.method("DeactivateTimer", &IncidentInstance::DeactivateTimer).scriptCallable().params({"id"});
    c.method("PlayBackgroundSound", &IncidentInstance::PlayBackgroundSound).scriptCallable().params({"sound"});
    c.method("SetBackgroundSound", &IncidentInstance::SetBackgroundSound).scriptCallable().params({"lineId", "sound"});
    c.method("SpawnBigFireEventFire", &IncidentInstance::SpawnBigFireEventFire).scriptCallable();
    c.method("SpawnCampaignBigFireEventFire", &IncidentInstance::SpawnCampaignBigFireEventFire).scriptCallable();
}

IncidentInstance::IncidentInstance() = default;
IncidentInstance::~IncidentInstance() = default;

// ---- builder ----

IncidentInstance::Builder::Builder(std::shared_ptr<::IncidentType> type, std::shared_ptr<::QuorvaneExpressions> expressions)
    : incidentType(std::move(type)), quorvaneExpressions(std::move(expressions)) {}
// Optional step: a library left as None is replaced by EMPTY_FUNC_LIB during the build, and again
// on each Exec.
IncidentInstance::Builder& IncidentInstance::Builder::SetFuncLibrary(engine::Value library) {
    funcLibrary = std::move(library);
    return *this;
}
IncidentInstance::Builder& IncidentInstance::Builder::SetCityArea(std::weak_ptr<::CityArea> area) {
    cityArea = std::move(area);
    return *this;
}
IncidentInstance::Builder& IncidentInstance::Builder::SetDistrict(::District* district) {
    this->district = district;
    return *this;
}
IncidentInstance::Builder& IncidentInstance::Builder::SetLocationProvider(std::shared_ptr<ILocationProvider> provider) {
    locationProvider = std::move(provider);
    return *this;
}

// A provider set on the builder wins, and the builder's city area and district are then not used.
// Without one, a CityLocationProvider is made from them; its district may be null, in which case
// PickDistrict tries to choose one. The coroutine takes its arguments by value, so it does not
// depend on the builder staying alive.
engine::Routine IncidentInstance::Builder::Build(std::shared_ptr<Response> resultInstance, bool breakOnFail) {
    std::shared_ptr<ILocationProvider> provider = locationProvider;
    if (!provider) provider = std::make_shared<CityLocationProvider>(cityArea, district);
    return CreateIncidentInstance(incidentType, quorvaneExpressions, funcLibrary, provider, std::move(resultInstance),
                                  breakOnFail);
}

namespace {

// Null when there is no game manager; callers have to cope with a missing city.
std::shared_ptr<CityArea> DutyCity() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea : nullptr;
}

// Step 2 of the build: a district of the duty's city with every kind the type needs.
void PickDistrict(const IncidentType& type, ILocationProvider* provider) {
    // Only a city provider without a district is touched. A district set on the builder, or a
    // provider of another kind, stays as given.
    auto* city = dynamic_cast<CityLocationProvider*>(provider);
    if (!city || city->GetDistrict()) return;
    std::shared_ptr<CityArea> area = DutyCity();
    // The provider's own city is a fallback, asked only when the duty has none.
    if (!area) area = city->cityArea.lock();
    if (!area) return;
    // With no required kinds the test below holds for every non-null district. A district without
    // POI data is judged by its list of kinds alone.
    const std::vector<PoiType> required = type.GetPOIRequired();
    std::vector<District*> candidates;
    for (District* d : area->LandDistricts())
        // Listed kinds with points only (every district lists ROAD).
        if (d && std::all_of(required.begin(), required.end(), [d](PoiType t) {
                return std::find(d->existingPois.begin(), d->existingPois.end(), t) != d->existingPois.end() &&
                       (!d->POI() || d->POI()->HasPoiOfType(t));
            }))
            candidates.push_back(d);
    // With no fitting district the provider keeps its null district and the build goes on. The
    // index relies on Range leaving out its upper end: with 3 candidates the valid picks are 0, 1
    // and 2.
    if (!candidates.empty())
        city->SetDistrict(candidates[GameRandom::Shared().Range(0, static_cast<int>(candidates.size()))]);
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes outside ASCII.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The search resumes behind the inserted text, so a replacement that contains the search text is
// not replaced again. `from` must not be empty: an empty text matches at every position and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// Runs in stages, giving control back at each co_yield. Parameters are taken by value because the
// coroutine frame must own them across those pauses; a reference could outlive what the caller
// passed.
engine::Routine IncidentInstance::CreateIncidentInstance(std::shared_ptr<::IncidentType> type,
                                                         std::shared_ptr<::QuorvaneExpressions> expressions,
                                                         engine::Value funcLib,
                                                         std::shared_ptr<ILocationProvider> locationProvider,
                                                         std::shared_ptr<Response> resultInstance, bool breakOnFail) {
    auto instance = std::make_shared<IncidentInstance>();
    instance->helpTab.scopes.resize(4);
    instance->Type = type;
    // Run dereferences the expressions without a check, so a missing one is replaced here.
    instance->expressions = expressions ? expressions : std::make_shared<::QuorvaneExpressions>();
    instance->LocationProvider = locationProvider;
    // The result is handed over before anything is built. The holder can therefore see an instance
    // without scenes or conversation until the routine ends, and even a null type yields an
    // instance, one with a null Type.
    if (resultInstance) resultInstance->Set(instance);
    if (!type) co_return;
    co_yield nullptr;

    // The district is settled before any scene is initialised, so point lookups made from the
    // scene stage on go to a provider that already has its district, if one fitted.
    PickDistrict(*type, locationProvider.get());
    instance->IsScenario = type->isScenario;
    instance->funcLib = funcLib.IsNone() ? QuorvaneExpressions::EMPTY_FUNC_LIB() : funcLib;
    instance->Scenes.clear();
    co_yield nullptr;

    // All scenes are created and mapped before the first Init, so a script running while scene 0
    // initialises can already find scene 2 by id.
    for (const auto& sceneTemplate : type->scenes) {
        auto scene = std::make_shared<IncidentScene>();
        // A null template still produces a scene, without an id. That keeps positions in Scenes
        // equal to those in type->scenes, which the Init loop relies on when it pairs them by
        // index.
        if (sceneTemplate) {
            scene->id = sceneTemplate->id;
            scene->actionOnEnd = sceneTemplate->actionOnEnd;
            scene->actionOnIgnore = sceneTemplate->actionOnIgnore;
        }
        scene->isSolvable = type->isSolvable;
        instance->Scenes.push_back(scene);
        if (!scene->id.empty()) instance->AddIdMapping(scene->id, engine::ObjectRef::Of(scene));
    }
    co_yield nullptr;

    const std::string c911 = IncidentScene::c_911;
    const bool callFrom911 = type->id.find(c911) != std::string::npos;
    for (std::size_t i = 0; i < instance->Scenes.size(); ++i) {
        const auto& scene = instance->Scenes[i];
        const auto& sceneTemplate = i < type->scenes.size() ? type->scenes[i] : nullptr;
        // A failed Init stops the build only when breakOnFail is set; the scenes after it then
        // stay uninitialised and failed_ marks the instance. Otherwise the scene remains in the
        // list and the build continues.
        if (!scene->Init(static_cast<int>(i), sceneTemplate, instance, breakOnFail) && breakOnFail) {
            instance->failed_ = true;
            co_return;
        }
        // Items are mapped under scene id, underscore and item id, so item "man" in scene "house"
        // is found as "house_man". The prefix lets two scenes use the same item id. In a scene
        // without an id the key becomes "_man".
        for (const auto& item : scene->onsiteItems)
            if (item) instance->AddIdMapping(scene->id + "_" + item->id, engine::ObjectRef::Of(item));
    }
    co_yield nullptr;

    // An incident without a dialog is complete here, and its conversation stays unset; later code
    // such as DeactivateTimer checks for that.
    if (!type->dialog) co_return;
    // The call scheduler names its folders from the data root.
    std::string folder = type->loadPath;
    // Only the local copy is shortened, for the check below: with root "data", "data/calls/a"
    // becomes "calls/a". The added slash keeps a sibling such as "database/a" from counting as
    // inside the root. type->loadPath keeps its full form.
    if (const std::string& root = engine::Resources::Root(); !root.empty() && folder.starts_with(root + "/"))
        folder.erase(0, root.size() + 1);
    if (!IsDataFolder(folder)) {
        engine::Log::Error(fmt::format("Call folder refused for {0}: '{1}'", type->id, type->loadPath));
        // The build continues with an empty path. The type is shared, so the cleared path is also
        // what every other holder of this type sees from now on. This has to come before
        // NewConversation, which receives the type.
        type->loadPath.clear();
    }
    instance->conversation = IncidentsServices::CallWindow().NewConversation(*type);
    // Marking the first scene has to precede the search below, which takes the first caller scene
    // it meets. A caller scene also makes GetIncidentType return 0.
    if (callFrom911) {
        if (instance->Scenes.empty())
            engine::Log::Error("instance.conversation.id=" + type->id + "false instance.Scenes.Count > 0");
        else
            instance->Scenes.front()->isCallerScene = true;
    }
    std::shared_ptr<IncidentScene> callerScene;
    for (const auto& scene : instance->Scenes)
        if (scene->isCallerScene) {
            callerScene = scene;
            break;
        }
    // Set before the conversation is checked, so Dialog exists even when the call window gave no
    // conversation.
    instance->Dialog = std::make_shared<IncidentDialog>(type->dialog->options);
    if (!instance->conversation) co_return;
    IIncidentConversation& conversation = *instance->conversation;
    conversation.SetCallerScene(callerScene);
    conversation.DialogTimers() = type->dialog->dialogTimers;
    // Timer scripts run before the dialog is loaded. Dialog lines enter the id map only in the
    // last loop, so these scripts cannot look them up by id yet.
    for (const auto& timer : conversation.DialogTimers())
        if (timer) instance->Exec(timer, timer->properties);
    // The loop below asks the conversation for its lines by option id, so loading has to come
    // first.
    co_yield conversation.LoadFrom(type->dialog);

    const std::string iso = TryGetCountryIso();
    for (const auto& option : type->dialog->options) {
        if (!option) continue;
        engine::ObjectRef line = conversation.Line(option->id);
        // Mapped before its script runs, so the script can find its own line by id, along with
        // those of earlier options but not of later ones.
        instance->AddIdMapping(option->id, line);
        instance->Exec(engine::Value(line), option->properties);
        // The number swaps come after the option's script and so read the line text as it stands
        // once that script has run. At most one of the two acts on a line, because their country
        // tests exclude each other.
        TryToReplace911Text(conversation, option->id, option->possibilityToUse911, iso);
        TryToReplace112Text(conversation, option->id, option->possibilityToUse112, ScenarioConversations::IsCallFrom911(type->id), iso);
    }
}

// ---- scripts ----

engine::Value IncidentInstance::SelfValue() { return engine::Value(engine::ObjectRef::Of(shared_from_this())); }

// Refers to the map member itself, not to a copy, and passes the instance as owner so that the map
// outlives the reference.
engine::Value IncidentInstance::MapValue() {
    return engine::Value(engine::ObjectRef::Of(&idToIncidentElement_, std::shared_ptr<void>(shared_from_this())));
}

// Runs one expression for both Exec variants. The result is only compared with ERROR and then
// dropped, so a script's return value has no effect here. A std::exception leaving the expression
// is logged with incident, invoker type and expression text, and does not reach the caller.
void IncidentInstance::Run(ExprContext& context, const engine::Value& invoker, const ExprParsedOrRaw& expr) {
    ++runDepth_;
    try {
        const engine::Value value = expr.Run(*expressions, context, true);
        if (value == QuorvaneExpressions::ERROR())
            engine::Log::Error(fmt::format("Script execution error in: {0}", expr.ToString()));
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Log::Error(fmt::format(
            "Script exception at <color=red>{0}</color> incident for object of type <color=red>{1}</color>, offending "
            "expression <color=red>{2}</color>",
            Type ? Type->id : std::string(), invoker.TypeName(), expr.ToString()));
    }
    // Reached after a normal run and after a caught exception alike. Exec reuses helpTab only at
    // depth 0, so the count has to return to its former value.
    --runDepth_;
}

// Runs a script on behalf of one object. An expression with neither text nor parsed form is
// skipped without a log entry. For a call made inside a running script the depth is already 1 or
// more, so the local context is used.
void IncidentInstance::Exec(const engine::Value& invoker, const ExprParsedOrRaw& expr) {
    if (expr.raw.empty() && !expr.parsed) return;
    // A run nested in another (a script calling back into this instance)
    // gets its own scopes, so the outer run's scopes stay as they were.
    ExprContext nested;
    ExprContext& context = runDepth_ == 0 ? helpTab : nested;
    context.scopes.resize(4);
    // The order of scopes is fixed: function library, invoker, this instance, id map. The variant
    // with two invokers puts the second one between the first and the instance, making five.
    context.scopes[0] = funcLib.IsNone() ? QuorvaneExpressions::EMPTY_FUNC_LIB() : funcLib;
    context.scopes[1] = invoker;
    context.scopes[2] = SelfValue();
    context.scopes[3] = MapValue();
    Run(context, invoker, expr);
    // The reused list must not keep the instance (or the invoker) alive.
    for (engine::Value& scope : context.scopes) scope = engine::Value();
}

// Always builds its own context, so it needs neither the depth test nor the clearing at the end.
// An exception is logged with the type of the first invoker only.
void IncidentInstance::Exec(const engine::Value& invoker, const engine::Value& invoker2, const ExprParsedOrRaw& expr) {
    if (expr.raw.empty() && !expr.parsed) return;
    ExprContext context(std::vector<engine::Value>{funcLib.IsNone() ? QuorvaneExpressions::EMPTY_FUNC_LIB() : funcLib,
                                                   invoker, invoker2, SelfValue(), MapValue()});
    Run(context, invoker, expr);
}

// The last mapping of an id wins: a dialog option with the same id as a scene replaces that scene
// in the map. Empty ids are ignored.
void IncidentInstance::AddIdMapping(const std::string& id, engine::ObjectRef obj) {
    if (id.empty()) return;
    idToIncidentElement_[id] = IncidentMapEntry{std::move(obj)};
}

// Compares the address as well as the id, so an object whose id has since been taken over by
// another cannot remove the newer entry.
void IncidentInstance::RemoveIdMapping(const std::string& id, const void* object) {
    auto it = idToIncidentElement_.find(id);
    if (it != idToIncidentElement_.end() && it->second.ref.get() == object) idToIncidentElement_.erase(it);
}

// ---- queries ----

std::optional<Location> IncidentInstance::GetPOI(PoiType type) {
    return LocationProvider ? LocationProvider->GetPOI(type) : std::nullopt;
}

// Upper-cases the name before comparing it with the enum's member names, so "road" finds ROAD. An
// unknown kind is logged; a known kind for which the provider has no point comes back empty
// without a log entry here.
std::optional<Location> IncidentInstance::AtPOI(const std::string& kindName) {
    std::string upper = kindName;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [name, value] : engine::typeOf<PoiType>()->enumMembers)
        if (name == upper) return GetPOI(static_cast<PoiType>(value));
    engine::Log::Error(fmt::format("No point kind '{0}' for incident {1}", kindName, Type ? Type->id : std::string()));
    return std::nullopt;
}

std::shared_ptr<NavConnection> IncidentInstance::GetRoadAtPosition(engine::Vector3 position) {
    return LocationProvider ? LocationProvider->GetRoadAtPosition(position) : nullptr;
}

// An unknown scene gives a default Vector3 and a warning. The returned value alone does not tell
// that case from a real position with the same coordinates.
engine::Vector3 IncidentInstance::ScenePosition(const std::string& sceneId) {
    engine::Vector3 at{};
    if (!LiveIncidentServices::Markers().ScenePosition(sceneId, at)) {
        engine::Log::Warning(fmt::format(
            "Couldn't find scene with id: {0} or scene don't contain sceneMovement script", sceneId));
        return {};
    }
    return at;
}

// Combines the scene types bit by bit: scenes with 1 and 4 give 5. The first caller scene ends the
// loop with 0, but hasZombie keeps what the scenes before it set.
std::int32_t IncidentInstance::GetIncidentType(bool& hasZombie) const {
    std::int32_t flags = 0;
    hasZombie = false;
    for (const auto& scene : Scenes) {
        if (scene->isCallerScene) return 0;
        flags |= scene->finalSceneType;
        if (scene->sceneHints() && scene->sceneHints()->hasZombie) hasZombie = true;
    }
    return flags;
}

// The first scene decides for the whole incident; without scenes the answer is true.
bool IncidentInstance::IsNotifable() const { return Scenes.empty() || !Scenes.front()->dontNotify; }

// Exact, case-sensitive match. With duplicate ids the first scene is returned, whereas the id map
// holds the one mapped last.
std::shared_ptr<IncidentScene> IncidentInstance::SceneById(const std::string& sceneId) const {
    for (const auto& scene : Scenes)
        if (scene->id == sceneId) return scene;
    return nullptr;
}

// Takes the country of the city's first land district, not of the district chosen for this
// incident. The result is empty without a city or districts; the 911 swap then does nothing, and
// the 112 swap treats it like any country other than US or CA.
std::string IncidentInstance::TryGetCountryIso() {
    std::shared_ptr<CityArea> area = DutyCity();
    if (!area) return {};
    std::vector<District*> districts = area->LandDistricts();
    return districts.empty() ? std::string() : districts.front()->CountryIso();
}

// Acts only for US and CA and only on options that ask for it: "Dial 112" becomes "Dial 911". Line
// "1" is the greeting, so its voice is switched along with the text.
void IncidentInstance::TryToReplace911Text(IIncidentConversation& conversation, const std::string& lineId,
                                           bool use911Line, const std::string& iso) {
    if (!use911Line || (iso != "US" && iso != "CA")) return;
    std::string text = conversation.LineText(lineId);
    ReplaceAll(text, "112", "911");
    conversation.SetLineText(lineId, text);
    if (lineId == "1") conversation.SetGreetingVoice(lineId, true);
}

void IncidentInstance::TryToReplace112Text(IIncidentConversation& conversation, const std::string& lineId,
                                           bool use112Line, bool callFrom911, const std::string& iso) {
    // The greeting of a 911 call is changed even when its option does not ask for it; other lines
    // need the flag.
    if (!use112Line && !(lineId == "1" && callFrom911)) return;
    if (iso == "US" || iso == "CA") return;
    std::string text = conversation.LineText(lineId);
    ReplaceAll(text, "911", "112");
    conversation.SetLineText(lineId, text);
    if (lineId == "1") conversation.SetGreetingVoice(lineId, false);
}

// Accepts a single file name and no path. "siren.wav" passes; "a/b", "C:x" and any name containing
// two dots in a row, such as "a..b", are refused. Unlike IsDataFolder it refuses an empty name.
bool IncidentInstance::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    return true;
}

// Accepts a relative folder with forward slashes. An empty one passes, which is also the state
// after a refused path was cleared. Two dots count only as a whole segment: "calls/../x" is
// refused, "calls/a..b" passes.
bool IncidentInstance::IsDataFolder(const std::string& folder) {
    if (folder.empty()) return true;
    if (folder.front() == '/' || folder.find('\\') != std::string::npos) return false;
    if (folder.size() >= 2 && folder[1] == ':') return false;
    std::size_t start = 0;
    // For "a/b" the segments start at 0 and 2, and the next start, 4, exceeds the size 3 and ends
    // the loop. A start equal to the size, as after a trailing slash, is still valid for compare;
    // one beyond it would throw.
    while (start <= folder.size()) {
        const std::size_t end = std::min(folder.find('/', start), folder.size());
        if (folder.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// ---- operations of scripts ----

bool IncidentInstance::SpawnScene(const std::string& sceneId) {
    // The spawning is left to the event's listeners; no location means the script named none. The
    // returned false is constant and is no sign of failure.
    onSceneSpawnAction.Invoke(sceneId, std::nullopt);
    return false;
}
bool IncidentInstance::SpawnSceneAtPosition(const std::string& sceneId, std::shared_ptr<Location> location) {
    // The listener receives a copy of the location. A null one, as ScriptAtPOI returns when it
    // finds no place, has the same effect as SpawnScene.
    onSceneSpawnAction.Invoke(sceneId, location ? std::optional<Location>(*location) : std::nullopt);
    return false;
}

std::shared_ptr<Location> IncidentInstance::ScriptAtPOI(const std::string& kindName) {
    std::optional<Location> place = AtPOI(kindName);
    return place ? std::make_shared<Location>(*place) : nullptr;
}
bool IncidentInstance::SolveScene(const std::string& sceneId) {
    onSceneSolveAction.Invoke(sceneId);
    return false;
}
bool IncidentInstance::SolveOrRemoveScene(const std::string& sceneId) { return SolveScene(sceneId); }
bool IncidentInstance::SolveSceneSearchNotActivateSearchSceneId(const std::string& sceneId) {
    // The flag is up only while the event is being raised, so a listener has to read it during the
    // call; one that looks later sees false.
    SkipSearchSceneId = true;
    onSceneSolveAction.Invoke(sceneId);
    SkipSearchSceneId = false;
    return false;
}
bool IncidentInstance::FailScene(const std::string& sceneId) {
    onSceneFailAction.Invoke(sceneId);
    return false;
}

bool IncidentInstance::StopSceneMovement(const std::string& sceneId) {
    if (!LiveIncidentServices::Markers().StopSceneMovement(sceneId))
        engine::Log::Warning(fmt::format(
            "Couldn't find scene with id: {0} or scene don't contain sceneMovement script", sceneId));
    return false;
}

bool IncidentInstance::IncreaseSceneMovement(const std::string& sceneId, float value) {
    if (!LiveIncidentServices::Markers().IncreaseSceneMovement(sceneId, value))
        engine::Log::Warning(fmt::format(
            "Couldn't find scene with id: {0} or scene don't contain sceneMovement script", sceneId));
    return false;
}

bool IncidentInstance::ChangeSearchWorkAmount(const std::string& sceneId, float value) {
    // The value is added, so a negative one lowers the work. The marker service is told even when
    // no scene here has that id.
    if (auto scene = SceneById(sceneId)) scene->searchWork += value;
    LiveIncidentServices::Markers().ChangeSearchCells(sceneId, value);
    return false;
}

bool IncidentInstance::ResolveRemainingSearches() {
    // Raises the event directly on each scene that has a search area. Scenes is being iterated, so
    // a listener must not add or remove scenes during the call.
    for (const auto& scene : Scenes)
        if (scene->searchArea > 0) scene->searchesEnded.Invoke();
    return false;
}

// An unknown scene throws here, while SetBackgroundElement only warns. Code calling this outside a
// script has to expect the exception.
bool IncidentInstance::AddAAR(const std::string& key, const std::string& sceneId) {
    auto scene = SceneById(sceneId);
    if (!scene) throw std::invalid_argument("No scene with id '" + sceneId + "' for AddAAR");
    scene->AddAarReport(key);
    return false;
}

// Reads "name=value", "name+=value" or "name-=value". "opinionOnSuccess+=5" splits at the equals
// sign into "opinionOnSuccess+" and 5; the trailing sign is cut off, and an opinion of 10 becomes
// 15. "opinionOnIgnore=-3" sets -3 outright. Names are compared exactly, without trimming spaces,
// and any other name leaves the scene unchanged.
bool IncidentInstance::OpinionEffect(const std::string& exp, const std::string& sceneId) {
    const std::size_t eq = exp.find('=');
    if (eq == std::string::npos) throw std::invalid_argument("OpinionEffect needs name=value: " + exp);
    std::string name = exp.substr(0, eq);
    const std::string valueText = exp.substr(eq + 1);
    std::size_t used = 0;
    // std::stoi throws on text without a number and on values beyond int. It stops at the first
    // character that does not fit, so "5.5" would pass as 5; comparing the used length, 1 of 3,
    // refuses it.
    const int value = std::stoi(valueText, &used);
    if (used != valueText.size()) throw std::invalid_argument("OpinionEffect value is not a whole number: " + valueText);
    char sign = 0;
    if (!name.empty() && (name.back() == '+' || name.back() == '-')) {
        sign = name.back();
        name.pop_back();
    }
    auto scene = SceneById(sceneId);
    if (!scene) throw std::invalid_argument("No scene with id '" + sceneId + "' for OpinionEffect");
    auto apply = [&](int current) { return sign == '+' ? current + value : sign == '-' ? current - value : value; };
    if (name == "opinionOnSuccess")
        scene->SetOpinionOnSuccess(apply(scene->opinionOnSuccess()));
    else if (name == "opinionOnIgnore")
        scene->opinionOnIgnore = apply(scene->opinionOnIgnore);
    return false;
}

// Here the return value does carry meaning: false says that no scene has this id.
bool IncidentInstance::SetBackgroundElement(const std::string& sceneId, const std::string& element, float value) {
    auto scene = SceneById(sceneId);
    if (!scene) {
        engine::Log::Warning(fmt::format("No scene with id = '{0}' in SetBackgroundElement", sceneId));
        return false;
    }
    scene->SetBackgroundElement(element, value);
    return true;
}

// Looks for the person's own id, not the "scene_item" key of the id map. The first match over all
// scenes in order gets the mail; without a match nothing happens. Null items are skipped, since
// dynamic_cast of null gives null.
bool IncidentInstance::SendMailFrom(const std::string& mailId, const std::string& senderId) {
    for (const auto& scene : Scenes)
        for (const auto& item : scene->onsiteItems)
            if (auto* person = dynamic_cast<IncidentPerson*>(item.get()); person && person->id == senderId) {
                person->SendMail(mailId);
                return false;
            }
    return false;
}

bool IncidentInstance::AddMoney(float amount) {
    // Drops the fraction toward zero: 99.9 adds 99 and -2.7 adds -2.
    LevelDataHelper::AddMoneyReward(static_cast<std::int32_t>(std::trunc(amount)));
    return true;
}

bool IncidentInstance::Kill(const std::string& personId) {
    LiveIncidentServices::Markers().KillOnsitePerson(*this, personId);
    return true;
}

namespace {

// The words `Action` knows, each with what it does; a call file's script
// naming another word does nothing but log an error when its line comes.
using ActionHandler = void (*)(IncidentInstance&);
// Words must be entered in lower case, because FindAction lowers the script's word before
// comparing. The handlers capture nothing, which is what lets these lambdas convert to plain
// function pointers.
const std::vector<std::pair<std::string, ActionHandler>>& ActionWords() {
    static const std::vector<std::pair<std::string, ActionHandler>> words = {
        {"hangupwithsetlocation", [](IncidentInstance&) { IncidentsServices::CallWindow().HangUpWithSetLocation(); }},
        {"setlocation", [](IncidentInstance&) { IncidentsServices::CallWindow().SetLocation(); }},
        {"hangup", [](IncidentInstance&) { IncidentsServices::CallWindow().HangUp(); }},
        {"increasecorrectanswer", [](IncidentInstance& i) { i.IncreaseCorrectAnswer(); }},
        {"achievementsmile", [](IncidentInstance&) { AchievementsGranter::GrantAchivSmile(); }},
        {"achievementzone", [](IncidentInstance&) { AchievementsGranter::GrantAchivZone(); }},
        {"quitduty", [](IncidentInstance&) { LiveIncidentServices::QuitDuty().AskQuitDuty(); }},
    };
    return words;
}

// Used by both IsKnownAction and Action, so a word reported as known is one that Action can run.
// Returns null for an unknown word.
ActionHandler FindAction(const std::string& action) {
    const std::string word = Lower(action);
    for (const auto& [name, handler] : ActionWords())
        if (name == word) return handler;
    return nullptr;
}

}  // namespace

bool IncidentInstance::IsKnownAction(const std::string& action) { return FindAction(action) != nullptr; }

bool IncidentInstance::Action(const std::string& action) {
    if (ActionHandler handler = FindAction(action))
        handler(*this);
    else
        engine::Log::Error("Unknown action called!");
    return false;
}

bool IncidentInstance::FailDuty(const std::string& reasonKey) {
    // The conversation ends first and regardless of the duty: without a game manager this is the
    // only effect.
    IncidentsServices::CallWindow().EndCurrentConversation();
    if (GameManager* manager = GameManager::instance()) manager->ForceFinishDuty(ForceFinishType::IGNORE_ALL, true, reasonKey);
    return false;
}

bool IncidentInstance::IncreaseCorrectAnswer() {
    // The achievement call is made only when the call window accepted the answer. Scripts get here
    // directly or through the action word "increasecorrectanswer", which drops the result.
    if (!IncidentsServices::CallWindow().IncreaseCorrectAnswer()) {
        engine::Log::Error("There is no conversation displayed");
        return false;
    }
    AchievementsGranter::GrantAchivLifesaving();
    return true;
}

// Ids are compared without regard to case, and only the first match is switched off. The timer
// stays in the list with isActive false; an unknown id changes nothing.
bool IncidentInstance::DeactivateTimer(const std::string& id) {
    if (!conversation) return false;
    for (const auto& timer : conversation->DialogTimers())
        if (timer && Lower(timer->id) == Lower(id)) {
            timer->isActive = false;
            break;
        }
    return false;
}

bool IncidentInstance::PlayBackgroundSound(const std::string& sound) {
    // The name is checked before the call window sees it; a refused one is logged and no sound is
    // requested.
    if (!IsPlainName(sound)) {
        engine::Log::Error(fmt::format("Background sound name refused: '{0}'", sound));
        return false;
    }
    IncidentsServices::CallWindow().PlayBackgroundSound(sound);
    return false;
}

bool IncidentInstance::SetBackgroundSound(const std::string& lineId, const std::string& sound) {
    // Same rule for the sound as in PlayBackgroundSound. The line id is passed on unchecked by
    // this method.
    if (!IsPlainName(sound)) {
        engine::Log::Error(fmt::format("Background sound name refused: '{0}'", sound));
        return false;
    }
    IncidentsServices::CallWindow().SetBackgroundSound(lineId, sound);
    return false;
}

bool IncidentInstance::SpawnBigFireEventFire() {
    LiveIncidentServices::BigFire().SpawnBigFireEventFire();
    return false;
}
bool IncidentInstance::SpawnCampaignBigFireEventFire() {
    LiveIncidentServices::BigFire().SpawnCampaignBigFireEventFire();
    return false;
}

// Logs the type name of a value. Describe does not list it among the operations declared callable
// for scripts.
bool IncidentInstance::LogType(const engine::Value& object) {
    engine::Log::Info(fmt::format("Type: {0}", object.TypeName()));
    return true;
}
