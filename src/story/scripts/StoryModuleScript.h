#pragma once
// A story module as its scripts see it: the functions they may call on the
// game state (each marked ScriptCallable) and nothing else. It holds the
// module weakly and is saved in a delayed script's scopes as the module's id
// only; a loaded game binds it to its own module of that id.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"

class LevelData;
class StoryModule;

class StoryModuleScript {
public:
    static void Describe(engine::ClassBuilder<StoryModuleScript>& c);

    StoryModuleScript() = default;
    explicit StoryModuleScript(const std::shared_ptr<StoryModule>& module);

    // A script number as a whole number, toward zero; a non-finite or
    // out-of-range one fails the script.
    static int32_t Whole(float number, const char* what);
    // Member kind of SetMembersAvailability's number ("police" for any other).
    static std::string GetMemberType(int32_t number);
    // The free game's condition of the module; only an explicit false blocks.
    bool ExecuteActiveIf();

    bool ActivateStoryModule(std::string moduleId);
    bool SetNight();
    bool SetStage(float stage);
    bool Action(std::string name);
    bool SendMail(std::string mailId);
    bool SendMailFromRandomTeamMember(std::string mailId);
    bool SendMailFromRandomDispatcher(std::string mailId);
    bool Promote();
    bool UpSMLevel();
    bool SetSMLevel(float level);
    bool UpCallLevel();
    bool SetCallLevel(float level);
    bool SetAnyCallLimit(float limit);
    bool Unlock(std::string itemId);
    bool Lock(std::string featureName);
    bool AddMoney(float amount);
    bool AddMoneyReward(float amount);
    bool SetCareerPoints(float points);
    bool AddCareerPoints(float points);
    bool FreegameActivateStoryModules();
    bool HideManagement();
    bool SkipManagement();
    bool ShowWalkinCutscene();
    bool ShowCredits();
    bool SetSicknessChanceGlobal(float chance);
    bool SetIncidentsMultiplierSM(float factor);
    bool AddCall(std::string callId);
    bool RemoveCall(std::string callId);
    bool SetActiveLonelyStoryModuleActive2();
    bool SetDeactiveLonelyStoryModuleActive2();
    bool SetMembersAvailability(float kind, float min, float max);
    bool LockEquipment();
    bool UnlockEquipment();
    bool SetInfectedsRatio(float ratio);
    bool SetLastDutyStage(float stage);
    bool KillTheBoss();
    bool SetMedal(float medal);
    bool SetPublicOrder();
    bool SetHordeSize(float min, float max);
    bool BlockAddingDistricts();
    bool BlockRandomMails();
    bool DisableNormalIncidents();
    bool CheckStoryModuleActiveByUser(std::string moduleId);
    // A hospital at (x, 0, y) in the city of the last city set-up, and a
    // custom one in the district of that bounds id.
    bool AddPoiHospital(float districtId, float x, float y);

    // Saved: the module's id. The module itself is bound at run time.
    std::string id;
    std::weak_ptr<StoryModule> module;

private:
    // The current game; a script function without one fails its script.
    static LevelData& Game();
};
