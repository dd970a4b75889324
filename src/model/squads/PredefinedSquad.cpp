/*
 * Describes squad bundles to the reflection layer and decides whether the career progress allows
 * one. The vehicle is checked first, then each member's gear and kind, and a single locked part
 * rules out the whole bundle. The checks read BundleUnlocks and change nothing.
 */
#include "model/squads/PredefinedSquad.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"

CR_REGISTER(PredefinedSquad);
CR_REGISTER(PredefinedSquadMember);
CR_REGISTER(MemberType);

void Describe(engine::EnumBuilder<MemberType>& e) {
    static const char* names[] = {"POLICEMAN", "FIREMAN", "MEDIC", "POLICE_SERGEANT", "FIRE_SERGEANT",
                                  "DOCTOR", "DOG", "ROBOT", "ARMY"};
    // The position in the list is the enum value: "DOG" at index 6 stands for MemberType 6. A new
    // kind needs its name at the matching place and a higher bound here.
    for (int i = 0; i < 9; ++i) e.value(names[i], static_cast<MemberType>(i));
}

void PredefinedSquadMember::Describe(engine::ClassBuilder<PredefinedSquadMember>& c) {
    c.field("gearType", &PredefinedSquadMember::gearType);
    c.field("memberType", &PredefinedSquadMember::memberType);
}

void PredefinedSquad::Describe(engine::ClassBuilder<PredefinedSquad>& c) {
    c.field("id", &PredefinedSquad::id);
    c.field("type", &PredefinedSquad::type);
    c.field("vehicleType", &PredefinedSquad::vehicleType);
    c.field("members", &PredefinedSquad::members);
    c.field("Price", &PredefinedSquad::Price);
}

bool PredefinedSquadMember::IsGearAvailable(const std::vector<std::shared_ptr<GearType>>* gears) const {
    // Tested before the list, so a member without special gear passes even when the progress has
    // no gear list at all.
    if (gearType.empty()) return true;
    if (!gears) {
        engine::Log::Error("unlockedGears is null it is old save ?");
        return false;
    }
    return std::any_of(gears->begin(), gears->end(), [&](const auto& g) { return g && g->Id == gearType; });
}

bool PredefinedSquadMember::IsTeamMemberAvailable(const BundleUnlocks& progress) const {
    switch (memberType) {
        case MemberType::POLICE_SERGEANT:
        case MemberType::FIRE_SERGEANT:
        // Both sergeants and the doctor hang on one shared unlock.
        case MemberType::DOCTOR: return progress.advancedMembersUnlock;
        case MemberType::DOG: return progress.dogUnlock;
        case MemberType::ROBOT: return progress.defuseRobotUnlock;
        // The ordinary kinds need no unlock. A kind added to the enum also lands here and is
        // available until it gets a case.
        default: return true;
    }
}

bool PredefinedSquad::IsVehicleAvailable(const std::vector<std::string>& unlockedVehicleIds) const {
    return std::find(unlockedVehicleIds.begin(), unlockedVehicleIds.end(), vehicleType) != unlockedVehicleIds.end();
}

bool PredefinedSquad::AreTeamMembersAvailable(const BundleUnlocks& progress) const {
    // Stops at the first member that is not available.
    for (const auto& m : members)
        if (!m.IsGearAvailable(progress.unlockedGears.get()) || !m.IsTeamMemberAvailable(progress)) return false;
    return true;
}

bool PredefinedSquad::IsAvailable(const BundleUnlocks& progress) const {
    return IsVehicleAvailable(progress.unlockedVehicleIds) && AreTeamMembersAvailable(progress);
}

int PredefinedSquad::Compare(const PredefinedSquad* x, const PredefinedSquad* y, VehicleSortOrder order) {
    if (!x || !y) return 1;
    const GameContent& c = GameContent::instance();
    return CompareVehicleFigures(order, c.GetVehicleTypeById(x->vehicleType), x->Price, x->type,
                                 c.GetVehicleTypeById(y->vehicleType), y->Price, y->type);
}
