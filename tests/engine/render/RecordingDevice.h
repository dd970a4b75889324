/*
 * Stands in for a real device in scene tests: BeginTarget and DrawTriangles append their arguments
 * in call order and nothing is rasterised. The lists are not emptied between frames, so repeated
 * renders add up.
 */
#pragma once
// A device that keeps what it was asked to draw.
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine::testing {

struct RecordedDraw {
    // Not owned; null for an untextured draw.
    Texture* texture = nullptr;
    std::vector<DeviceVertex> vertices;
    std::vector<int> indices;
};

class RecordingDevice : public RenderDevice {
public:
    void BeginTarget(RenderTexture* target, Rect viewport, std::optional<Color> clear) override {
        targets.push_back({target, viewport, clear});
    }
    void DrawTriangles(Texture* texture, const std::vector<DeviceVertex>& v, const int* idx, std::size_t n) override {
        // Copies the n indices, so the record outlives the caller's array.
        draws.push_back({texture, v, std::vector<int>(idx, idx + n)});
    }
    void EndTarget() override {}
    bool ReadPixels(RenderTexture*, Texture2D&) override { return false; }

    struct Target {
        RenderTexture* texture;
        Rect viewport;
        std::optional<Color> clear;
    };
    std::vector<Target> targets;
    std::vector<RecordedDraw> draws;
};

}  // namespace engine::testing
