#pragma once
// The story-module files of each way of playing and the module that starts it.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/reflect/ReflectFwd.h"

class StoryModuleConfig {
public:
    static void Describe(engine::ClassBuilder<StoryModuleConfig>& c);

    // Relative to the packaged data folder.
    std::string StoryModulesPath;
    // Empty: no start module.
    std::string StartModuleName;
    // Editing ranges (0 to 1, 0 to 1, 0 to 100) are hints and are not enforced.
    float ChanceFor1SM = 1.0f;
    float ChanceFor2SM = 1.0f;
    int32_t YearLength = 36;

    StoryModuleConfig() = default;
    StoryModuleConfig(std::string path, std::string startModule)
        : StoryModulesPath(std::move(path)), StartModuleName(std::move(startModule)) {}
};

class StoryModulesConfig {
public:
    static void Describe(engine::ClassBuilder<StoryModulesConfig>& c);
    // Made in the .cpp: its start values are code that each file making one compiled again.
    StoryModulesConfig();

    bool printActiveStoryModules = false;
    StoryModuleConfig campaign{"Story_Module/storyModules_campain.xml", "sm_campaign"};
    StoryModuleConfig freegame{"Story_Module/storyModules_freegame.xml", "sm_freegame_loop"};
    StoryModuleConfig sc{"storyModules_scenario.xml", "sm_scenario"};
    StoryModuleConfig campaignWater{"Story_Module/storyModules_water_campaign.xml", "sm_water_campaign"};
    StoryModuleConfig freegamePandemic{"Story_Module/storyModules_pandemic_freegame.xml", ""};
    StoryModuleConfig campaignPandemic{"Story_Module/storyModules_pandemic_campaign.xml",
                                       "sm_pandemic_campaign"};
    StoryModuleConfig freegameWater{"Story_Module/storyModules_water_freegame.xml", ""};
    StoryModuleConfig freegameLastDuty{"Story_Module/storyModules_last_freegame.xml", ""};
    std::string scenariosDirectory = "/Story_Module/Scenarios/";
    std::string scenarioEasy = "sm_scenario_easy";
    std::string scenarioMid = "sm_scenario_medium";
    std::string scenarioHard = "sm_scenario_hard";
};
