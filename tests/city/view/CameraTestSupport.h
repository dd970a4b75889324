#pragma once
// A game camera over a city of tiles in a fresh engine, with a window size
// set so that screen and ground points map onto each other.
#include <gtest/gtest.h>

#include "city/view/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"

class CameraTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::Reset();
        engine::Camera::SetScreenSize(1280, 720);
        MapCamera::mousePlatform = true;
        GameCamera::mouseScrollWheelActive = true;
    }
    void TearDown() override {
        engine::Input::Reset();
        MapCamera::mousePlatform = true;
        EngineFixture::TearDown();
    }

    GameCamera* MakeGameCamera(int gridW = 10, int gridH = 6) {
        auto* camera = engine::GameObject::Create("GameCamera").Get()->AddComponent<GameCamera>();
        camera->Init(gridW, gridH, 4, 1);
        Frame();  // frame time runs from here on
        return camera;
    }
    // One frame with the input of a player: events go in, then the frame runs.
    static void Frame() {
        engine::Engine::Frame();
        engine::Input::BeginFrame();
    }
};
