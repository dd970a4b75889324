#pragma once
// The plan of a heavy rain: what it will do (floods on the flood grid where
// the city has rivers, road floods elsewhere), in the order the storm reaches
// them from the side it comes from, and when it starts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Math.h"

class HeavyRainSetup {
public:
    // One thing the rain does at a ground point.
    class HeavyRainOccurance {
    public:
        explicit HeavyRainOccurance(engine::Vector3 at) : position(at) {}
        virtual ~HeavyRainOccurance() = default;
        virtual void Spawn() = 0;
        engine::Vector3 position;
    };
    // Water rises at a point of the flood grid held at the time it spawns.
    class HeavyRainFlood : public HeavyRainOccurance {
    public:
        using HeavyRainOccurance::HeavyRainOccurance;
        void Spawn() override;
    };
    // A road flood incident at a road point.
    class HeavyRainIncident : public HeavyRainOccurance {
    public:
        HeavyRainIncident(engine::Vector3 at, std::string id) : HeavyRainOccurance(at), incidentId(std::move(id)) {}
        void Spawn() override;
        std::string incidentId;
    };
    using Occurances = std::vector<std::shared_ptr<HeavyRainOccurance>>;

    Occurances HeavyRainOccurances;
    float StartTime = 0;
    float DelayBetweenOccurances = 0;
    bool HasRivers = false;

    static HeavyRainSetup CreateSetup(const HeavyRainEventConfig& section, float startingDelay, float duration,
                                      engine::Vector3 startPoint);
    static Occurances GetFloodOccurances(const HeavyRainEventConfig& section, int32_t allowance);
    static Occurances GetIncidentOccurances(const HeavyRainEventConfig& section, int32_t count);
    // How many occurrences fit between the start and the end at one per delay;
    // zero or less when the rain starts at or after 95 % of the duty.
    static int32_t OccuranceCount(float startTime, float duration, float dutyLength, float delay);
    // Floods then incidents, nearest to the start point first; ties keep their order.
    static void SortByDistance(Occurances& occurances, engine::Vector3 startPoint);
};
