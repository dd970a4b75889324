/*
 * Names the story-module settings in two levels: StoryModuleConfig describes one module set, and
 * StoryModulesConfig holds eight of these beside the scenario names. A field added to
 * StoryModuleConfig therefore appears in all eight sets.
 */
#include "app/config/StoryModulesConfig.h"

#include "engine/reflect/Reflect.h"

void StoryModuleConfig::Describe(engine::ClassBuilder<StoryModuleConfig>& c) {
    c.field("StoryModulesPath", &StoryModuleConfig::StoryModulesPath);
    c.field("StartModuleName", &StoryModuleConfig::StartModuleName);
    c.field("ChanceFor1SM", &StoryModuleConfig::ChanceFor1SM);
    c.field("ChanceFor2SM", &StoryModuleConfig::ChanceFor2SM);
    c.field("YearLength", &StoryModuleConfig::YearLength);
}

// Defaulted here and not in the class, so the header's initializers are compiled into this one
// constructor.
StoryModulesConfig::StoryModulesConfig() = default;

void StoryModulesConfig::Describe(engine::ClassBuilder<StoryModulesConfig>& c) {
    c.field("printActiveStoryModules", &StoryModulesConfig::printActiveStoryModules);
    c.field("campaign", &StoryModulesConfig::campaign);
    c.field("freegame", &StoryModulesConfig::freegame);
    c.field("sc", &StoryModulesConfig::sc);
    c.field("campaignWater", &StoryModulesConfig::campaignWater);
    c.field("freegamePandemic", &StoryModulesConfig::freegamePandemic);
    c.field("campaignPandemic", &StoryModulesConfig::campaignPandemic);
    c.field("freegameWater", &StoryModulesConfig::freegameWater);
    c.field("freegameLastDuty", &StoryModulesConfig::freegameLastDuty);
    // The default starts and ends with a slash, while a path such as
    // "Story_Module/storyModules_freegame.xml" has no leading one; mind this when joining either
    // to a folder.
    c.field("scenariosDirectory", &StoryModulesConfig::scenariosDirectory);
    c.field("scenarioEasy", &StoryModulesConfig::scenarioEasy);
    c.field("scenarioMid", &StoryModulesConfig::scenarioMid);
    c.field("scenarioHard", &StoryModulesConfig::scenarioHard);
}
