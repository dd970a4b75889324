// The field lists of the tornado, traffic, train crash, construction and
// evacuation events' settings.
// Each group of events compiles on its own: the registry's templates made one
// file of them the slowest of the build.
#include "app/config/events/EventConfigReflect.h"

// Registers the settings of five events, with the tornado and traffic ones split into small
// grouped types. The lists nest by naming members: TrafficEventConfig names OnSiteConfig and
// InjuredConfig, and the types described above it supply the values for sites and injured. Each
// type has its own function and builder, so the order of the functions in the file does not matter
// to the compiler. The explicit instantiations at the end cover the five event types and leave the
// grouped ones to implicit instantiation.
void TornadoEventDelayBeforeMainIncidentSpawnConfig::Describe(engine::ClassBuilder<TornadoEventDelayBeforeMainIncidentSpawnConfig>& c) {
    c.field("when_1", &TornadoEventDelayBeforeMainIncidentSpawnConfig::when_1);
    c.field("when_2", &TornadoEventDelayBeforeMainIncidentSpawnConfig::when_2);
    c.field("when_3", &TornadoEventDelayBeforeMainIncidentSpawnConfig::when_3);
}

// The size names are shared with TornadoEventIncidentSpawnMaxDistanceConfig, but the two are
// separate types with separate lists. A further size has to be added to both if both are to offer
// it.
void TornadoEventDelayBetweenIncidentsConfig::Describe(engine::ClassBuilder<TornadoEventDelayBetweenIncidentsConfig>& c) {
    c.field("size_small", &TornadoEventDelayBetweenIncidentsConfig::size_small);
    c.field("size_medium", &TornadoEventDelayBetweenIncidentsConfig::size_medium);
    c.field("size_large", &TornadoEventDelayBetweenIncidentsConfig::size_large);
}

void TornadoEventIncidentSpawnMaxDistanceConfig::Describe(engine::ClassBuilder<TornadoEventIncidentSpawnMaxDistanceConfig>& c) {
    c.field("size_small", &TornadoEventIncidentSpawnMaxDistanceConfig::size_small);
    c.field("size_medium", &TornadoEventIncidentSpawnMaxDistanceConfig::size_medium);
    c.field("size_large", &TornadoEventIncidentSpawnMaxDistanceConfig::size_large);
}

void TornadoEventConfig::Describe(engine::ClassBuilder<TornadoEventConfig>& c) {
    c.field("callId", &TornadoEventConfig::callId);
    c.field("useCallScheduling", &TornadoEventConfig::useCallScheduling);
    c.field("tornadoSpeed", &TornadoEventConfig::tornadoSpeed);
    c.field("delayBeforeMainIncidentSpawnConfig", &TornadoEventConfig::delayBeforeMainIncidentSpawnConfig);
    c.field("delayBetweenIncidentsConfig", &TornadoEventConfig::delayBetweenIncidentsConfig);
    // This name starts with a capital where the two grouped settings above start in lower case.
    // The text and the member agree, and both must keep the same form.
    c.field("IncidentSpawnMaxDistanceConfig", &TornadoEventConfig::IncidentSpawnMaxDistanceConfig);
    c.field("delayBeforeEventStart", &TornadoEventConfig::delayBeforeEventStart);
}

// One set of parameters for a site, described once as a type of its own. A field added here
// belongs to that type and needs no change in the list of TrafficEventOnSiteConfig.
void TrafficEventOnSiteParametersConfig::Describe(engine::ClassBuilder<TrafficEventOnSiteParametersConfig>& c) {
    c.field("policeWorkAmount", &TrafficEventOnSiteParametersConfig::policeWorkAmount);
    c.field("randomWhat", &TrafficEventOnSiteParametersConfig::randomWhat);
    c.field("techWorkToActivate", &TrafficEventOnSiteParametersConfig::techWorkToActivate);
    c.field("onSiteBackgroundElementsToDeactivate", &TrafficEventOnSiteParametersConfig::onSiteBackgroundElementsToDeactivate);
}

// Being defined here and not in the class, the constructor is compiled in this file, and other
// files call it through the linker. It still runs the member initializers written in the class, so
// defaults set there take effect.
TrafficEventOnSiteConfig::TrafficEventOnSiteConfig() = default;

void TrafficEventOnSiteConfig::Describe(engine::ClassBuilder<TrafficEventOnSiteConfig>& c) {
    // Each kind of site is a named member, not an entry in a container. A new kind therefore needs
    // a member in the class and a line here before the registry can know of it.
    c.field("onSite_lights", &TrafficEventOnSiteConfig::onSite_lights);
    c.field("onSite_tram", &TrafficEventOnSiteConfig::onSite_tram);
    c.field("onSite_roadworks", &TrafficEventOnSiteConfig::onSite_roadworks);
    c.field("onSite_sewers", &TrafficEventOnSiteConfig::onSite_sewers);
    c.field("onSite_crash", &TrafficEventOnSiteConfig::onSite_crash);
    c.field("onSite_collision", &TrafficEventOnSiteConfig::onSite_collision);
}

// The pair is a type of its own, so the range travels as one unit, unlike the train crash
// settings, where each min and max is a flat field of the event.
void TrafficEventInjuredAmountConfig::Describe(engine::ClassBuilder<TrafficEventInjuredAmountConfig>& c) {
    c.field("minAmount", &TrafficEventInjuredAmountConfig::minAmount);
    c.field("maxAmount", &TrafficEventInjuredAmountConfig::maxAmount);
}

void TrafficEventInjuredConfig::Describe(engine::ClassBuilder<TrafficEventInjuredConfig>& c) {
    c.field("injured_few", &TrafficEventInjuredConfig::injured_few);
    c.field("injured_several", &TrafficEventInjuredConfig::injured_several);
}

