#pragma once
// The game model's services as the units and the radio answer them: the
// radio library's dispatcher voice ids. Libraries above derive from this
// class (one IModelServices object is installed).
#include "units/UnitsModelServices.h"

class CallsModelServices : public UnitsModelServices {
public:
    std::vector<int32_t> DispatcherVoiceIds(bool female) const override;
};
