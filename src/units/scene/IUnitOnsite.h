#pragma once
// A scene's on-site simulation as the units' orders see it. The on-site
// library implements it; a scene without one has none (IUnitScene::Site).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Seam.h"

class IUnitScene;
class Squad;
class Unit;

// The actor of the on-site view that walks a path: moving while it walks,
// static again when it stops.
class IOnsiteWalker {
public:
    virtual ~IOnsiteWalker() = default;
    virtual void SetStatic(bool isStatic) = 0;
};

class IUnitOnsite {
public:
    virtual ~IUnitOnsite() = default;
    // The squads in the simulation now.
    virtual int SquadsCount() const { return 0; }
    // The squad enters with its unit; false when it is already on the site.
    virtual bool SquadEnter(Squad& squad, Unit& unit) {
        (void)squad;
        (void)unit;
        return false;
    }
    // At the scene's spawn: a harmless bystander among the suspects (no
    // prison, no aggression, no fine, no reprimand) needs no squad.
    virtual void CheckCitizens() { SeamBase::DefaultReached("IUnitOnsite::CheckCitizens"); }
    // The walking path between two points of the site (both ends included);
    // empty without a walkable path.
    virtual std::vector<engine::Vector3> GetPathTo(engine::Vector3 from, engine::Vector3 to) {
        (void)from;
        return {to};
    }
    // The site's bomb item of that id goes off (an incident script asks the
    // scene's marker for it).
    virtual void ExplodeBomb(float bombDamageMax, float radiusBomb, const std::string& idBomb) {
        (void)bombDamageMax;
        (void)radiusBomb;
        (void)idBomb;
        SeamBase::DefaultReached("IUnitOnsite::ExplodeBomb");
    }
    // A site item made earlier is listed again (an incident script asks the
    // scene's marker for it).
    virtual void ActivateOnSiteItemFirstTime(const std::string& itemId) {
        (void)itemId;
        SeamBase::DefaultReached("IUnitOnsite::ActivateOnSiteItemFirstTime");
    }
};

// The making and the end of a scene's site: the scene spawner asks for the
// site of a newly spawned scene marker, and the marker's end sequence ends it.
// The on-site library installs both; without them scenes have no site.
struct UnitOnsiteFactory {
    static SeamFn<IUnitOnsite*(IUnitScene& marker)> make;
    static SeamFn<void(IUnitOnsite& site)> end;
    // A site whose scene burned burns down first (its people may die), then ends.
    static SeamFn<void(IUnitOnsite& site)> burn;
};
