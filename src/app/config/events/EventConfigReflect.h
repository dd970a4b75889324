#pragma once
// Each event's settings are described to the registry in the file of its
// group, which instantiates the registry's description of the settings there
// (`template const engine::TypeInfo* engine::typeOf<...>();`); the field list
// of EventConfig, which holds them all, only refers to those instances.
#include "app/config/events/EventConfig.h"
#include "engine/reflect/Reflect.h"

#define CR_EVENT_CONFIG_EXTERN(T) extern template const engine::TypeInfo* engine::typeOf<T>();
CR_EVENT_CONFIG_EXTERN(BackupEventConfig)
CR_EVENT_CONFIG_EXTERN(BigFireEventConfig)
CR_EVENT_CONFIG_EXTERN(BlackoutEventConfig)
CR_EVENT_CONFIG_EXTERN(BusEventConfig)
CR_EVENT_CONFIG_EXTERN(ConcertEventConfig)
CR_EVENT_CONFIG_EXTERN(EarthquakeEventConfig)
CR_EVENT_CONFIG_EXTERN(GunfightEventConfig)
CR_EVENT_CONFIG_EXTERN(NuclearwasteEventConfig)
CR_EVENT_CONFIG_EXTERN(PlaneCrashEventConfig)
CR_EVENT_CONFIG_EXTERN(ProtestEventConfig)
CR_EVENT_CONFIG_EXTERN(SpillEventConfig)
CR_EVENT_CONFIG_EXTERN(TornadoEventConfig)
CR_EVENT_CONFIG_EXTERN(TrafficEventConfig)
CR_EVENT_CONFIG_EXTERN(TrainCrashEventConfig)
CR_EVENT_CONFIG_EXTERN(ConstructionEventConfig)
CR_EVENT_CONFIG_EXTERN(EvacuationEventConfig)
CR_EVENT_CONFIG_EXTERN(VipEventConfig)
CR_EVENT_CONFIG_EXTERN(FinalChaseEventConfig)
CR_EVENT_CONFIG_EXTERN(WaterLandingEventConfig)
CR_EVENT_CONFIG_EXTERN(SinkingShipEventConfig)
CR_EVENT_CONFIG_EXTERN(FloodEventConfig)
CR_EVENT_CONFIG_EXTERN(TsunamiEventConfig)
CR_EVENT_CONFIG_EXTERN(HeavyRainEventConfig)
CR_EVENT_CONFIG_EXTERN(FullHospitalEventConfig)
CR_EVENT_CONFIG_EXTERN(ArrivalEventEventConfig)
CR_EVENT_CONFIG_EXTERN(HordeEventConfig)
CR_EVENT_CONFIG_EXTERN(LastAttackEventConfig)
CR_EVENT_CONFIG_EXTERN(EventZoneConfig)
#undef CR_EVENT_CONFIG_EXTERN
