/*
 * Carries out what story scripts ask of the game. Describe registers each function under its
 * script name; a call then turns the script's floats into integers where needed, fetches the
 * current LevelData and sets a field there, or passes the work to LevelDataHelper, the mails, the
 * screens or the call queue. A failure either throws and so fails the script, or is logged while
 * the script goes on, and the returned bool rarely tells which work was done. ExecuteActiveIf runs
 * the other way: it evaluates the module's own condition through the module's runtime.
 */
#include "story/scripts/StoryModuleScript.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprErrors.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "incidents/IncidentsServices.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/story/mail/Mails.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/story/StoryModule.h"
#include "model/story/GenericObjective.h"
#include "story/modules/StoryModuleExecutor.h"
#include "story/location/CityDataFuncLibrary.h"
#include "story/scripts/CommonScriptFunctions.h"
#include "story/modules/StoryModuleRuntime.h"
#include "story/modules/StoryModuleServices.h"
#include "story/objectives/ObjectiveFuncLibrary.h"

using engine::Log;

CR_REGISTER(StoryModuleScript);

void StoryModuleScript::Describe(engine::ClassBuilder<StoryModuleScript>& c) {
    using S = StoryModuleScript;
    c.field("id", &S::id);
    // The texts in params name the arguments in the order of the C++ parameters, so a changed
    // signature needs its list changed too.
    c.method("ActivateStoryModule", &S::ActivateStoryModule).scriptCallable().params({"id"});
    c.method("SetNight", &S::SetNight).scriptCallable();
    c.method("SetStage", &S::SetStage).scriptCallable().params({"stage"});
    c.method("Action", &S::Action).scriptCallable().params({"name"});
    c.method("SendMail", &S::SendMail).scriptCallable().params({"mailId"});
    c.method("SendMailFromRandomTeamMember", &S::SendMailFromRandomTeamMember).scriptCallable().params({"mailId"});
    c.method("SendMailFromRandomDispatcher", &S::SendMailFromRandomDispatcher).scriptCallable().params({"mailId"});
    c.method("Promote", &S::Promote).scriptCallable();
    c.method("UpSMLevel", &S::UpSMLevel).scriptCallable();
    c.method("SetSMLevel", &S::SetSMLevel).scriptCallable().params({"level"});
    c.method("UpCallLevel", &S::UpCallLevel).scriptCallable();
    c.method("SetCallLevel", &S::SetCallLevel).scriptCallable().params({"level"});
    c.method("SetAnyCallLimit", &S::SetAnyCallLimit).scriptCallable().params({"limit"});
    c.method("Unlock", &S::Unlock).scriptCallable().params({"itemId"});
    c.method("Lock", &S::Lock).scriptCallable().params({"featureName"});
    c.method("AddMoney", &S::AddMoney).scriptCallable().params({"amount"});
    c.method("AddMoneyReward", &S::AddMoneyReward).scriptCallable().params({"amount"});
    c.method("SetCareerPoints", &S::SetCareerPoints).scriptCallable().params({"points"});
    c.method("AddCareerPoints", &S::AddCareerPoints).scriptCallable().params({"points"});
    c.method("FreegameActivateStoryModules", &S::FreegameActivateStoryModules).scriptCallable();
    c.method("AddPoiHospital", &S::AddPoiHospital).scriptCallable().params({"districtId", "x", "y"});
    c.method("HideManagement", &S::HideManagement).scriptCallable();
    c.method("SkipManagement", &S::SkipManagement).scriptCallable();
    c.method("ShowWalkinCutscene", &S::ShowWalkinCutscene).scriptCallable();
    c.method("ShowCredits", &S::ShowCredits).scriptCallable();
    c.method("SetSicknessChanceGlobal", &S::SetSicknessChanceGlobal).scriptCallable().params({"chance"});
    c.method("SetIncidentsMultiplierSM", &S::SetIncidentsMultiplierSM).scriptCallable().params({"factor"});
    c.method("AddCall", &S::AddCall).scriptCallable().params({"callId"});
    c.method("RemoveCall", &S::RemoveCall).scriptCallable().params({"callId"});
    c.method("SetActiveLonelyStoryModuleActive2", &S::SetActiveLonelyStoryModuleActive2).scriptCallable();
    c.method("SetDeactiveLonelyStoryModuleActive2", &S::SetDeactiveLonelyStoryModuleActive2).scriptCallable();
    c.method("SetMembersAvailability", &S::SetMembersAvailability).scriptCallable().params({"kind", "min", "max"});
    c.method("LockEquipment", &S::LockEquipment).scriptCallable();
    c.method("UnlockEquipment", &S::UnlockEquipment).scriptCallable();
    c.method("SetInfectedsRatio", &S::SetInfectedsRatio).scriptCallable().params({"ratio"});
    c.method("SetLastDutyStage", &S::SetLastDutyStage).scriptCallable().params({"stage"});
    c.method("KillTheBoss", &S::KillTheBoss).scriptCallable();
    c.method("SetMedal", &S::SetMedal).scriptCallable().params({"medal"});
    c.method("SetPublicOrder", &S::SetPublicOrder).scriptCallable();
    c.method("SetHordeSize", &S::SetHordeSize).scriptCallable().params({"min", "max"});
    c.method("BlockAddingDistricts", &S::BlockAddingDistricts).scriptCallable();
    c.method("BlockRandomMails", &S::BlockRandomMails).scriptCallable();
    c.method("DisableNormalIncidents", &S::DisableNormalIncidents).scriptCallable();
    c.method("CheckStoryModuleActiveByUser", &S::CheckStoryModuleActiveByUser).scriptCallable().params({"id"});
}

