/*
 * Builds squads with a vehicle and crew, and makes single members with random details. A squad is
 * created first and given a new vehicle, then the vehicle and the people are tied to it through
 * AssignSquad. CreateReinforcement and CreateFromPredefined differ in how they name the squad and
 * share CreateSquad for the tying, while RandomizeSquad does it itself. The squad must already be
 * held by a shared_ptr at that point, because the vehicle takes its link from the squad's
 * weak_from_this.
 */
#include "model/squads/SquadFactory.h"

#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelText.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/people/PersonDetails.h"

// A fresh id of the facade's current game ("1" without one).
SeamFn<std::string()> SquadFactory::generateSquadId{"SquadFactory::generateSquadId", [] {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    return game ? LevelDataHelper::GenerateSquadId(*game) : std::string("1");
}};

std::shared_ptr<Squad> SquadFactory::CreateReinforcement(const PredefinedSquad& bundle,
                                                         const std::vector<std::shared_ptr<TeamMember>>* members,
                                                         bool reinforcement) {
    // Raised before use, so the first reinforcement after ResetCounter is number 1.
    ++reinforcementCount;
    std::string name = ModelText::Get("text.descriptions.ReinforcementDefaultName");
    std::size_t at = name.find("{0}");
    // The 3 is the length of "{0}": with the text "Unit {0}" and a count of 2 the name is "Unit
    // 2". A text without the placeholder is used as it is.
    if (at != std::string::npos) name.replace(at, 3, std::to_string(reinforcementCount));
    // The numbered name goes in where the other builders pass a squad id.
    auto squad = std::make_shared<Squad>(name, true);
    squad->vehicle = std::make_shared<VehicleInstance>(bundle.vehicleType);
    squad->reinforcements = reinforcement;
    return CreateSquad(squad, bundle, members);
}

std::shared_ptr<Squad> SquadFactory::CreateSquad(const std::shared_ptr<Squad>& squad, const PredefinedSquad& bundle,
                                                 const std::vector<std::shared_ptr<TeamMember>>* members) {
    // The squad already points at its vehicle, but the vehicle still needs its link back, and this
    // call also tries to start automatic patrolling. That happens before the members join.
    if (squad->vehicle) squad->vehicle->AssignSquad(squad.get());
    // Null means "make the bundle's members", while an empty list gives a squad with no members.
    if (!members) {
        for (const auto& m : bundle.members) RandomizeTeamMember(m.memberType, m.gearType)->AssignSquad(squad.get());
    } else {
        for (const auto& m : *members)
            if (m) m->AssignSquad(squad.get());
    }
    return squad;
}

std::shared_ptr<Squad> SquadFactory::CreateFromPredefined(const PredefinedSquad& bundle) {
    auto squad = std::make_shared<Squad>(generateSquadId ? generateSquadId() : std::string("1"), false);
    squad->vehicle = std::make_shared<VehicleInstance>(bundle.vehicleType);
    return CreateSquad(squad, bundle, nullptr);
}

std::shared_ptr<TeamMember> SquadFactory::RandomizeTeamMember(MemberType kind, const std::string& gearId) {
    std::shared_ptr<TeamMember> m;
    switch (kind) {
        case MemberType::FIREMAN: m = std::make_shared<Fireman>(); break;
        case MemberType::MEDIC: m = std::make_shared<Medic>(); break;
        case MemberType::POLICE_SERGEANT: m = std::make_shared<PoliceSergeant>(); break;
        case MemberType::FIRE_SERGEANT: m = std::make_shared<FireSergeant>(); break;
        case MemberType::DOCTOR: m = std::make_shared<Doctor>(); break;
        case MemberType::DOG: m = std::make_shared<Dog>(); break;
        case MemberType::ROBOT: m = std::make_shared<DefuseRobot>(); break;
        case MemberType::ARMY: m = std::make_shared<Soldier>(); break;
        // Kinds without a case of their own become policemen, so a member is made for whatever
        // kind is passed.
        default: m = std::make_shared<Policeman>(); break;
    }
    PersonDetails::Builder builder;
    m->InitNew(builder);
    // An empty gear id leaves the member with whatever InitNew gave it.
    if (!gearId.empty()) m->AssignGear(std::make_shared<GearInstance>(gearId));
    return m;
}

std::shared_ptr<TeamMember> SquadFactory::RandomizeTeamMember(ManagementObject::ObjectType service) {
    std::shared_ptr<TeamMember> m;
    // Services other than medical and fire get a policeman, and no gear is assigned here.
    if (service == ManagementObject::ObjectType::MEDICAL)
        m = std::make_shared<Medic>();
    else if (service == ManagementObject::ObjectType::FIRE)
        m = std::make_shared<Fireman>();
    else
        m = std::make_shared<Policeman>();
    PersonDetails::Builder builder;
    m->InitNew(builder);
    return m;
}

std::shared_ptr<Squad> SquadFactory::RandomizeSquad(const VehicleType& type, const std::string& id) {
    auto squad = std::make_shared<Squad>(id, false);
    squad->vehicle = std::make_shared<VehicleInstance>(type.Id);
    squad->reinforcements = true;
    squad->vehicle->AssignSquad(squad.get());
    // One member per seat of the type; a type with no seats gives a squad with only its vehicle.
    for (int i = 0; i < type.TeammembersSeats; ++i) RandomizeTeamMember(type.Type)->AssignSquad(squad.get());
    return squad;
}
