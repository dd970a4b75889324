#pragma once
// A duty controller's map input for the tests that do without the player's:
// it keeps the click handlers and a held object, and runs nothing. Installed as the input maker for the fixture's life.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "model/input/IMapInput.h"
#include "model/input/InputServices.h"
#include "model/input/MapObjectRef.h"

class FakeMapInput final : public IMapInput {
public:
    void HandleInput() override {}
    void AddClickHandler(IMapClickHandler* handler) override {
        if (handler) handlers.emplace_back(handler);
    }
    void RemoveClickHandler(IMapClickHandler* handler) override {
        std::erase_if(handlers, [handler](const MapObjectRef<IMapClickHandler>& h) { return h.Is(handler); });
    }
    std::size_t ClickHandlerCount() const override { return handlers.size(); }
    bool Listens(const IMapClickHandler* handler) const override {
        return std::any_of(handlers.begin(), handlers.end(), [handler](const auto& h) { return h.Is(handler); });
    }
    IClickable* ObjectOnCursor() const override { return nullptr; }
    IHoldable* HeldObject() const override { return held; }
    void MapLmbClick() override {}
    void MapRmbClick() override {}
    engine::Routine WaitForSingleClick(int, std::function<void()> action) override {
        co_yield nullptr;
        if (action) action();
    }

    std::vector<MapObjectRef<IMapClickHandler>> handlers;
    IHoldable* held = nullptr;
};

// Makes each woken duty controller's input a FakeMapInput while it lives;
// `last` is the newest one made.
class FakeMapInputMaker {
public:
    FakeMapInputMaker() = default;
    FakeMapInputMaker(const FakeMapInputMaker&) = delete;
    FakeMapInputMaker& operator=(const FakeMapInputMaker&) = delete;

    FakeMapInput* last = nullptr;

private:
    SeamSwap<decltype(InputServices::makeMapInput)> maker_{
        InputServices::makeMapInput, [this](GameManager&) -> std::unique_ptr<IMapInput> {
            auto made = std::make_unique<FakeMapInput>();
            last = made.get();
            return made;
        }};
};
