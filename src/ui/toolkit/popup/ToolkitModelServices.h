#pragma once
// The game model's toasts, shown by the toast panel.
#include "model/game/ModelServices.h"

class ToolkitModelServices : public IModelToasts {
public:
    void ShowToast(const std::string& text, float seconds, ToastKind kind) override;
};
