#pragma once
// The dispatcher's face on a district's radio bubble: a world portrait
// standing on the map left of where the bubble is drawn, shown while the
// bubble shows its dispatcher.
#include "calls/radio/RadioServices.h"
#include "engine/core/Math.h"

class DispatcherPortraits : public IRadioPortraits {
public:
    bool SetFace(engine::GameObject& bubble, Dispatcher& dispatcher) override;
    void RemoveFace(engine::GameObject& bubble) override;
    // Whether the bubble's face stands on the map now, and where.
    static bool FaceShown(engine::GameObject& bubble, engine::Vector3* at = nullptr);
};