void TrafficEventConfig::Describe(engine::ClassBuilder<TrafficEventConfig>& c) {
    c.field("callId", &TrafficEventConfig::callId);
    c.field("useCallScheduling", &TrafficEventConfig::useCallScheduling);
    c.field("OnSiteConfig", &TrafficEventConfig::OnSiteConfig);
    c.field("InjuredConfig", &TrafficEventConfig::InjuredConfig);
    // The three traffic amounts are flat fields with a common prefix, not a grouped type like the
    // two settings above, so their full names are registered directly on the event.
    c.field("trafficAmount_traffic_cross", &TrafficEventConfig::trafficAmount_traffic_cross);
    c.field("trafficAmount_traffic_roadhuge", &TrafficEventConfig::trafficAmount_traffic_roadhuge);
    c.field("trafficAmount_traffic_roadmedium", &TrafficEventConfig::trafficAmount_traffic_roadmedium);
}

void TrainCrashEventConfig::Describe(engine::ClassBuilder<TrainCrashEventConfig>& c) {
    c.field("callId", &TrainCrashEventConfig::callId);
    c.field("useCallScheduling", &TrainCrashEventConfig::useCallScheduling);
    c.field("personhitIncidentId", &TrainCrashEventConfig::personhitIncidentId);
    // The id names in this list are not spelled alike: they contain Incident, Incidnet or
    // Incidnent. The text repeats the member letter for letter, so a search or lookup must use the
    // exact form; personhit2IncidentId, for instance, matches nothing here.
    c.field("personhit2IncidnetId", &TrainCrashEventConfig::personhit2IncidnetId);
    c.field("carhitIncidentId", &TrainCrashEventConfig::carhitIncidentId);
    c.field("derailmentIncidnentId", &TrainCrashEventConfig::derailmentIncidnentId);
    // The derailment and othertrain cases each have an id, a min, a max and a distance, whereas
    // the personhit and carhit cases have only ids. Handling all the cases alike would look for
    // amounts that are not registered.
    c.field("derailmentMinIncidentAmount", &TrainCrashEventConfig::derailmentMinIncidentAmount);
    c.field("derailmentMaxIncidentAmount", &TrainCrashEventConfig::derailmentMaxIncidentAmount);
    c.field("derailmentIncidentsDistanceFromMainIncident", &TrainCrashEventConfig::derailmentIncidentsDistanceFromMainIncident);
    c.field("othertrainIncidnetId", &TrainCrashEventConfig::othertrainIncidnetId);
    c.field("othertrainMinIncidentAmount", &TrainCrashEventConfig::othertrainMinIncidentAmount);
    c.field("othertrainMaxIncidentAmount", &TrainCrashEventConfig::othertrainMaxIncidentAmount);
    c.field("othertrainIncidentsDistanceFromMainIncident", &TrainCrashEventConfig::othertrainIncidentsDistanceFromMainIncident);
}

void ConstructionEventConfig::Describe(engine::ClassBuilder<ConstructionEventConfig>& c) {
    c.field("callId", &ConstructionEventConfig::callId);
    c.field("delayBeforeStart", &ConstructionEventConfig::delayBeforeStart);
    c.field("delayBetweenElectricityIncidents", &ConstructionEventConfig::delayBetweenElectricityIncidents);
    c.field("useCallScheduling", &ConstructionEventConfig::useCallScheduling);
    c.field("trafficSize", &ConstructionEventConfig::trafficSize);
    c.field("amountOfWaterIncrease", &ConstructionEventConfig::amountOfWaterIncrease);
    c.field("timeBetweenEachWaterIncrease", &ConstructionEventConfig::timeBetweenEachWaterIncrease);
}

// A type with a single flag still gets its own list, because the event below reaches it through
// one member.
void EvacuationCampaingEventConfig::Describe(engine::ClassBuilder<EvacuationCampaingEventConfig>& c) {
    c.field("isTestingEnable", &EvacuationCampaingEventConfig::isTestingEnable);
}

void EvacuationEventConfig::Describe(engine::ClassBuilder<EvacuationEventConfig>& c) {
    c.field("callId", &EvacuationEventConfig::callId);
    c.field("delayBeforeStart", &EvacuationEventConfig::delayBeforeStart);
    c.field("useCallScheduling", &EvacuationEventConfig::useCallScheduling);
    c.field("evacuationTechWorkAmount", &EvacuationEventConfig::evacuationTechWorkAmount);
    c.field("bombTechWorkAmountProffesional", &EvacuationEventConfig::bombTechWorkAmountProffesional);
    c.field("bombTechWorkAmountHomemade", &EvacuationEventConfig::bombTechWorkAmountHomemade);
    // The member has the same name as its neighbouring type. Inside EvacuationEventConfig the bare
    // name finds the member and hides the type, so the type there has to be written with a leading
    // :: or with struct or class in front. The qualified form used here names the member.
    c.field("EvacuationCampaingEventConfig", &EvacuationEventConfig::EvacuationCampaingEventConfig);
}

// The list matches the header's extern lines for these five types. If an event moves to another
// file, its line must move with it and not be copied, so that one instantiation remains.
template const engine::TypeInfo* engine::typeOf<TornadoEventConfig>();
template const engine::TypeInfo* engine::typeOf<TrafficEventConfig>();
template const engine::TypeInfo* engine::typeOf<TrainCrashEventConfig>();
template const engine::TypeInfo* engine::typeOf<ConstructionEventConfig>();
template const engine::TypeInfo* engine::typeOf<EvacuationEventConfig>();
