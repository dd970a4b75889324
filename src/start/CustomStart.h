#pragma once
// Developer start described by a CustomStartData: the city and districts, the
// money, the progress, the vehicles and the story module to begin with.
#include <memory>

#include "start/CustomStartData.h"
#include "start/StartCommon.h"

class MailGenerator;

class CustomStart : public StartStrategyBase {
public:
    explicit CustomStart(std::shared_ptr<CustomStartData> customStartData);

    std::shared_ptr<MailGenerator> mailGenerator;
    std::shared_ptr<CustomStartData> customStartData;

protected:
    const char* StrategyName() const override { return "CustomStart"; }
    void Initialize() override;
    void ActivateStoryModulesOnLoad() override;
};
