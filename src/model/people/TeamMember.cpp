/*
 * Creates team members and works out their price, salary, rank, gear and work rate. A constructor
 * draws the main skill of its kind; InitNew then lets the kind prepare the builder, draws the
 * rank, equips default gear and finally builds the person and sets the price. Work rates start
 * from tables in the current MembersSettings, which each member caches, and add skill, gear and
 * vehicle bonuses. The static seams connect members to the running game, and they are tested
 * before each call because they may be unset.
 */
#include "model/people/TeamMember.h"

#include "model/game/LevelDataHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"
#include "model/people/FacesDatabase.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "model/people/PersonDetails.h"

CR_REGISTER(PersonResource);
CR_REGISTER(TeamMember);
CR_REGISTER(Policeman);
CR_REGISTER(PoliceSergeant);
CR_REGISTER(Fireman);
CR_REGISTER(FireSergeant);
CR_REGISTER(Medic);
CR_REGISTER(Doctor);
CR_REGISTER(Soldier);
CR_REGISTER(Dog);
CR_REGISTER(DefuseRobot);

// May be null, in which case base priorities and efficiencies read as 0.
MembersSettings* MembersSettings::current = nullptr;
SeamFn<void(TeamMember&)> TeamMember::onPromoted{"TeamMember::onPromoted"};
SeamFn<void(TeamMember&)> TeamMember::onNewLevel{"TeamMember::onNewLevel"};
// The facade's gear stock of the current game.
SeamFn<std::shared_ptr<GearInstance>(const std::string&)> TeamMember::freeGearOfType{"TeamMember::freeGearOfType", 
    [](const std::string& id) { return LevelDataHelper::GetGearNotAssign(id); }};
SeamFn<int()> TeamMember::currentDutyNumber{"TeamMember::currentDutyNumber"};
SeamFn<float(const TeamMember&, OnsiteItemType)> TeamMember::workReduction{"TeamMember::workReduction"};

using O = ManagementObject::ObjectType;

