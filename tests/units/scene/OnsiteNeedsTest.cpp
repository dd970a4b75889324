/*
 * Checks for how long a request made at a site stays open, from the items and squads found there.
 * Each table row fills a Site with items and squads and asks OnsiteNeeds::RequestHolds about one
 * request id. The squads come from SquadOf, which adds the vehicle types it needs to the shared
 * catalogue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "units/scene/OnsiteNeeds.h"

namespace {

using T = OnsiteItemType;
using S = ManagementObject::ObjectType;

// Returns copies of its lists. The squads are plain pointers, so the shared pointers from SquadOf
// must outlive the site.
struct Site : IOnsiteScene {
    std::vector<ItemInfo> items;
    std::vector<Squad*> squads;
    std::vector<ItemInfo> ItemsOnSite() const override { return items; }
    std::vector<Squad*> SquadsOnSite() const override { return squads; }
};

// A squad of a service whose vehicle has seats or none.
std::shared_ptr<Squad> SquadOf(S type, bool seats) {
    // A medical squad with seats gets the id on_med_seats, one without gets on_med.
    const std::string id = std::string("on_") + (type == S::POLICE ? "pol" : type == S::MEDICAL ? "med" : "fire") +
                           (seats ? "_seats" : "");
    GameContent& c = GameContent::instance();
    // The catalogue outlives this call, so a type already registered under the id is reused and
    // not added twice.
    if (!c.GetVehicleTypeById(id)) {
        auto v = std::make_shared<VehicleType>();
        v->Id = id;
        v->Type = type;
        v->Terrain = "road";
        v->TransportSeats = seats ? 2 : 0;
        c.allTypeVehicle.push_back(v);
    }
    auto squad = std::make_shared<Squad>(id, false);
    squad->vehicle = std::make_shared<VehicleInstance>(id);
    return squad;
}

}  // namespace

// Each request bubble stays while its need lasts and the service able to
// meet it is missing from the site.
TEST(OnsiteNeeds, RequestsHoldWhileTheirNeedLastsAndTheirServiceIsMissing) {
    // Full here means a vehicle with no transport seats.
    auto medicFull = SquadOf(S::MEDICAL, false), medicSeats = SquadOf(S::MEDICAL, true);
    auto policeFull = SquadOf(S::POLICE, false), policeSeats = SquadOf(S::POLICE, true);
    auto fire = SquadOf(S::FIRE, false);
    struct Case {
        const char* id;
        std::vector<IOnsiteScene::ItemInfo> items;
        std::vector<Squad*> squads;
        bool holds;
    };
    // The transport requests end only with a vehicle that has seats: medtranreq holds beside
    // medicFull and ends with medicSeats. For medreq and polreq a squad without seats is enough,
    // while officerdown holds even beside medicSeats.
    const Case cases[] = {
        {"medtranreq", {{T::INJURED}}, {medicFull.get()}, true},
        {"medtranreq", {{T::INJURED}}, {medicSeats.get()}, false},
        {"medtranreq", {{T::INJURED, true}}, {}, false},
        {"medreq", {{T::DYING}}, {}, true},
        {"medreq", {{T::DYING}}, {medicFull.get()}, false},
        {"officerdown", {{T::INJURED_HEAVY}}, {medicSeats.get()}, true},
        {"officerdown", {{T::FIRE}}, {}, false},
        {"poltransreq", {{T::SUSPECT_IN_CHAINS}}, {policeFull.get()}, true},
        {"poltransreq", {{T::SUSPECT_IN_CHAINS}}, {policeSeats.get()}, false},
        {"polreq", {{T::SUSPECT}}, {}, true},
        {"polreq", {{T::WORK_POLICE}}, {}, false},
        {"polreq", {{T::SUSPECT}}, {policeFull.get()}, false},
        {"fire", {{T::TECH}}, {policeFull.get()}, true},
        {"fire", {{T::TECH}}, {fire.get()}, false},
        {"spotted", {{T::FIRE}}, {}, false},
    };
    for (const Case& c : cases) {
        Site site;
        site.items = c.items;
        site.squads = c.squads;
        EXPECT_EQ(OnsiteNeeds::RequestHolds(c.id, site), c.holds) << c.id << " with " << c.items.size() << " items, "
                                                                   << c.squads.size() << " squads";
    }
    EXPECT_FALSE(OnsiteNeeds::IsRequest("spotted"));
}