// The id is copied because the module is held only weakly and may go first. A null module gives an
// empty id, and ExecuteActiveIf then answers false.
StoryModuleScript::StoryModuleScript(const std::shared_ptr<StoryModule>& m) : id(m ? m->id : std::string()), module(m) {}

// Throws instead of returning null, so callers can use the result unchecked. The local pointer
// ends with this function, so the reference lasts only as long as another owner keeps the game;
// use it within the call and don't store it.
LevelData& StoryModuleScript::Game() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) throw std::runtime_error("no game state");
    return *game;
}

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The bounds are 2^31, which a float holds
// exactly, whereas the largest int32 would round up to it. Hence the upper test refuses equality,
// while -2147483648 itself is a valid result and passes.
int32_t StoryModuleScript::Whole(float number, const char* what) {
    // Converting a non-finite or out-of-range float to an integer is undefined.
    if (!std::isfinite(number) || number >= 2147483648.0f || number < -2147483648.0f)
        throw ExprError(fmt::format("{} {} is no whole number a script can give", what, number));
    return static_cast<int32_t>(std::trunc(number));
}

namespace {
// For money and career points, where a lost fraction is worth a log line. Levels, stages and
// limits use Whole directly and lose theirs silently.
int32_t WholeWithWarning(float amount, const char* what) { return CommonScriptFunctions::RoundWithWarning(amount, what); }

// Serves both Lock and Unlock, with the flag choosing the direction. An unknown name is logged and
// changes nothing; both callers ignore the false, so the script continues.
bool UnlockFeatureByName(const std::string& name, bool lock) {
    // Built once, on the first call. Names match exactly, case included, and a feature missing
    // from this table can't be reached by scripts.
    static const std::map<std::string, ProgressUnlocks> kFeatures = {
        {"Nothing", ProgressUnlocks::Nothing},
        {"TeamMemberSwap", ProgressUnlocks::TeamMemberSwap},
        {"GearSwap", ProgressUnlocks::GearSwap},
        {"VehicleSwap", ProgressUnlocks::VehicleSwap},
        {"NewSquad", ProgressUnlocks::NewSquad},
        {"PredefinedSquad", ProgressUnlocks::PredefinedSquad},
        {"Dispatchers", ProgressUnlocks::Dispatchers},
        {"Reinforcements", ProgressUnlocks::Reinforcements},
        {"AreaFire", ProgressUnlocks::AreaFire},
        {"AdvancedMembers", ProgressUnlocks::AdvancedMembers},
        {"Dog", ProgressUnlocks::Dog},
        {"Robot", ProgressUnlocks::Robot},
    };
    auto it = kFeatures.find(name);
    if (it == kFeatures.end()) {
        Log::Error("trying konwert itemId to ProgressUnlocks and fail itemId=" + name);
        return false;
    }
    ProgressData& progress = LevelDataHelper::GetProgressData();
    if (lock)
        progress.Lock(it->second);
    else
        progress.Unlock(it->second);
    return true;
}

// Splits at commas and drops whitespace wherever it stands, so "ve_a, ve_b" gives "ve_a" and
// "ve_b". Empty pieces are kept: "ve_a," gives "ve_a" and an empty id, and an empty text gives one
// empty id.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::string current;
    // The cast to unsigned char is needed because isspace is undefined for negative values, which
    // bytes above 127 become where char is signed.
    for (char ch : text) {
        if (ch == ',') {
            ids.push_back(current);
            current.clear();
        } else if (!std::isspace(static_cast<unsigned char>(ch))) {
            current += ch;
        }
    }
    // The last id has no comma behind it, so the loop leaves it in current.
    ids.push_back(current);
    return ids;
}

