#pragma once
// The game model's services as the units, the radio and the hired
// dispatchers answer them: the radio library's dispatcher voice ids, and a
// dispatcher taking or leaving a district and its pay. Libraries above derive
// from this class (one IModelServices object is installed).
#include "units/UnitsModelServices.h"

class CallsModelServices : public UnitsModelServices {
public:
    std::vector<int32_t> DispatcherVoiceIds(bool female) const override;
    int DispatchersSalaries() const override;
    void DispatcherTookDistrict(Dispatcher& person, const std::shared_ptr<District>& district) override;
    void DispatcherLeftDistrict(Dispatcher& person, const std::shared_ptr<District>& district, bool last) override;
};
