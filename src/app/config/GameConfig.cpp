/*
 * Ties the game rules document to its classes: each section class registers its members under text
 * keys, and GameConfig registers the sections as members of its own, which makes the document a
 * tree. No Describe here calls another or touches an instance; they only hand member pointers to
 * the builder. Defaults live in the header's initialisers, so a member takes one edit there and
 * one line here. GameConfig's copy, move and destruction are also defined here.
 */
#include "app/config/GameConfig.h"

#include "engine/reflect/Reflect.h"

void InitialSquadConfig::Describe(engine::ClassBuilder<InitialSquadConfig>& c) {
    c.field("areaPerPolice", &InitialSquadConfig::areaPerPolice);
    c.field("areaPerMedic", &InitialSquadConfig::areaPerMedic);
    c.field("areaPerFirebrigade", &InitialSquadConfig::areaPerFirebrigade);
    c.field("maxPoliceUnits", &InitialSquadConfig::maxPoliceUnits);
    c.field("maxMedicalUnits", &InitialSquadConfig::maxMedicalUnits);
    c.field("maxFireUnits", &InitialSquadConfig::maxFireUnits);
}

// Apart from the population, the entries are ConfigVector2Int pairs rather than single counts, for
// example police {3, 5} and dog {1, 2}. Each pair is registered as one field.
void ShopTeamMembersAvailability::Describe(engine::ClassBuilder<ShopTeamMembersAvailability>& c) {
    c.field("populationForScaleOne", &ShopTeamMembersAvailability::populationForScaleOne);
    c.field("police", &ShopTeamMembersAvailability::police);
    c.field("medic", &ShopTeamMembersAvailability::medic);
    c.field("fire", &ShopTeamMembersAvailability::fire);
    c.field("polSerg", &ShopTeamMembersAvailability::polSerg);
    c.field("fireSerg", &ShopTeamMembersAvailability::fireSerg);
    c.field("doc", &ShopTeamMembersAvailability::doc);
    c.field("dog", &ShopTeamMembersAvailability::dog);
    c.field("robot", &ShopTeamMembersAvailability::robot);
    c.field("dispatcher", &ShopTeamMembersAvailability::dispatcher);
}

void UnitsConfig::Describe(engine::ClassBuilder<UnitsConfig>& c) {
    c.field("unitSpeedMultiplier", &UnitsConfig::unitSpeedMultiplier);
    c.field("maxDistanceFromAssignedPositionWhilePatrolling", &UnitsConfig::maxDistanceFromAssignedPositionWhilePatrolling);
    // An int32_t between floats. The type comes from the member pointer, so changing it in the
    // header changes what is registered without any edit here.
    c.field("navConnectionMaxCost", &UnitsConfig::navConnectionMaxCost);
    c.field("roadClassAffinity", &UnitsConfig::roadClassAffinity);
    c.field("roadsSceneDistance", &UnitsConfig::roadsSceneDistance);
    c.field("additionalAirUnitLinesOffset", &UnitsConfig::additionalAirUnitLinesOffset);
}

// Reached through economy and not from GameConfig directly: the path to the interval is economy,
// OvertimePenaltyConfig, overtimePenaltyInterval.
void OvertimePenaltyConfig::Describe(engine::ClassBuilder<OvertimePenaltyConfig>& c) {
    c.field("overtimePenaltyInterval", &OvertimePenaltyConfig::overtimePenaltyInterval);
    c.field("showPenaltyLogs", &OvertimePenaltyConfig::showPenaltyLogs);
}

// Prices only, nested under economy. The working values of drones and cameras are in
// FacilitiesConfig, which hangs directly on GameConfig as facilities.
void FacilityEconomy::Describe(engine::ClassBuilder<FacilityEconomy>& c) {
    c.field("dronePrice", &FacilityEconomy::dronePrice);
    c.field("cctvPrice", &FacilityEconomy::cctvPrice);
    c.field("speedCameraPrice", &FacilityEconomy::speedCameraPrice);
    c.field("poiPolPrice", &FacilityEconomy::poiPolPrice);
    c.field("poiMedPrice", &FacilityEconomy::poiMedPrice);
    c.field("poiFirePrice", &FacilityEconomy::poiFirePrice);
    c.field("poiPortPrice", &FacilityEconomy::poiPortPrice);
}

