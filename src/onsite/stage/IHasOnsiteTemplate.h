#pragma once
// A pooled stage object: its scene object, leaving the stage, the reset
// before it goes back to the template store, and its template id.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class IHasOnsiteTemplate {
public:
    virtual ~IHasOnsiteTemplate() = default;
    virtual engine::GameObject* GO() const = 0;
    virtual void DespawnFromOnSite() {}
    virtual void ClearState() {}
    virtual std::string GetNameForPool() const = 0;
};
