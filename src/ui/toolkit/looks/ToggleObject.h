#pragma once
// A two-way switch between two screen objects: one is shown exactly while the
// other is hidden. Buttons call Object1On and Object2On.
#include <memory>

#include "engine/ui/Widget.h"

class ToggleObject {
public:
    std::weak_ptr<engine::Widget> object1, object2;
    bool object1TurnOn = true;

    void Object1On() {
        object1TurnOn = true;
        Apply();
    }
    void Object2On() {
        object1TurnOn = false;
        Apply();
    }
    void Apply() {
        if (auto first = object1.lock()) first->SetActive(object1TurnOn);
        if (auto second = object2.lock()) second->SetActive(!object1TurnOn);
    }
};
