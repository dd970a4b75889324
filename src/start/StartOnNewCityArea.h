#pragma once
// A new free game on districts of any city, begun at a chosen career stage.
#include <memory>

#include "start/StartCommon.h"
#include "model/game/LevelDataEnums.h"

class CareerStage;
class DistrictsData;
class LevelData;
class MailGenerator;

class StartOnNewCityArea : public StartStrategyBase {
public:
    StartOnNewCityArea(std::shared_ptr<DistrictsData> districtsData, std::shared_ptr<DistrictsData> startingData,
                       LevelDataCareerStage chosenCareerStage);

    // The duties a player at the chosen stage has already served.
    int PreviousDutiesBasedOnStage() const;
    // Sends the chosen stage's welcome mail when the stage names one.
    void GetWelcomeMailForStage(const std::shared_ptr<LevelData>& levelData);
    // Activates the chosen stage's extra story module.
    void ActivateCareerStoryModules();

    std::shared_ptr<MailGenerator> mailGenerator;
    std::shared_ptr<DistrictsData> startingArea;
    std::shared_ptr<DistrictsData> startingData;
    LevelDataCareerStage chosenCareerStage;

protected:
    const char* StrategyName() const override { return "StartOnNewCityArea"; }
    void Initialize() override;
    void OnMapLoaded() override;

private:
    const CareerStage* ChosenStage() const;
};

// The whole-city answer of the random-district service, parsed; null (logged)
// when it is no city.
std::shared_ptr<DistrictsData> ParseDistrictsAnswer(const std::string& json);
