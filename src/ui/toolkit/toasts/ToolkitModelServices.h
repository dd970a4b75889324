#pragma once
// The game model's services as the city, the units and the radio answer
// them, with its toasts shown by the toast panel.
#include "calls/radio/CallsModelServices.h"

class ToolkitModelServices : public CallsModelServices {
public:
    using CallsModelServices::CallsModelServices;
    void ShowToast(const std::string& text, float seconds, ToastKind kind) override;
};
