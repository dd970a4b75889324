#pragma once
// The game model's questions as the city answers them, with its toasts shown
// by the toast panel.
#include "city/area/CityModelServices.h"

class ToolkitModelServices : public CityModelServices {
public:
    using CityModelServices::CityModelServices;
    void ShowToast(const std::string& text, float seconds) override;
};
