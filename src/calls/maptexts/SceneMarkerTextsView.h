#pragma once
// A scene marker's floating texts drawn over the map: the points of its end
// (green from 0 up, red below) over the tag until the marker leaves, and the
// tag's name label while it plays, its panel opening with the reveal and its
// text fading in and out. Lives on the marker's object.
#include "calls/maptexts/MapScreenText.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "incidents/marker/ISceneMarkerTexts.h"

class Scene;

class SceneMarkerTextsView : public engine::Component {
public:
    engine::Handle<Scene> scene;
    // Where the points float (the marker's "points" part; the marker without it).
    engine::Handle<engine::GameObject> pointsAnchor;
    MapScreenText points{"ScenePoints", 16};
    MapScreenText label{"SceneNameLabel"};

    void LateUpdate() override;
    void OnDestroy() override;
};

// Gives every marker built the view of its texts.
class SceneMarkerTextsDrawing : public ISceneMarkerTexts {
public:
    void Attach(Scene& scene) override;
};