void Send(const std::shared_ptr<MailToSend>& mail) { LevelDataHelper::AddMail(mail); }
}  // namespace

// Turns the script's number into the text ModifyMemberAvailability takes: 2 gives "medic", while
// 0, 1 or 42 reach the default.
std::string StoryModuleScript::GetMemberType(int32_t number) {
    switch (number) {
        case 2: return "medic";
        case 3: return "fire";
        case 4: return "polSerg";
        case 5: return "fireSerg";
        case 6: return "doc";
        case 7: return "dog";
        case 8: return "robot";
        case 9: return "dispatcher";
        default: return "police";
    }
}

// Rules out first what needs no script: a module that is gone, has no free game specification or
// was switched off by the user answers false, and an empty condition answers true. Only then is
// the condition run. An exception from it is not caught here and reaches the caller.
bool StoryModuleScript::ExecuteActiveIf() {
    std::shared_ptr<StoryModule> m = module.lock();
    if (!m || !m->freegameSpecification) return false;
    if (m->freegameSpecification->userHasDeactivated) {
        Log::Info("story module not active becaus user userHasDeactivated sm.id=" + m->id);
        return false;
    }
    const std::string& condition = m->freegameSpecification->ActiveIf;
    if (condition.empty()) return true;
    StoryModuleRuntime* runtime = StoryModuleRuntime::Of(*m);
    // Without a runtime the condition can't be evaluated, and since only an explicit false blocks,
    // the module passes.
    if (!runtime) return true;
    // The condition measures the game as the module's first objective would.
    std::shared_ptr<GenericObjective> first;
    // With no objectives first stays null, and the function library is still made around it, so
    // the condition runs in that case too.
    if (m->objectives && !m->objectives->empty()) first = m->objectives->front();
    else Log::Info("for example sm_blizzard_2op Case");
    const ExprValue result =
        runtime->ExecuteActions(condition, engine::Value::From(std::make_shared<ObjectiveFuncLibrary>(first)));
    // The type is tested before the value is read. A condition that yields the number 0 is no bool
    // and therefore doesn't block; it has to yield false itself, as a comparison does.
    if (result.Is<bool>() && !result.Get<bool>()) {
        Log::Warning(fmt::format("FAILED TO ADD STORY MODULE: {0}, requirements wasn't met {1}'", m->id, condition));
        return false;
    }
    return true;
}

// Passes on the helper's own answer, unlike the functions here that return a fixed value.
bool StoryModuleScript::ActivateStoryModule(std::string moduleId) { return LevelDataHelper::ActivateStoryModule(moduleId); }

bool StoryModuleScript::SetNight() {
    Game().isNight = true;
    return true;
}

// The answer is false even after the stage was set, so scripts can't take it as a sign of failure.
// A number that Whole refuses throws before the helper is called.
bool StoryModuleScript::SetStage(float stage) {
    LevelDataHelper::SetStage(Whole(stage, "stage"));
    return false;
}

// Knows the single name "promote", in lower case; another name is logged and changes nothing. The
// answer is false in both cases.
bool StoryModuleScript::Action(std::string name) {
    if (name == "promote") {
        LevelDataHelper::Promote();
        Log::Info("Action promote executed");
    } else {
        Log::Info("Action not recognized");
    }
    return false;
}

// The mail is built from its id and the current game, so without a game this throws before
// anything is sent. The two variants below differ only in how Mails picks the sender.
bool StoryModuleScript::SendMail(std::string mailId) {
    Send(Mails::MailFromId(mailId, Game()));
    return true;
}

bool StoryModuleScript::SendMailFromRandomTeamMember(std::string mailId) {
    Send(Mails::MailFromRandomTeamMember(mailId, Game()));
    return true;
}

