#pragma once
#include <cstdint>

// A unit as the snow watcher's two checks see it.
class ISnowUnit {
public:
    virtual ~ISnowUnit() = default;
    // Driving to a scene, on a map move, chasing (and for `withPatrol` patrolling).
    virtual bool IsMovingForSnow(bool withPatrol) const = 0;
    virtual bool IsWaterUnit() const = 0;
    virtual bool IsAirUnit() const = 0;
    virtual bool IsPoliceUnit() const = 0;
    virtual bool IsInNormalState() const = 0;
    virtual bool IsOnSite() const = 0;
    // The class of the road it is on; none off the roads.
    virtual bool OnRoadWithClass(int32_t& roadClass) const = 0;
    virtual void TellOnRadioStuckInSnow() = 0;
};
