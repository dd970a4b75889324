#pragma once
// Debug marks: a small sphere at every vertex of the mesh on the object.
#include "engine/core/Component.h"

namespace Source {

class Points : public engine::Component {
public:
    float scale = 0.1f;

    // Children "Point 01", "Point 02", ... at the mesh's vertices, in order.
    void Create();
};

}  // namespace Source