bool StoryModuleScript::SendMailFromRandomDispatcher(std::string mailId) {
    Send(Mails::MailFromRandomDispatcher(mailId, Game()));
    return true;
}

// Does the same as Action with "promote", but answers true.
bool StoryModuleScript::Promote() {
    LevelDataHelper::Promote();
    Log::Info("Promote()");
    return true;
}

bool StoryModuleScript::UpSMLevel() {
    LevelData& game = Game();
    ++game.currentSMLevel;
    Log::Info("UpSMLevel Current SMLevel" + std::to_string(game.currentSMLevel));
    return true;
}

// Whole runs before the assignment, so a refused number leaves the old level in place. Negative
// levels are stored as given.
bool StoryModuleScript::SetSMLevel(float level) {
    LevelData& game = Game();
    game.currentSMLevel = Whole(level, "level");
    Log::Info(fmt::format("SetSMLevel Current SMLevel: {0}", game.currentSMLevel));
    return true;
}

bool StoryModuleScript::UpCallLevel() {
    ++Game().currentCallLevel;
    return true;
}

bool StoryModuleScript::SetCallLevel(float level) {
    LevelData& game = Game();
    game.currentCallLevel = Whole(level, "level");
    Log::Info(fmt::format("SetCallLevel Current CallLevel: {0}", game.currentCallLevel));
    return true;
}

bool StoryModuleScript::SetAnyCallLimit(float limit) {
    LevelData& game = Game();
    game.anyCallLimit = Whole(limit, "limit");
    Log::Info(fmt::format("SetAnyCallLimit Current AnyCallLimit: {0}", game.anyCallLimit));
    return true;
}

// The start of the text decides what is unlocked: vehicles, gears, a career stage or, for the
// rest, a feature by name. Only the start of the whole text counts, so a list such as "ve_a,ve_b"
// must hold a single kind; it goes to one call as a whole.
bool StoryModuleScript::Unlock(std::string itemId) {
    ProgressData& progress = LevelDataHelper::GetProgressData();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (itemId.rfind("ve_", 0) == 0) {
        progress.UnlockVehicles(SplitIds(itemId));
    } else if (itemId.rfind("ge_", 0) == 0) {
        progress.UnlockGears(SplitIds(itemId));
    } else if (itemId.rfind("stage_", 0) == 0) {
        // Six is the length of "stage_": "stage_senior" leaves "senior", which the next step turns
        // into "SENIOR".
        std::string stage = itemId.substr(6);
        // Upper-casing lets scripts write the stage in either case; the prefix itself must still
        // be lower case.
        for (char& ch : stage) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        static const std::map<std::string, LevelDataCareerStage> kStages = {
            {"JUNIOR", LevelDataCareerStage::JUNIOR},
            {"MIDDLE", LevelDataCareerStage::MIDDLE},
            {"SENIOR", LevelDataCareerStage::SENIOR},
            {"PRINCIPAL", LevelDataCareerStage::PRINCIPAL},
        };
        auto it = kStages.find(stage);
        // An unknown stage fails the script, whereas an unknown feature name in the last branch is
        // only logged.
        if (it == kStages.end()) throw ExprError("no career stage " + stage);
        progress.Unlock(it->second);
    } else {
        UnlockFeatureByName(itemId, false);
    }
    return true;
}

// Takes feature names only. A vehicle or gear id is not in the feature table, so it is logged as
// an error and nothing is locked.
bool StoryModuleScript::Lock(std::string featureName) {
    UnlockFeatureByName(featureName, true);
    return true;
}

// The amount is converted before money is touched, so a refused number changes nothing. 100.5 adds
// 100 and logs the lost half, and a negative amount keeps its sign.
bool StoryModuleScript::AddMoney(float amount) {
    LevelDataHelper::AddMoney(WholeWithWarning(amount, "money"));
    return true;
}

bool StoryModuleScript::AddMoneyReward(float amount) {
    LevelDataHelper::AddMoneyReward(WholeWithWarning(amount, "money"));
    return true;
}

bool StoryModuleScript::SetCareerPoints(float points) {
    LevelDataHelper::SetCareerPoints(WholeWithWarning(points, "careerPoints"));
    return true;
}

bool StoryModuleScript::AddCareerPoints(float points) {
    LevelDataHelper::AddCareerPoints(WholeWithWarning(points, "careerPoints"));
    return true;
}

