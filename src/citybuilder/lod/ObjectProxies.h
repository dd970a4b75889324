#pragma once
// Stand-ins for map objects that are costly to build or draw: a proxy knows
// where its object stands and creates, shows and hides it on demand.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class IObjectProxy {
public:
    virtual ~IObjectProxy() = default;
    virtual bool IsSpawned() const = 0;
    virtual void SetIsSpawned(bool value) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual engine::Vector3 GetPosition() const = 0;
    virtual engine::GameObject* GetObject() const = 0;
};

// Builds its object on the first activation, once, even when the builder
// gives none.
class BuildingObjectProxy : public IObjectProxy {
public:
    using Builder = std::function<engine::GameObject*()>;
    BuildingObjectProxy(Builder buildingBuilder, engine::Vector3 pos)
        : buildingBuilder(std::move(buildingBuilder)), pos(pos) {}

    bool IsSpawned() const override { return isSpawned; }
    void SetIsSpawned(bool value) override { isSpawned = value; }
    void Activate() override;
    void Deactivate() override;
    engine::Vector3 GetPosition() const override { return pos; }
    engine::GameObject* GetObject() const override { return building.Get(); }

    Builder buildingBuilder;
    engine::Handle<engine::GameObject> building;
    engine::Vector3 pos;
    bool attemptedConstruction = false;
    bool isSpawned = false;
};

// An object that already exists.
class SimpleObjectProxy : public IObjectProxy {
public:
    explicit SimpleObjectProxy(engine::GameObject* object);

    bool IsSpawned() const override { return isSpawned; }
    void SetIsSpawned(bool value) override { isSpawned = value; }
    void Activate() override;
    void Deactivate() override;
    engine::Vector3 GetPosition() const override;
    engine::GameObject* GetObject() const override { return sceneObject.Get(); }

    engine::Handle<engine::GameObject> sceneObject;
    bool isSpawned = false;
};
