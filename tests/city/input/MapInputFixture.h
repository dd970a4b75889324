#pragma once
// The input fixture whose duty controller has the player's map input, as the
// city's player input install gives it in the game.
#include <memory>

#include "city/input/UserInput.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/input/InputServices.h"
#include "tests/model/InputFixture.h"

class MapInputFixture : public InputFixture {
protected:
    void SetUp() override {
        // The controller makes its input when it wakes, in the fixture's set-up.
        InputServices::makeMapInput = [this](GameManager& owner) -> std::unique_ptr<IMapInput> {
            auto made = std::make_unique<UserInput>(owner);
            input_ = made.get();
            return made;
        };
        InputFixture::SetUp();
    }
    void TearDown() override {
        InputFixture::TearDown();
        input_ = nullptr;
    }
    UserInput& input() { return *input_; }

private:
    UserInput* input_ = nullptr;
    SeamSwap<decltype(InputServices::makeMapInput)> keptMakeMapInput_{InputServices::makeMapInput};
};