void EconomyConfig::Describe(engine::ClassBuilder<EconomyConfig>& c) {
    c.field("initialMoney", &EconomyConfig::initialMoney);
    c.field("baseIncome", &EconomyConfig::baseIncome);
    c.field("DogUpkeep", &EconomyConfig::DogUpkeep);
    c.field("DogPrice", &EconomyConfig::DogPrice);
    // The key is a plain string that the compiler doesn't compare with the member, so renaming the
    // member leaves the key as it is, and changing the key changes the document's format.
    c.field("RobotUpeek", &EconomyConfig::RobotUpeek);
    c.field("RobotPrice", &EconomyConfig::RobotPrice);
    c.field("baseTeamMemberUpkeep", &EconomyConfig::baseTeamMemberUpkeep);
    c.field("teamMemberSkillPrice", &EconomyConfig::teamMemberSkillPrice);
    c.field("teamMemberDrivePrice", &EconomyConfig::teamMemberDrivePrice);
    c.field("teamMemberRankPrice", &EconomyConfig::teamMemberRankPrice);
    // The class declares two private members between teamMemberRankPrice and this one,
    // moneyForOneCareerPoint and maxIncomePerDuty. They have getters but no field line, so the
    // amounts stay 3800 and 200000 whatever the document holds.
    c.field("baseTeamMemberPrice", &EconomyConfig::baseTeamMemberPrice);
    c.field("baseDispatcherPrice", &EconomyConfig::baseDispatcherPrice);
    c.field("baseJuniorDispatcherUpkeep", &EconomyConfig::baseJuniorDispatcherUpkeep);
    c.field("baseMidDispatcherUpkeep", &EconomyConfig::baseMidDispatcherUpkeep);
    c.field("baseSeniorDispatcherUpkeep", &EconomyConfig::baseSeniorDispatcherUpkeep);
    c.field("dispatcherAPMUpkeepCost", &EconomyConfig::dispatcherAPMUpkeepCost);
    c.field("dispatcherMaxRandomUpkeep", &EconomyConfig::dispatcherMaxRandomUpkeep);
    // Inside EconomyConfig this name means the data member, which hides the class of the same
    // name; that is why the header writes the type with a leading ::. The member pointer here
    // therefore needs no extra qualification.
    c.field("OvertimePenaltyConfig", &EconomyConfig::OvertimePenaltyConfig);
    c.field("facilityEconomy", &EconomyConfig::facilityEconomy);
}

void SpecialIncidents::Describe(engine::ClassBuilder<SpecialIncidents>& c) {
    c.field("incidentOccuringWhenUnitBurredInSnow", &SpecialIncidents::incidentOccuringWhenUnitBurredInSnow);
    c.field("incidentOccuringWhenSuspectRunAway", &SpecialIncidents::incidentOccuringWhenSuspectRunAway);
    c.field("incidentOccuringWhenSuspectRunAwayFromFinalChase", &SpecialIncidents::incidentOccuringWhenSuspectRunAwayFromFinalChase);
}

// These are fractions, so the default 0.33 means about one in three. Each is registered alone and
// nothing here ties them together: child, teen and old default to 0.1, 0.3 and 0.5, which add up
// to 0.9.
void PeopleConfig::Describe(engine::ClassBuilder<PeopleConfig>& c) {
    c.field("femaleChance", &PeopleConfig::femaleChance);
    c.field("childChance", &PeopleConfig::childChance);
    c.field("teenChance", &PeopleConfig::teenChance);
    c.field("oldChance", &PeopleConfig::oldChance);
    c.field("hatChance", &PeopleConfig::hatChance);
}

