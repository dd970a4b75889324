// The census runs' player between duties: the panels and mails, squads
// built, manned and equipped, a dispatcher hired, the squads posted.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "city/view/ViewData.h"
#include "devtools/DutySwitch.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "devtools/testplayer/TestPlayer.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/people/Dispatcher.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "ui/management/controller/ManagementController.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/Unit.h"

using engine::Log;

namespace testplayer {

namespace {

// Members hired at most in one management phase.
constexpr int kHiresPerManagement = 4;

// Squads a scenario's single management builds at most.
constexpr int kScenarioSquadRounds = 4;

// Squads on the roads a district takes before the city grows by another.
constexpr std::size_t kSquadsPerDistrict = 3;

}  // namespace

// Whether the squads on the roads could cover one district more, at
// kSquadsPerDistrict each: a district more brings its incidents at once,
// and on a wide city (a district a municipality) the first five squads
// spread over two lose their second duty to scenes nobody reaches in time.
bool Player::SquadsCoverAnotherDistrict(const LevelData& game) {
    const std::size_t districts = game.districtsData ? game.districtsData->areas.size() : 0;
    const auto onRoads = std::count_if(game.squads.begin(), game.squads.end(), [](const auto& squad) {
        return squad && squad->VehicleType() && !squad->VehicleType()->IsWaterRoadVehicle() && !squad->members.empty();
    });
    return static_cast<std::size_t>(onRoads) >= kSquadsPerDistrict * (districts + 1);
}

// Between duties: the panels looked over, every mail that asks is answered with one
// of its replies, then a squad built, members hired and vehicles bought
// while each leaves half the money for the duty's costs.
engine::Routine Player::Manage() {
    ManagementController* management = ManagementController::instance();
    if (!management) co_return;
    // The city grown first, as far as the career points go and the
    // squads cover it: by the view a game that must grow opens itself,
    // or by the districts panel's add-district button, which is on while
    // a neighbour is affordable.
    const bool covered = LevelDataHelper::GetLevelData() && SquadsCoverAnotherDistrict(*LevelDataHelper::GetLevelData());
    if (!DutySwitch::Screens().DistrictViewActive() && covered && PressShown("InfoButtons/DistrictsPanelButton")) {
        co_yield Pause(1.0f);
        co_yield FinishTutorials();
        if (PressShown("AddDistrict/AddDistrictButton")) co_yield Pause(1.0f);
    }
    if (DutySwitch::Screens().DistrictViewActive()) {
        auto ok = std::make_shared<bool>(false);
        co_yield TakeDistrictView(ok);
        if (!*ok || districtsAdded_) co_return;
    }
    if (!ManagementController::instance()) co_return;
    // A look at each panel first: the duty's objectives, its weather,
    // the statistics, the districts and the facilities.
    for (const char* panel : {"InfoButtons/ObjectivesPanelButton", "InfoButtons/WeatherPanelButton",
                              "InfoButtons/StatisticsPanelButton", "InfoButtons/DistrictsPanelButton",
                              "InfoButtons/FacilitiesPanelButton"}) {
        if (!PressShown(panel)) continue;
        co_yield Pause(1.0f);
        co_yield FinishTutorials();
        if (!ManagementController::instance()) co_return;
    }
    PostSquads();
    auto mailsOk = std::make_shared<bool>(true);
    co_yield AnswerMails(mailsOk);
    if (!*mailsOk) co_return;
    // A free game builds one squad a management. A scenario is a single
    // duty whose budget has no later duty to be kept for: a person builds
    // squads there while the money covers one, each still leaving half of
    // it for the reinforcements the duty may call for.
    std::shared_ptr<LevelData> game;
    for (int round = 0; round < (Scenario() ? kScenarioSquadRounds : 1); ++round) {
        co_yield BuildNewSquad();
        game = LevelDataHelper::GetLevelData();
        management = ManagementController::instance();
        if (!game || !management) co_return;
        if (!EquipSquads(*game, *management)) break;
    }
    auto affordable = [&game](const IBuyable& item) { return Affordable(*game, item); };
    // Now and then (as the seed draws it), as gear unlocks, one officer
    // still in the first kit gets the cheapest police gear the shop
    // offers (a taser stuns where the pistol wounds), picked on the member
    // as the gear shop asks; a game whose officers keep the first kit
    // hears them ask for better.
    const std::shared_ptr<GearType> gear =
        looksDraw_() % 2 == 0 ? CheapestPoliceGear(*game, affordable) : nullptr;
    std::shared_ptr<TeamMember> officer;
    for (const auto& m : game->members)
        if (gear && !officer && m && m->isHuman && m->type == ManagementObject::ObjectType::POLICE &&
            m->assignedSquad.lock() && (!m->equippedGear || m->equippedGear->ofTypeId == "ge_basic"))
            officer = m;
    if (officer) {
        Log::Info(fmt::format("Test player buys gear {0} for {1}", gear->Id, gear->GetPrice()));
        management->SelectGear(officer->assignedSquad.lock(), officer);
        management->Buy(gear);
    }
    co_yield HireDispatcher();
}

// What the money keeps in hand after a purchase: as much again as it costs.
bool Player::Affordable(const LevelData& game, const IBuyable& item) {
    return item.GetPrice() > 0 && item.GetPrice() * 2 <= game.Money() && LevelDataHelper::CanBuy(item);
}

// The squad built without a vehicle gets one, and free seats get members,
// each leaving half the money; true when a vehicle was bought.
bool Player::EquipSquads(LevelData& game, ManagementController& management) {
    auto affordable = [&game](const IBuyable& item) { return Affordable(game, item); };
    // A purchase goes to the squad picked first, as the shop refuses one
    // with no squad picked: a vehicle to a squad that has none (the one
    // it builds), then a member to a squad of its service with a free
    // seat. A squad with a vehicle and nobody in it cannot go on duty, so
    // a vehicle is bought only while a member of its service is still
    // affordable after it, and such a squad is manned first.
    std::shared_ptr<Squad> carless;
    for (const auto& squad : game.squads)
        if (squad && !squad->VehicleType()) carless = squad;
    auto memberAfter = [&game](const ::VehicleType& type) {
        return std::any_of(game.buyableMembers.begin(), game.buyableMembers.end(), [&](const auto& offered) {
            return offered && offered->type == type.Type && offered->GetPrice() > 0 &&
                   (type.GetPrice() + offered->GetPrice()) * 2 <= game.Money();
        });
    };
    bool equipped = false;
    if (carless && BuyStationVehicle(game, carless, management, affordable, memberAfter)) {
        carless = nullptr;
        equipped = true;
    }
    std::shared_ptr<VehicleInstance> vehicle = carless ? NewSquadsVehicle(game, boatsWanted_ > 0) : nullptr;
    const ::VehicleType* vehicleType = vehicle ? vehicle->VehicleType() : nullptr;
    if (vehicle) {
        Log::Info(fmt::format("Test player buys {0} for {1}", vehicle->ofTypeId, vehicleType->GetPrice()));
        management.SelectSquad(carless, ShopType::NONE, true);
        management.Buy(vehicle);
        if (vehicleType->IsWaterVehicle()) --boatsWanted_;
        equipped = true;
    }
    // Free seats are filled while the money lasts (each hire keeps as
    // much again in hand): a squad of two that loses one to an injury
    // stands idle, one of three goes on.
    for (int hire = 0; hire < kHiresPerManagement; ++hire) {
        std::shared_ptr<PersonResource> member;
        std::shared_ptr<Squad> seat;
        for (const auto& squad : game.squads) {
            if (!squad || !squad->VehicleType() || static_cast<int>(squad->members.size()) >= squad->MaxMemberCount())
                continue;
            const bool empty = squad->members.empty();
            for (const auto& offered : game.buyableMembers) {
                if (!offered || offered->type != squad->Type() || !affordable(*offered)) continue;
                const bool better = !member || (empty && !seat->members.empty()) ||
                                    (empty == seat->members.empty() && offered->GetPrice() < member->GetPrice());
                if (better) member = offered, seat = squad;
            }
        }
        if (!member) break;
        Log::Info(fmt::format("Test player hires a member for {0}", member->GetPrice()));
        management.SelectSquad(seat, ShopType::NONE, true);
        const int32_t before = game.Money();
        management.Buy(member);
        if (game.Money() == before) break;  // the shop turned it down
    }
    return equipped;
}

// Once the career offers dispatchers, the first district without one
// gets the cheapest on offer, picked on the district as its row's
// portrait asks (once the panels' slide after a purchase is over: the
// screen takes no district pick meanwhile): one a management, leaving
// half the money like the rest.
engine::Routine Player::HireDispatcher() {
    for (int frame = 0; frame < 600; ++frame) {
        ManagementController* management = ManagementController::instance();
        if (!management) co_return;
        if (!management->leftRightMove()) break;
        co_yield nullptr;
    }
    ManagementController* management = ManagementController::instance();
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const std::shared_ptr<CityArea> area = LevelDataHelper::cityArea.lock();
    if (!management || !game || !area || !LevelDataHelper::GetProgressData().dispatchersUnlocked) co_return;
    std::shared_ptr<PersonResource> cheapest;
    for (const auto& offered : game->buyableMembers)
        if (offered && offered->type == ManagementObject::ObjectType::DISPATCHER && offered->GetPrice() > 0 &&
            offered->GetPrice() * 2 <= game->Money() && LevelDataHelper::CanBuy(*offered) &&
            (!cheapest || offered->GetPrice() < cheapest->GetPrice()))
            cheapest = offered;
    if (!cheapest) co_return;
    for (const std::string& name : LevelDataHelper::Districts) {
        District* district = area->GetAreaByName(name);
        if (!district || std::any_of(game->dispatchers.begin(), game->dispatchers.end(),
                                     [district](const auto& d) { return d && d->HoldsDistrict(*district); }))
            continue;
        management->SelectDistrict(district, false);
        if (ViewData::SelectedDistrict() != district) co_return;
        Log::Info(fmt::format("Test player hires a dispatcher for {0} for {1}", name, cheapest->GetPrice()));
        management->SelectDispatcher();
        management->Buy(cheapest);
        co_return;
    }
}

// Now and then (as the selection's seed draws it), once the career
// offers a vehicle that sets up a field station of a kind the player
// has none of yet, the squad without a vehicle gets one such that the
// money and a crew member after it cover (the draw picks which, so a
// field hospital is not always left for after the cheaper stations), as
// the shop takes a purchase for the squad picked first.
template <class AffordableFn, class MemberAfterFn>
bool Player::BuyStationVehicle(const LevelData& game, const std::shared_ptr<Squad>& carless,
                               ManagementController& management, AffordableFn affordable, MemberAfterFn memberAfter) {
    const auto owned = [&game](PoiType kind) {
        return std::any_of(game.squads.begin(), game.squads.end(), [kind](const std::shared_ptr<Squad>& squad) {
            return squad && squad->VehicleType() && squad->VehicleType()->DeployInto == kind;
        });
    };
    std::vector<std::shared_ptr<VehicleInstance>> offers;
    for (const auto& offered : LevelDataHelper::GetAvailableVehicles()) {
        const ::VehicleType* type = offered ? offered->VehicleType() : nullptr;
        if (type && type->DeployInto != PoiType::NONE && !owned(type->DeployInto) && affordable(*type) &&
            memberAfter(*type))
            offers.push_back(offered);
    }
    if (offers.empty() || selectionDraw_() % 2 != 0) return false;
    const std::shared_ptr<VehicleInstance>& vehicle =
        offers.size() == 1 ? offers.front() : offers[selectionDraw_() % offers.size()];
    Log::Info(fmt::format("Test player buys {0} for {1}, a field station", vehicle->ofTypeId,
                          vehicle->VehicleType()->GetPrice()));
    management.SelectSquad(carless, ShopType::NONE, true);
    management.Buy(vehicle);
    return true;
}

template <class AffordableFn>
std::shared_ptr<GearType> Player::CheapestPoliceGear(const LevelData& game, AffordableFn affordable) {
    std::shared_ptr<GearType> cheapest;
    if (!game.progressData) return cheapest;
    for (const auto& gear : game.progressData->unlockedGears)
        if (gear && !gear->HiddenInShop && gear->Type == ManagementObject::ObjectType::POLICE &&
            gear->Id != "ge_basic" && gear->Id != "ge_unarmed" && affordable(*gear) &&
            (!cheapest || gear->GetPrice() < cheapest->GetPrice()))
            cheapest = gear;
    return cheapest;
}

// The vehicle offered for a new squad (VehicleForNewSquad) that leaves
// a member of its service affordable after it, with as much again in
// hand for each: a squad with a vehicle and nobody in it cannot go on duty.
// `boat`: a boat where one fits, else a road vehicle.
std::shared_ptr<VehicleInstance> Player::NewSquadsVehicle(const LevelData& game, bool boat) {
    const std::vector<std::shared_ptr<VehicleInstance>> available = LevelDataHelper::GetAvailableVehicles();
    std::vector<const ::VehicleType*> offered;
    for (const auto& instance : available) offered.push_back(instance ? instance->VehicleType() : nullptr);
    std::vector<int> squadTypes;
    // The squads on the roads (a boat does not answer a scene on land), or
    // for a boat the boats.
    for (const auto& squad : game.squads)
        if (squad && squad->VehicleType() &&
            (boat ? squad->VehicleType()->IsWaterVehicle() : !squad->VehicleType()->IsWaterRoadVehicle()))
            squadTypes.push_back(static_cast<int>(squad->Type()));
    // Where infected walk the city (the game's share of them among the
    // suspects), the police are wanted most.
    const int favoured = game.infectedsRatio > 0 ? static_cast<int>(ManagementObject::ObjectType::POLICE) : -1;
    const ::VehicleType* pick = TestPlayer::VehicleForNewSquad(offered, squadTypes, [&game](const ::VehicleType& type) {
        if (type.GetPrice() <= 0 || type.GetPrice() * 2 > game.Money() || !LevelDataHelper::CanBuy(type)) return false;
        return std::any_of(game.buyableMembers.begin(), game.buyableMembers.end(), [&](const auto& member) {
            return member && member->type == type.Type && member->GetPrice() > 0 &&
                   (type.GetPrice() + member->GetPrice()) * 2 <= game.Money();
        });
    }, favoured, boat);
    for (std::size_t i = 0; i < offered.size() && pick; ++i)
        if (offered[i] == pick) return available[i];
    // No boat on offer or affordable: the road squads are still built.
    return boat ? NewSquadsVehicle(game, false) : nullptr;
}

// A squad of its own making whenever the money covers its vehicle and
// a member for it: the squads panel's add button and its new squad,
// which the purchases that follow give the vehicle. One waiting for its
// vehicle is given that first.
engine::Routine Player::BuildNewSquad() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game || !NewSquadsVehicle(*game, boatsWanted_ > 0) ||
        std::any_of(game->squads.begin(), game->squads.end(), [](const auto& squad) { return squad && !squad->VehicleType(); }))
        co_return;
    // The add button stands on the squads panel: opened first when
    // another panel is up (the mails, looked at last).
    if (!engine::UiSystem::Main().FindShown("SquadsPanel/AddSquadButton") &&
        PressShown("InfoButtons/SquadsPanelButton")) {
        co_yield Pause(0.5f);
        co_yield FinishTutorials();
        if (!ManagementController::instance()) co_return;
    }
    if (!PressShown("SquadsPanel/AddSquadButton")) co_return;
    co_yield Pause(0.5f);
    if (!ManagementController::instance() || !PressShown("AddSquadButtons/NewSquadButton")) co_return;
    Log::Info("Test player builds a new squad");
    co_yield Pause(1.0f);
    co_yield FinishTutorials();
}

