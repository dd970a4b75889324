#pragma once
// What draws a marker's floating texts, its points at the end and its tag's
// name label: the marker keeps their state (text, colour, reveal), the layer
// above shows them. Do-nothing until one is installed. Main thread only.
#include "engine/core/Seam.h"

class Scene;

class ISceneMarkerTexts {
public:
    virtual ~ISceneMarkerTexts() = default;
    // A marker was built: its texts get their drawing.
    virtual void Attach(Scene& /*scene*/) { SeamBase::DefaultReached("ISceneMarkerTexts::Attach"); }
};

struct SceneMarkerTexts {
    static Seam<ISceneMarkerTexts> drawing;
};
