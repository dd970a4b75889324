#pragma once
// Keeps a map marker's part turned to the game camera: enabled, it takes the
// camera's rotation and joins the template database's billboard list, which
// the update dispatcher turns with the camera; disabled, it leaves the list.
#include "engine/core/Component.h"

class Billboard : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
