#pragma once
// What every scripted element of a live incident has (IncidentElements.h
// holds the kinds). On its own so that a scene, itself an element, does not
// bring every kind to the files that read a scene.
#include <memory>
#include <optional>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "foundation/expressions/ExprParsedOrRaw.h"

class IncidentScene;

class IncidentElementBase {
public:
    static void Describe(engine::ClassBuilder<IncidentElementBase>& c);
    virtual ~IncidentElementBase() = default;

    std::shared_ptr<IncidentScene> MyScene() const { return myScene.lock(); }

    std::string id;
    ExprParsedOrRaw actionOnEnd;
    ExprParsedOrRaw actionOnIgnore;
    bool isActive = true;
    bool showInHint = true;
    std::optional<float> xPos;
    std::optional<float> yPos;
    std::string spawnArea;
    std::weak_ptr<IncidentScene> myScene;
    float sicknessChance = 0;
};
