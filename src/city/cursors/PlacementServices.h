#pragma once
// What the placement cursors ask of the libraries above the city: the
// facility objects they place (the incidents own them), and the management
// screen's placing hint and facilities panel. Every answer defaults to
// nothing: no object is made, no hint or panel is shown.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Seam.h"
#include "model/squads/FacilityInstance.h"

// A facility object while the cursor holds it. Destroying the handle leaves
// the object alone; Despawn takes it off the map.
class IPlacingFacility {
public:
    virtual ~IPlacingFacility() = default;
    // Whether the object is still there (a scene change may have taken it).
    virtual bool Exists() const = 0;
    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The active or inactive colour.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // The highlight held on behalf of the cursor while placing.
    virtual void ShowHighlight(const void* requester) = 0;
    virtual void HideHighlight(const void* requester) = 0;
    virtual int32_t Price() const = 0;
    // Placed for good at the position: a new id, its record built and added
    // to the game's facility records.
    virtual void Place(engine::Vector3 position) = 0;
    // Back to the template pool.
    virtual void Despawn() = 0;
};

class IPlacingFacilities {
public:
    virtual ~IPlacingFacilities() = default;
    // A new object of the kind under the facilities' parent; none by default.
    virtual std::unique_ptr<IPlacingFacility> Spawn(FacilitiesObjectType /*type*/) {
        SeamBase::DefaultReached("IPlacingFacilities::Spawn");
        return nullptr;
    }
};

class IPlacementScreens {
public:
    virtual ~IPlacementScreens() = default;
    // The management screen's "tap to set the item on the map" hint.
    virtual void ShowPlacingHint(bool /*shown*/) { SeamBase::DefaultReached("IPlacementScreens::ShowPlacingHint"); }
    // Opens the management screen's facilities panel.
    virtual void ShowFacilityPanel() { SeamBase::DefaultReached("IPlacementScreens::ShowFacilityPanel"); }
};

struct PlacementServices {
    static Seam<IPlacingFacilities> facilities;
    static Seam<IPlacementScreens> screens;
};