// In a free game's management the squads of each service are posted
// where the game's scenes lay, the boats where those on the water lay
// (a river's one port stands at its end), as a person moves a squad's
// home: the squad selected and sent to the spot on the map.
void Player::PostSquads() {
    // A scene's marker may be reused by the next duty's scenes.
    scenesCounted_.clear();
    GameManager* manager = Duty(Mode::MANAGEMENT);
    if (!manager || Campaign() || Scenario()) return;
    // A grown city's new districts have had no scenes yet: the places
    // seen so far would draw the squads away from them.
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const std::size_t districts = game && game->districtsData ? game->districtsData->areas.size() : 0;
    if (districts != districtsSeen_) {
        districtsSeen_ = districts;
        scenesSeen_.clear();
        return;
    }
    for (const auto& [kind, scenes] : scenesSeen_) {
        std::vector<Unit*> squads;
        std::vector<engine::Vector2> homes;
        for (Unit* unit : DutySquads::Current().UnitList()) {
            if (!unit || !unit->squad || unit->squad->Type() != kind.first || unit->IsWaterUnit() != kind.second ||
                unit->IsAirUnit() || unit->Dispatcher())
                continue;
            const engine::Vector3 home = unit->squad->AssignedToPlace().SqrMagnitude() > 0
                                             ? unit->squad->AssignedToPlace()
                                             : unit->WorldPosition();
            squads.push_back(unit);
            homes.push_back({home.x, home.z});
        }
        const std::vector<engine::Vector2> posts = TestPlayer::PostsFor(homes, scenes, TestPlayer::kPostReach);
        for (std::size_t i = 0; i < squads.size(); ++i) {
            if (engine::Vector2::Distance(posts[i], homes[i]) < 0.01f) continue;
            manager->DeselectAllUnits();
            manager->SelectUnit(squads[i]);
            manager->SelectedUnitsMove({posts[i].x, 0, posts[i].y});
            manager->DeselectAllUnits();
            Log::Info(fmt::format("Test player posts {0} at ({1:.2f},{2:.2f}), its home was ({3:.2f},{4:.2f})",
                                  squads[i]->squad->Name, posts[i].x, posts[i].y, homes[i].x, homes[i].y));
        }
    }
}

}  // namespace testplayer

#endif