void FacilitiesConfig::Describe(engine::ClassBuilder<FacilitiesConfig>& c) {
    c.field("droneSpeed", &FacilitiesConfig::droneSpeed);
    c.field("droneSearchSolvingEfficiency", &FacilitiesConfig::droneSearchSolvingEfficiency);
    c.field("cctvSearchSolvingEfficiency", &FacilitiesConfig::cctvSearchSolvingEfficiency);
    c.field("cameraMovementMagnitudeThreshold", &FacilitiesConfig::cameraMovementMagnitudeThreshold);
}

void BurryInZombiesConfig::Describe(engine::ClassBuilder<BurryInZombiesConfig>& c) {
    // Minimum and maximum are independent fields and their order isn't checked here. Whoever edits
    // one must keep it on the right side of the other, as in the defaults 700 to 1000 for the
    // start and 433 to 633 for the delay.
    c.field("minStart", &BurryInZombiesConfig::minStart);
    c.field("maxStart", &BurryInZombiesConfig::maxStart);
    // Defaults to 50.0, unlike the 0 to 1 chances of PeopleConfig, so values can't be carried over
    // from one section to the other.
    c.field("chance", &BurryInZombiesConfig::chance);
    c.field("minDelay", &BurryInZombiesConfig::minDelay);
    c.field("maxDelay", &BurryInZombiesConfig::maxDelay);
    c.field("nextCheckDelay", &BurryInZombiesConfig::nextCheckDelay);
    c.field("minLastStage", &BurryInZombiesConfig::minLastStage);
}

void PandemicConfig::Describe(engine::ClassBuilder<PandemicConfig>& c) {
    c.field("dlcCharityProtection", &PandemicConfig::dlcCharityProtection);
    c.field("dutySikness", &PandemicConfig::dutySikness);
    c.field("createFakeBuilding", &PandemicConfig::createFakeBuilding);
    c.field("howMuchRoadChangeToBuilding", &PandemicConfig::howMuchRoadChangeToBuilding);
    // A vector of int64_t ids that isn't empty by default: a fresh PandemicConfig already holds 22
    // of them. Copying a GameConfig copies this list too.
    c.field("listIdDistrictToCreateFakeBuilding", &PandemicConfig::listIdDistrictToCreateFakeBuilding);
}

// Memberwise, so a new member is copied without an edit here, provided its type can be copied.
GameConfig::GameConfig(const GameConfig&) = default;
// The header declares this without noexcept, and defaulting it here doesn't add one. A
// std::vector<GameConfig> that grows would therefore copy its elements instead of moving them.
GameConfig::GameConfig(GameConfig&&) = default;
GameConfig& GameConfig::operator=(const GameConfig&) = default;
GameConfig& GameConfig::operator=(GameConfig&&) = default;
// A declared destructor stops the compiler from supplying the moves by itself, which is why they
// are spelled out above; without them a move would fall back to a copy.
GameConfig::~GameConfig() = default;