namespace {
// Stamps start at 1 and are never reused, not even by another settings object. A new object
// created at the address of a destroyed one therefore still looks different to a member's cache.
std::uint64_t NextMembersSettingsStamp() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

MembersSettings::MembersSettings() : stamp_(NextMembersSettingsStamp()) {}

// Has to follow any change to the tables. It frees the flattened copies that members point to; the
// new stamp makes them fetch fresh ones before they use the old pointer.
void MembersSettings::Refresh() {
    kinds_.clear();
    stamp_ = NextMembersSettingsStamp();
}

// Flattens the two named tables of a kind into arrays on first request, so later lookups need no
// string search. The returned reference stays valid until Refresh or the end of the settings
// object, as the arrays are allocated apart from the map's slots.
const MembersSettings::KindTables& MembersSettings::Kind(const std::string& settingsName) const {
    auto& slot = kinds_[settingsName];
    if (!slot) {
        slot = std::make_unique<KindTables>();
        for (int kind = 0; kind < KIND_COUNT; ++kind) {
            slot->priorities[kind] = Get(settingsName + "Priorities", kind);
            slot->efficiencies[kind] = Get(settingsName + "Efficiencies", kind);
        }
    }
    return *slot;
}

// A missing table or entry reads as 0, which for efficiency means that the member cannot do that
// work, see WorkRate.
float MembersSettings::Get(const std::string& table, int itemType) const {
    auto t = tables.find(table);
    if (t == tables.end()) return 0;
    auto v = t->second.find(itemType);
    return v == t->second.end() ? 0.0f : v->second;
}

void PersonResource::Describe(engine::ClassBuilder<PersonResource>& c) {
    c.field("ofTypeId", &PersonResource::ofTypeId);
    c.field("MemberBaseSalary", &PersonResource::MemberBaseSalary);
    c.field("SkillValue", &PersonResource::SkillValue);
    c.field("DriveValue", &PersonResource::DriveValue);
    c.field("RankValue", &PersonResource::RankValue);
    c.field("MemberBasePrice", &PersonResource::MemberBasePrice);
    c.field("appearance", &PersonResource::appearance);
    c.field("experience", &PersonResource::experience);
    c.field("type", &PersonResource::type);
    c.field("Price", &PersonResource::Price);
}

// Copies the prices from the configuration into the object. They are described fields of their
// own, so a later change of the configuration does not reach a person that already exists.
PersonResource::PersonResource() {
    const EconomyConfig& e = DevSection<GameConfig>().economy;
    MemberBaseSalary = e.baseTeamMemberUpkeep;
    SkillValue = e.teamMemberSkillPrice;
    DriveValue = e.teamMemberDrivePrice;
    RankValue = e.teamMemberRankPrice;
    MemberBasePrice = e.baseTeamMemberPrice;
}

void PersonResource::InitNew(PersonDetails::Builder& builder) {
    appearance = builder.Build();
    Price = GetPersonPrice();
}

void TeamMember::Describe(engine::ClassBuilder<TeamMember>& c) {
    c.base<PersonResource>();
    c.field("teamMemberSalaryModifier", &TeamMember::teamMemberSalaryModifier);
    c.field("equippedGear", &TeamMember::equippedGear);
    c.field("hp", &TeamMember::hp);
    c.field("weapon", &TeamMember::weapon);
    c.field("weaponPower", &TeamMember::weaponPower);
    c.field("firstAid", &TeamMember::firstAid);
    c.field("accuracy", &TeamMember::accuracy);
    c.field("drivingSkill", &TeamMember::drivingSkill);
    c.field("technicalSkill", &TeamMember::technicalSkill);
    c.field("canBeAlone", &TeamMember::canBeAlone);
    c.field("canUseGear", &TeamMember::canUseGear);
    c.field("isHuman", &TeamMember::isHuman);
    c.field("injured", &TeamMember::injured);
    c.field("injuredOnDutyNumber", &TeamMember::injuredOnDutyNumber);
    c.field("sickness", &TeamMember::sickness);
    c.field("sickenstDutyNumber", &TeamMember::sickenstDutyNumber);
    c.field("daysAtHospital", &TeamMember::daysAtHospital);
    c.field("daysAtReserve", &TeamMember::daysAtReserve);
    c.field("idGearBeforeEmty", &TeamMember::idGearBeforeEmty);
    c.field("defaultGearInstance", &TeamMember::defaultGearInstance);
}
void Policeman::Describe(engine::ClassBuilder<Policeman>& c) { c.base<TeamMember>(); }
void PoliceSergeant::Describe(engine::ClassBuilder<PoliceSergeant>& c) { c.base<Policeman>(); }
void Fireman::Describe(engine::ClassBuilder<Fireman>& c) { c.base<TeamMember>(); }
void FireSergeant::Describe(engine::ClassBuilder<FireSergeant>& c) { c.base<Fireman>(); }
void Medic::Describe(engine::ClassBuilder<Medic>& c) { c.base<TeamMember>(); }
void Doctor::Describe(engine::ClassBuilder<Doctor>& c) { c.base<Medic>(); }
void Soldier::Describe(engine::ClassBuilder<Soldier>& c) { c.base<TeamMember>(); }
void Dog::Describe(engine::ClassBuilder<Dog>& c) { c.base<TeamMember>(); }
void DefuseRobot::Describe(engine::ClassBuilder<DefuseRobot>& c) { c.base<TeamMember>(); }

TeamMember::TeamMember() = default;

Policeman::Policeman() {
    type = O::POLICE;
    accuracy = GameRandom::Shared().Range(0.5f, 1.0f);
}
Fireman::Fireman() {
    type = O::FIRE;
    technicalSkill = GameRandom::Shared().Range(0.5f, 1.0f);
}
Medic::Medic() {
    type = O::MEDICAL;
    firstAid = GameRandom::Shared().Range(0.5f, 1.0f);
}
// Soldiers share the POLICE type but draw their accuracy from a narrower, higher range than
// policemen.
Soldier::Soldier() {
    type = O::POLICE;
    accuracy = GameRandom::Shared().Range(0.9f, 1.0f);
}

void TeamMember::InitNew(PersonDetails::Builder& builder) {
    IRandomSource& rnd = GameRandom::Shared();
    // Runs first because the kind may clear canBeAlone, which the driving skill check below
    // depends on. A dog or robot thus keeps a driving skill of 0.
    PrepareNew(builder);
    hp = 100;
    if (drivingSkill == 0 && canBeAlone) drivingSkill = rnd.Range(0.5f, 1.0f);
    int rank = rnd.Range(0, 4);
    // Gives the experience that belongs to the drawn rank of 0 to 3, so AddExperience works out
    // the same rank. With a threshold of 100, rank 2 starts at 200, and 200 / 100 is 2 again.
    experience = DevSection<GameConfig>().experienceThreshold * static_cast<float>(rank);
    // Rounded to two decimals: a draw of 0.9374 becomes 0.94.
    teamMemberSalaryModifier = std::nearbyint(rnd.Range(0.8f, 1.2f) * 100.0f) / 100.0f;
    // Replaces any rank or age the caller had set on the builder; new members are always adults.
    builder.SetRank(rank).SetAge(PeopleEnums::Age::ADULT);
    // While the appearance is still null, AssignGear leaves hat and mask alone and the person gets
    // the builder's hat. The base call that follows builds the person and sets the final price,
    // gear included.
    AssignDefaultGear();
    PersonResource::InitNew(builder);
}

// Integer division rounds down to a multiple of 50: a base of 1000 with gear for 230 gives 1230 /
// 50 = 24, so 1200.
int TeamMember::GetPersonPrice() const {
    const GearType* g = equippedGear ? equippedGear->GearType() : nullptr;
    int total = MemberBasePrice + (g ? g->Price : 0);
    return total / 50 * 50;
}

// Pays for the best of the three skills only, plus driving and rank. The personal modifier scales
// these parts but not the base salary. With skill 80, driving 20, rank 50, modifier 1.1 and base
// 200 the sum is 150 * 1.1 + 200 = 365, rounded down to 360.
int TeamMember::GetSalary() const {
    float s = std::max({accuracy, technicalSkill, firstAid});
    int rank = appearance ? appearance->Rank() : 0;
    float x = teamMemberSalaryModifier * (s * static_cast<float>(SkillValue) +
                                          drivingSkill * static_cast<float>(DriveValue) +
                                          static_cast<float>(rank) * static_cast<float>(RankValue)) +
              static_cast<float>(MemberBaseSalary);
    return static_cast<int>(x) / 10 * 10;
}

// Leaves the old squad before joining the new one, so the member is not listed in both. Null only
// detaches. Joining needs a member owned by a shared_ptr, otherwise shared_from_this throws.
void TeamMember::AssignSquad(Squad* squad) {
    if (auto old = assignedSquad.lock()) old->RemoveTeamMember(this);
    assignedSquad = squad ? squad->weak_from_this() : std::weak_ptr<Squad>();
    if (squad) squad->members.push_back(shared_from_this());
}

// Takes over the other member's squad and place in the list. With X replacing B in [A, B, C], the
// list becomes [A, X, B, C] and, once B is detached, [A, X, C]. If the other has no squad, this
// member ends up without one too.
void TeamMember::ReplaceMember(TeamMember& other) {
    // Must come before the search below: both members may be in the same squad, and removing this
    // one later would invalidate the iterator.
    if (auto old = assignedSquad.lock()) old->RemoveTeamMember(this);
    assignedSquad.reset();
    auto squad = other.assignedSquad.lock();
    if (squad) {
        auto it = std::find_if(squad->members.begin(), squad->members.end(),
                               [&](const auto& m) { return m.get() == &other; });
        squad->members.insert(it, shared_from_this());
        assignedSquad = squad;
    }
    other.AssignSquad(nullptr);
}

// Keeps a pointer into the settings and fetches it again when the settings object or its stamp
// differs. Comparing the stamp is what prevents reading tables that Refresh has freed.
const MembersSettings::KindTables* TeamMember::KindTables() const {
    const MembersSettings* settings = MembersSettings::current;
    if (!settings) return nullptr;
    if (kindOwner_ != settings || kindStamp_ != settings->Stamp() || !kindTables_) {
        kindTables_ = &settings->Kind(SettingsName());
        kindOwner_ = settings;
        kindStamp_ = settings->Stamp();
    }
    return kindTables_;
}

float TeamMember::GetBasePriority(int itemType) const {
    const MembersSettings::KindTables* kind = KindTables();
    return kind ? MembersSettings::KindTables::At(kind->priorities, itemType) : 0.0f;
}

float TeamMember::GetBaseEfficiency(int itemType) const {
    const MembersSettings::KindTables* kind = KindTables();
    return kind ? MembersSettings::KindTables::At(kind->efficiencies, itemType) : 0.0f;
}

void TeamMember::AssignDefaultGear() {
    std::string id = DefaultGear();
    if (id.empty()) return;
    // Created once and kept, so repeated calls equip the same instance again rather than adding
    // new gear.
    if (!defaultGearInstance) defaultGearInstance = std::make_shared<GearInstance>(id);
    AssignGear(defaultGearInstance);
}

void TeamMember::AssignGear(const std::shared_ptr<GearInstance>& gear) {
    // Clears the old gear's link to its wearer first. Assigning the same gear again still works,
    // because the link is set anew below.
    if (equippedGear) equippedGear->assignedTo.reset();
    equippedGear = gear;
    if (gear) {
        gear->assignedTo = weak_from_this();
        auto best = gear->GetBestWeapon();
        const EquipmentType* bt = best ? best->EquipmentType() : nullptr;
        if (bt && bt->Range > 0) {
            weapon = bt->Id;
            weaponPower = WeaponStat(*bt);
        }
    } else {
        weapon.clear();
        weaponPower = 0;
    }
    const GearType* gt = gear ? gear->GearType() : nullptr;
    if (appearance && gt) {
        // Gear without a hat of its own gives the person the remembered hat back.
        if (gt->HatType != HatType::NONE)
            appearance->SetGearHat(gt->HatType);
        else
            appearance->TryToSetPreviousHat();
        MaskType mask = gt->MaskType;
        // The mask of the gear itself takes precedence; otherwise its equipment decides. The loop
        // does not stop at a match, so with several masked items the last one in the list counts.
        if (mask == MaskType::none)
            for (const auto& item : *gt->EquipmentList)
                if (const EquipmentType* t = item ? item->EquipmentType() : nullptr; t && t->MaskType != MaskType::none)
                    mask = t->MaskType;
        appearance->SetGearMask(mask);
    }
    // The price includes the gear, so it has to be worked out after each change.
    Price = GetPersonPrice();
}

// Swaps the gear for the empty set, except on soldiers, who keep theirs.
void TeamMember::SetEmtyGear() {
    if (dynamic_cast<Soldier*>(this)) return;
    try {
        // Keeps the type, not the instance: RestoreGear asks the stock for any free gear of that
        // type, as this particular one may have gone to someone else by then.
        if (equippedGear) idGearBeforeEmty = equippedGear->ofTypeId;
        AssignGear(std::make_shared<GearInstance>(EMPTY_GEAR_ID));
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Log::Error("try catch problem is in ge_empty");
    }
}

// Tries the remembered type first, then the default type if the member still holds the empty set.
// Both come from the free stock, so if neither is available the empty set stays on.
void TeamMember::RestoreGear() {
    try {
        bool restored = false;
        if (!idGearBeforeEmty.empty() && freeGearOfType)
            if (auto g = freeGearOfType(idGearBeforeEmty)) {
                AssignGear(g);
                restored = true;
            }
        // Evaluated after the first attempt, so gear that was just restored is not replaced by the
        // default.
        bool stillEmpty = equippedGear && equippedGear->ofTypeId == EMPTY_GEAR_ID;
        if (stillEmpty && !DefaultGear().empty() && freeGearOfType)
            if (auto g = freeGearOfType(DefaultGear())) {
                AssignGear(g);
                restored = true;
            }
        // Forgotten even if nothing was found, so a later healing does not bring back gear from an
        // earlier injury.
        idGearBeforeEmty.clear();
        engine::Log::Info(std::string("SetAsHealed gearRestore=") + (restored ? "True" : "False"));
    } catch (const std::exception& e) {
        engine::Log::Error("try catch Restore Gear");
        engine::Log::Exception(e);
    }
}

// Ends the injury and returns the gear; hp and sickness are left as they are.
void TeamMember::SetAsHealed() {
    injured = false;
    injuredOnDutyNumber = 0;
    daysAtHospital = 0;
    RestoreGear();
}

// Derives the rank from total experience, so one large gain can skip ranks: with a threshold of
// 100, rank 1 at 190 plus 220 makes 410 and rank 4, if the maximum is higher. The callbacks still
// run once per call. Ranks never fall here, and experience keeps growing at the maximum rank.
void TeamMember::AddExperience(float amount) {
    experience += amount;
    const GameConfig& g = DevSection<GameConfig>();
    int rank = appearance ? appearance->Rank() : 0;
    if (rank >= g.maxRank) return;
    int newRank = static_cast<int>(experience / g.experienceThreshold);
    if (newRank <= rank) return;
    if (newRank < g.maxRank) {
        if (appearance) appearance->SetRank(newRank);
        if (onPromoted) onPromoted(*this);
    } else {
        engine::Log::Info("Team Member: " + (appearance ? appearance->FullName() : std::string()) +
                          " achieved max rank");
        // Reaching the maximum caps the rank and skips onPromoted; only onNewLevel is told.
        if (appearance) appearance->SetRank(g.maxRank);
    }
    if (onNewLevel) onNewLevel(*this);
}

namespace {
// Loaded on the first use and kept for the life of the process. The word "dogs" is looked up like
// a country code, so the country table decides which file is read. After a failed load the names
// stay null and dogs get the placeholder name.
NamesDatabase& DogNames() {
    static NamesDatabase db = [] {
        NamesDatabase d;
        d.fileName = NamesDatabase::GetFileName("dogs");
        try {
            d.Load();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
        return d;
    }();
    return db;
}

void MakeNonHuman(TeamMember& m) {
    m.type = O::POLICE;
    m.canBeAlone = m.canUseGear = m.isHuman = false;
    m.drivingSkill = 0;
}
}  // namespace

void Dog::PrepareNew(PersonDetails::Builder& b) {
    const NamesDatabase& names = DogNames();
    std::string name = "[name]";
    if (names.names && !names.names->maleNames.empty())
        name = names.names->maleNames[static_cast<std::size_t>(
            GameRandom::Shared().Range(0, static_cast<int>(names.names->maleNames.size())))];
    b.SetName(name).SetPhoto(DOG_PHOTO_ID).SetMaskName("none").WithoutHat().WithoutSurname();
    // Resets the flags before InitNew looks at canBeAlone.
    MakeNonHuman(*this);
    // InitNew equips default gear again afterwards; both calls use the one stored instance.
    AssignDefaultGear();
}

// A flat price from the configuration: gear, skills and rank do not change what a dog costs, and
// the salary below is just as fixed.
int Dog::GetPersonPrice() const { return DevSection<GameConfig>().economy.DogPrice; }
int Dog::GetSalary() const { return DevSection<GameConfig>().economy.DogUpkeep; }

void DefuseRobot::PrepareNew(PersonDetails::Builder& b) {
    IRandomSource& rnd = GameRandom::Shared();
    std::string name;
    // One chance in 200 for the special name.
    if (rnd.Range(0, 200) == 42) {
        name = "Bolt McWrench";
    } else {
        int serial = rnd.Range(0, 100);
        int batch = rnd.Range(0, 10);
        char buf[32];
        // Pads with zeros to a fixed width: serial 7 and batch 3 give "TWSFTS-007/03".
        std::snprintf(buf, sizeof buf, "TWSFTS-%03d/%02d", serial, batch);
        name = buf;
    }
    b.SetName(name).SetPhoto(ROBOT_PHOTO_ID).SetMaskName("none").WithoutHat().WithoutSurname();
    MakeNonHuman(*this);
}

// Robots have flat costs too, independent of gear and rank.
int DefuseRobot::GetPersonPrice() const { return DevSection<GameConfig>().economy.RobotPrice; }
int DefuseRobot::GetSalary() const { return DevSection<GameConfig>().economy.RobotUpeek; }

// Rounds up to whole days: hp 75 with 10 healed a day needs 2.5, so 3. Full health needs none, and
// a heal amount of 0 or less returns the largest int instead of dividing by it.
int TeamMember::GetDaysToHeal() const {
    if (hp >= 100) return 0;
    float amount = DevSection<GameConfig>().healAmount;
    if (amount <= 0) return std::numeric_limits<int>::max();
    int days = static_cast<int>(std::ceil((100.0f - hp) / amount));
    // Guard the float division against landing one short of 100.
    while (hp + static_cast<float>(days) * amount < 100.0f) ++days;
    return days;
}

// Counts the current duty as well: with a sickness of 3 duties caught on duty 5, the result is 4
// on duty 5 and 3 on duty 6. An unset duty seam counts as duty 0.
int TeamMember::GetDaysToHealFroomSinkness() const {
    int duty = currentDutyNumber ? currentDutyNumber() : 0;
    return DevSection<GameConfig>().pandemicConfig.dutySikness + sickenstDutyNumber - duty + 1;
}

float TeamMember::GetEquipmentBonusEfficiency(OnsiteItemType type) const {
    const ::GearType* gear = equippedGear ? equippedGear->GearType() : nullptr;
    return gear ? gear->GetEquipmentBonusEfficiency(type) : 0.0f;
}

// A member without a squad, or whose squad has no vehicle, gets no bonus.
float TeamMember::GetVehicleBonusEfficiency(OnsiteItemType type) const {
    auto squad = assignedSquad.lock();
    const VehicleType* vehicle = squad && squad->vehicle ? squad->vehicle->VehicleType() : nullptr;
    return vehicle ? vehicle->GetVehicleBonusEfficiency(type) : 0.0f;
}

std::shared_ptr<engine::Sprite> TeamMember::GetRankSprite() const {
    const FacesDatabase* faces = PersonDetails::Builder::faces;
    // Dogs and robots have no rank badge, though InitNew draws a rank for them as well.
    if (!isHuman || !faces) return nullptr;
    return faces->Picture(faces->GetRankSprite(appearance ? appearance->Rank() : 0));
}

float TeamMember::WorkReduction(OnsiteItemType type) const {
    // A set seam replaces the whole calculation, bonuses included.
    if (workReduction) return workReduction(*this, type);
    return WorkRate(GetBaseEfficiency(static_cast<int>(type)), appearance ? appearance->Rank() : 0, GetSkillValue(type),
                    GetEquipmentBonusEfficiency(type), GetVehicleBonusEfficiency(type));
}

// Rank raises only the base; skill and bonuses are added unscaled. Base 2 at rank 3 with 0.1 per
// rank gives 2 * 1.3 = 2.6, and skill 0.5 plus gear 0.2 makes 3.3.
float TeamMember::WorkRate(float base, int rank, float skill, float gearBonus, float vehicleBonus) {
    // A base of 0 means this kind cannot do the work, so bonuses must not give it a rate.
    if (base == 0) return 0;
    float perRank = DevSection<GameConfig>().bonusEfficiencyForOneRankLevel;
    return base * (1 + static_cast<float>(rank) * perRank) + skill + gearBonus + vehicleBonus;
}

namespace {
bool IsTreatable(OnsiteItemType t) {
    return t == OnsiteItemType::INJURED || t == OnsiteItemType::INJURED_HEAVY || t == OnsiteItemType::INJURED_UNSTABLE ||
           t == OnsiteItemType::WORK_MEDICAL;
}
}  // namespace

// First aid counts only for treatable kinds of work; elsewhere a medic adds no skill.
float Medic::GetSkillValue(OnsiteItemType t) const { return IsTreatable(t) ? firstAid : 0; }

// A doctor also saves the dying.
float Doctor::GetSkillValue(OnsiteItemType t) const {
    return IsTreatable(t) || t == OnsiteItemType::DYING ? firstAid : 0;
}

int PersonResource::Compare(const PersonResource* x, const PersonResource* y, PersonSortOrder order) {
    if (!x || !y) return 1;
    switch (order) {
        // Subtracting x from y puts the higher value first: 500 against 300 gives -200, so the 500
        // comes before. Price is the stored value, whereas the salary is worked out at each
        // comparison.
        case PersonSortOrder::Price: return y->Price - x->Price;
        case PersonSortOrder::Upkeep: return y->GetSalary() - x->GetSalary();
        case PersonSortOrder::Driving: return Compere(x->GetDrivingSkill(), y->GetDrivingSkill());
        case PersonSortOrder::skillPolice: return Compere(x->GetAccuracySkill(), y->GetAccuracySkill());
        case PersonSortOrder::Suspects: return Compere(x->GetSuspectSkill(), y->GetSuspectSkill());
        case PersonSortOrder::Injured: return Compere(x->GetInjuredSkill(), y->GetInjuredSkill());
        case PersonSortOrder::Critically_injured: return Compere(x->GetDyingSkill(), y->GetDyingSkill());
        case PersonSortOrder::Fire: return Compere(x->GetFireSkill(), y->GetFireSkill());
        case PersonSortOrder::Technical: return Compere(x->GetTechSkill(), y->GetTechSkill());
        case PersonSortOrder::Search: return Compere(x->GetSearchSkill(), y->GetSearchSkill());
        case PersonSortOrder::Bomb: return Compere(x->GetBombSkill(), y->GetBombSkill());
    }
    // An order not listed above treats the two as equal.
    return 0;
}
