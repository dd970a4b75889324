#pragma once
// The game model's services as the city and the units answer them, with its
// toasts shown by the toast panel.
#include "units/UnitsModelServices.h"

class ToolkitModelServices : public UnitsModelServices {
public:
    using UnitsModelServices::UnitsModelServices;
    void ShowToast(const std::string& text, float seconds) override;
};
