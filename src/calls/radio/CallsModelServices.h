#pragma once
// The game model's questions the radio and the hired dispatchers answer: the
// radio library's dispatcher voice ids, and a dispatcher taking or leaving a
// district and its pay.
#include "model/game/ModelServices.h"

class CallsModelServices : public IModelDispatchers {
public:
    std::vector<int32_t> DispatcherVoiceIds(bool female) const override;
    int DispatchersSalaries() const override;
    void DispatcherTookDistrict(Dispatcher& person, const std::shared_ptr<District>& district) override;
    void DispatcherLeftDistrict(Dispatcher& person, const std::shared_ptr<District>& district, bool last) override;
};
