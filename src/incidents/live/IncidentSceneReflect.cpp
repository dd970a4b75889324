// The scene's reflection, apart from its behaviour: its long field list is
// most of a compile's work, and its registrations (IncidentScene.cpp) are
// what links this file in.
#include "incidents/live/IncidentScene.h"

#include <cstdint>
#include <memory>

#include "engine/reflect/Reflect.h"
#include "incidents/live/IncidentElementBase.h"
#include "incidents/live/IncidentInstance.h"  // how scripts see a Location
#include "mapdata/poi/Location.h"

// The strings are the names this binding publishes and the enumerators sit beside them only as
// values, so an enumerator can be renamed in C++ while its string stays as it is.
void Describe(engine::EnumBuilder<IncidentScene::SolveType>& e) {
    using S = IncidentScene::SolveType;
    // The name it had as a member of the scene's model, which files and scripts may name.
    e.name("SolveType");
    e.value("TIMEOUT", S::TIMEOUT);
    e.value("IGNORED", S::IGNORED);
    e.value("NO_REACTION", S::NO_REACTION);
    e.value("SOLVED", S::SOLVED);
    e.value("IN_PROGRESS", S::IN_PROGRESS);
    e.value("BURNED", S::BURNED);
    e.value("MERGED", S::MERGED);
}

// The key is the one argument a script passes, and Add is the one member bound here, so a script
// gets no field of the proxy through this description.
void AarProxy::Describe(engine::ClassBuilder<AarProxy>& c) {
    c.method("Add", &AarProxy::Add).scriptCallable().params({"key"});
}