bool StoryModuleScript::FreegameActivateStoryModules() {
    DutyServices::Story().FreegameActivateStoryModules(Game());
    return true;
}

bool StoryModuleScript::HideManagement() {
    DutyServices::ManagementScreens().HideManagementUI();
    return true;
}

bool StoryModuleScript::SkipManagement() {
    // Without a GameManager this step is left out, but the screens are still asked to start the
    // duty.
    if (GameManager* controller = GameManager::instance()) controller->StartInManagementDeployment(true);
    StoryModuleServices::Screens().StartDuty();
    StoryModuleServices::Screens().StartDuty();
    return true;
}

// Starts the duty through the GameManager and not through the screens as SkipManagement does.
// Without a GameManager nothing happens, yet the answer is true.
bool StoryModuleScript::ShowWalkinCutscene() {
    if (GameManager* controller = GameManager::instance()) {
        controller->StartInManagementDeployment(true);
        controller->StartDuty(true);
    }
    return true;
}

bool StoryModuleScript::ShowCredits() {
    StoryModuleServices::Screens().ShowCredits();
    return true;
}

// Fetches the game itself instead of through Game(), so a missing game is ignored and doesn't fail
// the script. The float is stored uncut and unchecked: 0.25 stays 0.25. SetIncidentsMultiplierSM
// works alike.
bool StoryModuleScript::SetSicknessChanceGlobal(float chance) {
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->sicknessChanceGlobal = chance;
    return true;
}

bool StoryModuleScript::SetIncidentsMultiplierSM(float factor) {
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->incidentsMultiplierSM = factor;
    return true;
}

// Takes the call out of the queue and notes its id in removeCallsFromStoryModule, the list AddCall
// consults before it brings a call back. Exceptions end in the log, so the script goes on and gets
// true.
bool StoryModuleScript::RemoveCall(std::string callId) {
    Log::Info("RemoveCall id=" + callId);
    try {
        auto generator = Game().GetCallGenerator();
        if (!generator) throw std::runtime_error("no call queue");
        generator->RemoveCallId(callId);
        // The queue is put in order again after its content changed; AddCall does the same.
        generator->OrderCalls();
        auto& removed = generator->removeCallsFromStoryModule;
        // Each id is noted once however often it is removed. AddCall erases one entry per call, so
        // a second entry would let the same call be added twice.
        if (std::find(removed.begin(), removed.end(), callId) == removed.end()) removed.push_back(callId);
    } catch (const std::exception& e) {
        // A missing game or call queue ends here as well, since both throw inside the try.
        Log::Exception(e);
        Log::Error("try catch Remove Call");
    }
    return true;
}

