#pragma once
// The dispatcher's face on a district's radio bubble: a picture at the left
// of the bubble's drawn panel, shown while the bubble shows its dispatcher;
// on the map by itself while the bubble is idle.
#include "calls/radio/RadioServices.h"

class DispatcherPortraits : public IRadioPortraits {
public:
    bool SetFace(engine::GameObject& bubble, Dispatcher& dispatcher) override;
    void RemoveFace(engine::GameObject& bubble) override;
};
