#pragma once
// What a district needs of the incident scenes, units and AI dispatchers that
// come and go in it. Those live in higher libraries; each implements the
// small interface here, so the district never names their classes.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class District;

class IDistrictScene {
public:
    virtual ~IDistrictScene() = default;
    virtual std::string SceneName() const = 0;
    // Raised when the player reacts to the scene.
    virtual engine::Event<>& PlayerReacted() = 0;
    virtual bool HasPlayerReacted() const { return false; }
    virtual void AttachTagToMergedScene(engine::Transform* /*marker*/, engine::Vector3 /*offset*/, int /*order*/) {}
    virtual void DetachTagFromMergedScene() {}
};

class IDistrictUnit {
public:
    virtual ~IDistrictUnit() = default;
    // The squad's object type: POLICE 1, MEDICAL 2, FIRE 3.
    virtual std::int32_t SquadType() const = 0;
    virtual void AssignToDistrict(District* /*district*/) {}
    virtual bool ControlledByDispatchers() const { return false; }
    virtual bool InNormalState() const { return true; }
    virtual void ReturnToDispatcher() {}
    virtual void AttachTagToMergedScene(engine::Transform* /*marker*/, engine::Vector3 /*offset*/, int /*order*/) {}
    virtual void DetachTagFromMergedScene() {}
};

// The AI dispatcher's work in one district.
class IDistrictDispatcher {
public:
    virtual ~IDistrictDispatcher() = default;
    // Which dispatcher works the district (districts of one dispatcher sort by name).
    virtual const void* Dispatcher() const = 0;
    virtual std::int32_t OrderInList() const = 0;
    virtual void AddScene(IDistrictScene* /*scene*/) {}
    virtual void RemoveScene(IDistrictScene* /*scene*/) {}
    virtual void AddUnit(IDistrictUnit* /*unit*/) {}
    virtual void RemoveUnit(IDistrictUnit* /*unit*/) {}
    virtual void DutyStarted() {}
    // The dispatcher drops this district.
    virtual void RemoveArea(District* /*district*/) {}
};

// The district's speech bubble, as far as the district shows its dispatcher's face on it.
class IDistrictBubble {
public:
    virtual ~IDistrictBubble() = default;
    virtual void ShowDispatcherFace() = 0;
    virtual void HideDispatcherFace() = 0;
    virtual void RemoveDispatcherFace() = 0;
};