// Brings back only a call that RemoveCall noted before. For another id the queue stays as it is
// and the answer is still true.
bool StoryModuleScript::AddCall(std::string callId) {
    Log::Info("AddCall id=" + callId);
    try {
        auto generator = Game().GetCallGenerator();
        if (!generator) throw std::runtime_error("no call queue");
        auto& removed = generator->removeCallsFromStoryModule;
        auto it = std::find(removed.begin(), removed.end(), callId);
        if (it != removed.end()) {
            // With the note gone, repeating AddCall for this id does nothing until RemoveCall
            // notes it again.
            removed.erase(it);
            generator->AddCall(callId);
            generator->OrderCalls();
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("try catch Remove Call");
    }
    return true;
}

bool StoryModuleScript::SetActiveLonelyStoryModuleActive2() {
    Game().lonelyStoryModuleActive2 = true;
    return true;
}

bool StoryModuleScript::SetDeactiveLonelyStoryModuleActive2() {
    Game().lonelyStoryModuleActive2 = false;
    return true;
}

// The numbers 2, 1 and 3 become "medic", 1 and 3. All three are converted before the game's
// function is entered, so one refused number leaves the availability unchanged. Min and max are
// not compared here.
bool StoryModuleScript::SetMembersAvailability(float kind, float min, float max) {
    Game().ModifyMemberAvailability(GetMemberType(Whole(kind, "kind")), Whole(min, "min"), Whole(max, "max"));
    return true;
}

bool StoryModuleScript::LockEquipment() {
    Game().lockEquipment = true;
    return true;
}

bool StoryModuleScript::UnlockEquipment() {
    Game().lockEquipment = false;
    return true;
}

// Stored as a float without cutting, since a ratio needs its fraction.
bool StoryModuleScript::SetInfectedsRatio(float ratio) {
    Game().infectedsRatio = ratio;
    return true;
}

bool StoryModuleScript::SetLastDutyStage(float stage) {
    Game().lastDutyStage = Whole(stage, "stage");
    return true;
}

bool StoryModuleScript::KillTheBoss() {
    Game().bossDied = true;
    return true;
}

bool StoryModuleScript::SetMedal(float medal) {
    Game().awardedMedal = Whole(medal, "medal");
    return true;
}

// Switches on public order together with its tooltip; no function of this class switches either
// off again.
bool StoryModuleScript::SetPublicOrder() {
    LevelData& game = Game();
    game.publicOrder = true;
    game.showPublicOrderTooltip = true;
    return true;
}

// The limits are stored as given and not compared, so the script has to keep min at or below max.
bool StoryModuleScript::SetHordeSize(float min, float max) {
    LevelData& game = Game();
    game.minHorde = Whole(min, "min");
    game.maxHorde = Whole(max, "max");
    return true;
}

// Like BlockRandomMails and DisableNormalIncidents below, this sets a flag that no script function
// here clears, unlike LockEquipment, which UnlockEquipment undoes.
bool StoryModuleScript::BlockAddingDistricts() {
    Game().addingDistrictsBlocked = true;
    return true;
}

bool StoryModuleScript::BlockRandomMails() {
    Game().blockRandomMails = true;
    return true;
}

bool StoryModuleScript::DisableNormalIncidents() {
    Game().disableNormalIncidents = true;
    return true;
}

// Tells only whether the user left the module switched on; its ActiveIf condition is not
// evaluated. An unknown id or a module without a free game specification gives false.
bool StoryModuleScript::CheckStoryModuleActiveByUser(std::string moduleId) {
    for (const auto& m : Game().storyModulesList) {
        // Null entries are skipped, and the specification is tested before its flag is read. The
        // search goes on past a switched-off module, so a later entry with the same id can still
        // give true.
        if (m && m->id == moduleId && m->freegameSpecification && !m->freegameSpecification->userHasDeactivated) {
            Log::Info("CheckStoryModuleActiveByUser return true");
            return true;
        }
    }
    Log::Info("CheckStoryModuleActiveByUser return false");
    return false;
}

// Adds the hospital twice over: as a point of interest of the city, then as a custom one of the
// district found by id. A missing city fails the script, while an id that matches no district is
// only logged.
bool StoryModuleScript::AddPoiHospital(float districtId, float x, float y) {
    const engine::Value library = IncidentsServices::CityFuncLibrary();
    std::shared_ptr<CityArea> city;
    // The library arrives as an untyped value, so its type is compared before the conversion;
    // another type leaves city null and leads to the error below.
    if (library.Type() == engine::typeOf<CityDataFuncLibrary>()) city = library.To<std::shared_ptr<CityDataFuncLibrary>>()->City();
    if (!city) throw ExprError("AddPoiHospital: no city is set up");
    // The script's y becomes the third coordinate, with height 0: 10 and 20 give (10, 0, 20).
    const engine::Vector3 at{x, 0, y};
    auto poi = std::make_shared<OsmPOI>();
    poi->id = 0;
    poi->name = "Hospital";
    poi->type = "hospital";
    poi->worldCoordinates = {at};
    // The city gets its hospital before the district is looked up, so it is there even when no
    // district matches.
    city->AddPoi(poi, PoiType::HOSPITAL);
    // Converting a float outside the 64-bit range is undefined.
    if (!std::isfinite(districtId) || std::fabs(districtId) >= 9.2e18f)
        throw ExprError("AddPoiHospital: the district id is no whole number");
    // The limit of 9.2e18 lies just under 2^63, about 9.22e18, so this cast is defined. A fraction
    // is cut: 7.9 looks for district 7.
    const auto id = static_cast<std::int64_t>(districtId);
    for (District* district : city->GetAllDistricts())
        if (district && district->Id() == id) {
            // A district without a provider gets no custom point, and the search still ends here
            // as a match.
            if (IDistrictPOI* provider = district->DistrictPoi()) provider->AddCustomPoi(at, PoiType::HOSPITAL, district);
            return true;
        }
    // Reached only when no district has the id.
    Log::Error("fail bad id district");
    return true;
}
