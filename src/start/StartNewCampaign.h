#pragma once
// A new campaign in a packaged city: the campaign family, the chosen
// difficulty, the campaign and water story modules and the welcome mail. The
// management screen is opened later, by the campaign's own activation action.
#include <memory>
#include <string>

#include "start/StartCommon.h"

class DistrictsData;
class MailGenerator;
class StoryModuleListData;

class StartNewCampaign : public StartStrategyBase {
public:
    // storyModulesXml: the text of the campaign's story-module list; its name
    // is given for the parser's messages.
    StartNewCampaign(std::string cityFileName, std::shared_ptr<DistrictsData> districtsData,
                     std::shared_ptr<DistrictsData> startingData, const std::string& storyModulesXml,
                     const std::string& storyModulesXmlName);
    StartNewCampaign(std::string cityFileName, std::shared_ptr<DistrictsData> districtsData,
                     std::shared_ptr<DistrictsData> startingData, std::shared_ptr<StoryModuleListData> storyModuleList);

    // The name a campaign started from this packaged city file carries (its
    // districts file's city name; the file name when the file does not read):
    // the campaign autosave is named after it.
    static std::string CampaignCityName(const std::string& cityFileName);
    // Not empty and not the save summaries' unknown marker.
    static bool isValidCountry(const std::string& country);
    // The activation action: enters the management phase.
    void SceneLoadedHandler();

    std::shared_ptr<DistrictsData> startingArea;
    std::shared_ptr<DistrictsData> startingData;
    std::shared_ptr<MailGenerator> mailGenerator;
    std::shared_ptr<StoryModuleListData> storyModuleList;
    std::string cityFileName;

protected:
    const char* StrategyName() const override { return "StartNewCampaign"; }
    void Initialize() override;
    std::function<void()> ActivationAction() override;
    void ActivateStoryModulesOnLoad() override;

private:
    void GrantInternIfPlayedElsewhere(const std::string& country);
};

// The packaged campaign city (its districts file's name) and the district the
// campaign starts in.
inline constexpr const char* CAMPAIGN_CITY_FILE = "monaco";
inline constexpr const char* CAMPAIGN_START_DISTRICT = "Monaco-Ville";

// The packaged campaign start of the game-state manager: the start district of
// the packaged campaign city, entered as a management state. A city file that
// cannot be read is logged and nothing is entered.
void SetNewCampaign();