// Lists the root members in the order of their declaration, which makes the two lists easy to
// compare. Section keys follow the member and not its class: PeopleConfig appears as peoples and
// ShopTeamMembersAvailability as membersAvailability.
void GameConfig::Describe(engine::ClassBuilder<GameConfig>& c) {
    c.field("dutyTime", &GameConfig::dutyTime);
    c.field("difficulty", &GameConfig::difficulty);
    // Registered as a bare int32_t with no range attached. The 1 to 12 rule is applied by the
    // store, so code that fills a GameConfig another way must keep to it itself.
    c.field("month", &GameConfig::month);
    c.field("fightHandicap", &GameConfig::fightHandicap);
    c.field("healAmount", &GameConfig::healAmount);
    // Both defaults are negative, so min and max go by size of loss and not by numeric order: min
    // is -0.05 and max is -0.15. Code that needs a lower and an upper bound has to take max as the
    // lower one.
    c.field("minHpChangeWhenOnSiteItemBecameInjuredFromDamage", &GameConfig::minHpChangeWhenOnSiteItemBecameInjuredFromDamage);
    c.field("maxHpChangeWhenOnSiteItemBecameInjuredFromDamage", &GameConfig::maxHpChangeWhenOnSiteItemBecameInjuredFromDamage);
    c.field("initalSquads", &GameConfig::initalSquads);
    c.field("injuryBaseWorkAmount", &GameConfig::injuryBaseWorkAmount);
    c.field("ticketWorkAmount", &GameConfig::ticketWorkAmount);
    c.field("OnSiteUnitLimit", &GameConfig::OnSiteUnitLimit);
    c.field("cuffsWorkAmount", &GameConfig::cuffsWorkAmount);
    c.field("reprimandWorkAmount", &GameConfig::reprimandWorkAmount);
    c.field("experienceThreshold", &GameConfig::experienceThreshold);
    c.field("bonusEfficiencyForOneRankLevel", &GameConfig::bonusEfficiencyForOneRankLevel);
    c.field("showCallsRating", &GameConfig::showCallsRating);
    c.field("maxRank", &GameConfig::maxRank);
    c.field("noGameOver", &GameConfig::noGameOver);
    c.field("radioChatter", &GameConfig::radioChatter);
    c.field("maxDistanceFromTargetToFindPath", &GameConfig::maxDistanceFromTargetToFindPath);
    c.field("cameraDistanceToChangeWidthOfPath", &GameConfig::cameraDistanceToChangeWidthOfPath);
    c.field("smallWidthOfPath", &GameConfig::smallWidthOfPath);
    c.field("pathWidth", &GameConfig::pathWidth);
    c.field("membersAvailability", &GameConfig::membersAvailability);
    c.field("units", &GameConfig::units);
    c.field("economy", &GameConfig::economy);
    c.field("vehicleAssigmentPerCareerPoints", &GameConfig::vehicleAssigmentPerCareerPoints);
    c.field("careerPointsConfig", &GameConfig::careerPointsConfig);
    c.field("dificultyConfig", &GameConfig::dificultyConfig);
    c.field("specialIncidents", &GameConfig::specialIncidents);
    c.field("managementSpeed", &GameConfig::managementSpeed);
    c.field("drawLineImpulse", &GameConfig::drawLineImpulse);
    c.field("drawTaskQueue", &GameConfig::drawTaskQueue);
    c.field("peoples", &GameConfig::peoples);
    c.field("radioMessages", &GameConfig::radioMessages);
    c.field("POLICE_NEED_NOTIFY_DELAY", &GameConfig::POLICE_NEED_NOTIFY_DELAY);
    c.field("MED_NEED_NOTIFY_DELAY", &GameConfig::MED_NEED_NOTIFY_DELAY);
    c.field("useTutorialVO", &GameConfig::useTutorialVO);
    c.field("TAG_MOVE_DURATION", &GameConfig::TAG_MOVE_DURATION);
    c.field("GlobeSelection", &GameConfig::GlobeSelection);
    c.field("radioHowOffenSayTellOnRadioCantInj", &GameConfig::radioHowOffenSayTellOnRadioCantInj);
    // Registered like any other section, yet a value set through this field doesn't last, since
    // the packaged tuning takes its place after loading.
    c.field("dispatcherConfig", &GameConfig::dispatcherConfig);
    c.field("dispatcherStats", &GameConfig::dispatcherStats);
    c.field("finishGameAfterDuty", &GameConfig::finishGameAfterDuty);
    c.field("baseOnSiteItemExpGain", &GameConfig::baseOnSiteItemExpGain);
    c.field("suspectExpGain", &GameConfig::suspectExpGain);
    c.field("injuredExpGain", &GameConfig::injuredExpGain);
    c.field("deadExpGain", &GameConfig::deadExpGain);
    c.field("facilities", &GameConfig::facilities);
    c.field("waterConfig", &GameConfig::waterConfig);
    c.field("pandemicConfig", &GameConfig::pandemicConfig);
    c.field("tooltipDelayUI", &GameConfig::tooltipDelayUI);
    // A member added to the class without a line in this list still compiles and is still copied,
    // but it isn't registered and simply keeps its default.
    c.field("burryInZombiesConfig", &GameConfig::burryInZombiesConfig);
}