void IncidentScene::Describe(engine::ClassBuilder<IncidentScene>& c) {
    c.base<IncidentElementBase>();
    // Marked notStored, as AAR is further down, which sets these two apart from the plain fields
    // around them.
    c.field("solveType", &IncidentScene::solveType).notStored();
    c.field("needRestartLocationOnSpawn", &IncidentScene::needRestartLocationOnSpawn);
    // A property and not a field because both directions convert. Reading goes through
    // LocationForScripts. Writing copies the value behind the pointer into the scene, so a later
    // change to the object that was passed in does not reach the scene; to move the scene, the
    // whole property has to be assigned again.
    c.property(
        "location",
        [](const IncidentScene& s) { return s.LocationForScripts(); },
        [](IncidentScene& s, std::shared_ptr<::Location> place) {
            // A null place is a legal value that empties the scene's location. Scene::GetPosition
            // and Scene::location test for that and fall back to other positions.
            if (place)
                s.location = *place;
            else
                s.location.reset();
        });
    c.field("locationClusterName", &IncidentScene::locationClusterName);
    c.field("roadBlock", &IncidentScene::roadBlock);
    c.field("onMove", &IncidentScene::onMove);
    c.field("avoidPolice", &IncidentScene::avoidPolice);
    c.field("canStop", &IncidentScene::canStop);
    c.field("maxSpeed", &IncidentScene::maxSpeed);
    c.field("scripted", &IncidentScene::scripted);
    c.field("ignorable", &IncidentScene::ignorable);
    c.field("isSolvable", &IncidentScene::isSolvable);
    c.field("correctAnswer", &IncidentScene::correctAnswer);
    c.field("iconMap", &IncidentScene::iconMap);
    c.field("moveTo", &IncidentScene::moveTo);
    c.field("easyCatch", &IncidentScene::easyCatch);
    c.field("horde", &IncidentScene::horde);
    c.field("howManyZombiInHord", &IncidentScene::howManyZombiInHord);
    c.field("flood", &IncidentScene::flood);
    c.field("searchWork", &IncidentScene::searchWork);
    c.field("searchArea", &IncidentScene::searchArea);
    c.field("searchSceneId", &IncidentScene::searchSceneId);
    c.field("vehicle", &IncidentScene::vehicle);
    c.field("timeToReact", &IncidentScene::timeToReact);
    c.field("poi", &IncidentScene::poi);
    c.field("solvableBySpeedCamera", &IncidentScene::solvableBySpeedCamera);
    c.field("dontNotify", &IncidentScene::dontNotify);
    c.field("AAR", &IncidentScene::AAR).notStored();
    c.field("LastAar", &IncidentScene::LastAar);
    c.field("isCallerScene", &IncidentScene::isCallerScene);
    c.field("SolveIfNotSpawned", &IncidentScene::SolveIfNotSpawned);
    c.field("aarMessages", &IncidentScene::aarMessages);
    c.field("suspectsInjuredInFight", &IncidentScene::suspectsInjuredInFight);
    c.field("teamMembersInjuredInFight", &IncidentScene::teamMembersInjuredInFight);
    c.field("injuredTransportedToHospital", &IncidentScene::injuredTransportedToHospital);
    c.field("injuredDeathsDuringTransport", &IncidentScene::injuredDeathsDuringTransport);
    c.field("injuredDeathsAtOnsite", &IncidentScene::injuredDeathsAtOnsite);
    c.field("suspectsBilled", &IncidentScene::suspectsBilled);
    c.field("injuredHealed", &IncidentScene::injuredHealed);
    c.field("suspectsTransportedToJail", &IncidentScene::suspectsTransportedToJail);
    c.field("suspectsEscaped", &IncidentScene::suspectsEscaped);
    c.field("opinionOnIgnore", &IncidentScene::opinionOnIgnore);
    // Bound through its accessor pair where its neighbours are bound to the member, so a write
    // from data or a script runs SetOpinionOnSuccess and whatever that setter does.
    c.property("opinionOnSuccess", &IncidentScene::opinionOnSuccess, &IncidentScene::SetOpinionOnSuccess);
    c.field("additionalOpinion", &IncidentScene::additionalOpinion);
    c.field("maximumOpinionEffect", &IncidentScene::maximumOpinionEffect);
    c.field("delayedSpawn", &IncidentScene::delayedSpawn);
    c.field("spawnedByCall", &IncidentScene::spawnedByCall);
    c.field("finalSceneType", &IncidentScene::finalSceneType);
    c.field("finalOpinionEffect", &IncidentScene::finalOpinionEffect);
    // The published name differs from the member's. It reaches the preset that Scene::CustomStart
    // reads once, so a write after the marker has started does not change the type the marker
    // already holds.
    c.field("SceneType", &IncidentScene::presetSceneType);
    c.field("CallerSceneTitle", &IncidentScene::CallerSceneTitle);
    // Also a preset under a shorter name, copied by Scene::CustomStart into the marker's own
    // description.
    c.field("Description", &IncidentScene::presetDescription);
    c.field("burnedMeters", &IncidentScene::burnedMeters);
    c.field("onsiteBackgroundId", &IncidentScene::onsiteBackgroundId);
    // Name and Title are two published names for one accessor pair. Writing either changes what
    // both read, and if a source sets both, the one applied last wins.
    c.property("Name", &IncidentScene::Name, &IncidentScene::SetName);
    c.property("Title", &IncidentScene::Name, &IncidentScene::SetName);
    // Given a getter and no setter, so it can be read but not assigned. The cast fixes the
    // published type at 32 bits whatever type the member has.
    c.property("DangerousSuspects", [](const IncidentScene& s) { return static_cast<std::int32_t>(s.dangerousSuspects); });
    // The names in params stand in the order of the arguments, here the element first and then its
    // value, so they have to follow any change to the method's signature.
    c.method("SetBackgroundElement", &IncidentScene::SetBackgroundElement).scriptCallable().params({"element", "value"});
    c.method("SendMail", &IncidentScene::SendMail).scriptCallable().params({"mailId"});
    c.method("SolveSearches", &IncidentScene::SolveSearches).scriptCallable();
    c.method("CallIgnore", &IncidentScene::CallIgnore).scriptCallable();
}
