#pragma once
// The developer free games on fixed districts of the packaged campaign city:
// everything unlocked, the free-game story modules, the welcome mail.
#include <memory>
#include <string>
#include <vector>

#include "start/StartCommon.h"

class MailGenerator;

class FixedCityStart : public StartStrategyBase {
public:
    std::shared_ptr<MailGenerator> mailGenerator;

protected:
    FixedCityStart();
    virtual std::string CityName() const = 0;
    virtual std::vector<std::string> DistrictNames() const = 0;
    virtual const std::vector<std::string>& Vehicles() const = 0;
    // Whether a missing welcome mail is logged as an error.
    virtual bool ReportMissingMail() const { return false; }

    void Initialize() override;
    void ActivateStoryModulesOnLoad() override;
};
