#include "foundation/GridCell.h"

#include <cmath>
#include <cstddef>

MpbTransform& MpbTransform::AddChild(std::unique_ptr<MpbTransform> child) {
    childs_.push_back(std::move(child));
    childPtrs_.push_back(childs_.back().get());
    if (wasInit) childs_.back()->Init();
    return *childs_.back();
}

void MpbTransform::Init() {
    GridCell::Init();
    mpb_ = engine::MaterialPropertyBlock();
    pending_ = {};
    SetShaderProps(0);
    for (auto& c : childs_) c->Init();
}

bool MpbTransform::Glide(float frameTime) {
    if (currentValues == targetValues) {
        change = {};
        totalDelta = 0;
        return false;
    }
    bool moved = false;
    for (std::size_t i = 0; i < 9; ++i) change[i] = currentValues[i] != targetValues[i];
    totalDelta = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        const float now = currentValues[i] + kRate * frameTime * (targetValues[i] - currentValues[i]);
        totalDelta += std::fabs(currentValues[i] - now);
        if (now != currentValues[i]) moved = true;
        currentValues[i] = now;
    }
    if (totalDelta < epsilonStopSetMaterial) {
        for (std::size_t i = 0; i < 9; ++i) {
            if (currentValues[i] != targetValues[i]) moved = true;
            currentValues[i] = targetValues[i];
        }
    }
    return moved;
}

void MpbTransform::Write() {
    for (std::size_t i = 0; i < 9; ++i) pending_[i] = pending_[i] || change[i];
    drawnValues = currentValues;
}

const engine::MaterialPropertyBlock& MpbTransform::Block() {
    ShaderUtils::SetMaterialPropsInTiledShader(drawnValues, mpb_, pending_);
    pending_ = {};
    return mpb_;
}

bool MpbTransform::SetShaderProps(float frameTime) {
    const bool moved = Glide(frameTime);
    Write();
    return moved;
}

bool MpbTransformSwap::SetShaderProps(float frameTime) {
    const bool moved = Glide(frameTime);
    bool allAbove = true;
    for (float v : currentValues)
        if (v < threshold) allAbove = false;
    if (!isStatic) {
        if (allAbove) {
            isStatic = true;
            return false;
        }
        Write();
        return moved;
    }
    if (!allAbove) isStatic = false;
    return false;
}
