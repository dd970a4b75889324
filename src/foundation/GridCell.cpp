/*
 * Moves the nine shader values of each grid cell towards their targets and passes the changes on
 * to material blocks. MpbValues keeps the numbers in parallel vectors indexed by slot, and an
 * MpbTransform is a view of one slot through references into them. Glide changes the current
 * values, Write copies them to the drawn ones and gathers change marks, and Block applies the
 * marked values and clears the marks. The vectors must not reallocate once a transform refers to
 * them.
 */
#include "foundation/GridCell.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

// ---- MpbValues ------------------------------------------------------------------

MpbValues::MpbValues(std::size_t capacity) {
    // Reserving up front is what keeps references to slots valid while Add appends more.
    current.reserve(capacity);
    target.reserve(capacity);
    drawn.reserve(capacity);
    change.reserve(capacity);
    pending.reserve(capacity);
    totalDelta.reserve(capacity);
}

// Appends one element to every vector, so that one index fits them all, and returns that index.
std::size_t MpbValues::Add() {
    // A slot past the capacity would move the others under their cells.
    if (current.size() == current.capacity()) throw std::length_error("grid layer values are full");
    current.emplace_back();
    target.emplace_back();
    drawn.emplace_back();
    change.emplace_back();
    pending.emplace_back();
    totalDelta.push_back(0);
    return current.size() - 1;
}

bool MpbValues::Glide(std::size_t slot, float frameTime) {
    ShaderUtils::ValuesArray& now = current[slot];
    const ShaderUtils::ValuesArray& to = target[slot];
    ShaderUtils::ChangeFlags& flags = change[slot];
    // One pass without early exits, so that the nine positions vectorise;
    // values at their targets come out unchanged with no flag set.
    const float step = kRate * frameTime;
    // Each pass covers a fraction of the remaining way: with step 0.25, a value going from 0 to 1
    // reaches 0.25, then 0.4375. The movement therefore slows near the target and needs the snap
    // below to finish.
    float delta = 0;
    bool moved = false;
    for (std::size_t i = 0; i < 9; ++i) {
        flags[i] = now[i] != to[i];
        const float next = now[i] + step * (to[i] - now[i]);
        delta += std::fabs(now[i] - next);
        moved |= next != now[i];
        now[i] = next;
    }
    totalDelta[slot] = delta;
    // Once the nine movements together fall below the threshold, the values jump to their targets.
    // The flags need no update, because a value that still differs here was already flagged above.
    // With a frame time of 0 delta is 0, so a positive threshold makes the values arrive at once.
    if (delta < epsilonStopSetMaterial) {
        for (std::size_t i = 0; i < 9; ++i) {
            moved |= now[i] != to[i];
            now[i] = to[i];
        }
    }
    return moved;
}

void MpbValues::Write(std::size_t slot) {
    ShaderUtils::ChangeFlags& marks = pending[slot];
    const ShaderUtils::ChangeFlags& flags = change[slot];
    // Marks are added to, not overwritten: several steps may pass before Block is called, and the
    // next Glide rewrites the change flags.
    for (std::size_t i = 0; i < 9; ++i) marks[i] = marks[i] || flags[i];
    drawn[slot] = current[slot];
}

bool MpbValues::StepAll(float frameTime, std::vector<unsigned char>& marks, unsigned char bit) {
    bool any = false;
    for (std::size_t slot = 0; slot < current.size(); ++slot)
        if (!AtRest(slot) && Step(slot, frameTime)) {
            // Sets only the given bit and leaves the others, so callers can tell sources apart in
            // one array. The array needs an entry for every slot.
            marks[slot] |= bit;
            any = true;
        }
    return any;
}

// ---- MpbTransform ---------------------------------------------------------------

namespace {
std::unique_ptr<MpbValues> OneSlot() {
    auto values = std::make_unique<MpbValues>(1);
    values->Add();
    return values;
}
}  // namespace

// Uses the shared values if given, otherwise its own. The slot must already exist, since
// references are bound to it here, and shared values must outlive the transform. Members
// initialise in the order the class declares them, so own_ and values_ have to come before the
// references.
MpbTransform::MpbTransform(std::unique_ptr<MpbValues> own, MpbValues* shared, std::size_t slot)
    : own_(std::move(own)),
      values_(shared ? *shared : *own_),
      slot_(slot),
      currentValues(values_.current[slot]),
      targetValues(values_.target[slot]),
      change(values_.change[slot]),
      totalDelta(values_.totalDelta[slot]),
      drawnValues(values_.drawn[slot]) {}

MpbTransform::MpbTransform() : MpbTransform(OneSlot(), nullptr, 0) {}

MpbTransform::MpbTransform(MpbValues& values, std::size_t slot) : MpbTransform(nullptr, &values, slot) {}

MpbTransform& MpbTransform::AddChild(std::unique_ptr<MpbTransform> child) {
    childs_.push_back(std::move(child));
    childPtrs_.push_back(childs_.back().get());
    // A child added after initialisation has missed the loop in Init, so it is initialised here.
    if (wasInit) childs_.back()->Init();
    return *childs_.back();
}

void MpbTransform::Init() {
    GridCell::Init();
    mpb_ = engine::MaterialPropertyBlock();
    // Cleared before the step below, so that marks made by that step are kept.
    values_.pending[slot_] = {};
    SetShaderProps(0);
    for (auto& c : childs_) c->Init();
}

const engine::MaterialPropertyBlock& MpbTransform::Block() {
    ShaderUtils::ChangeFlags& marks = values_.pending[slot_];
    ShaderUtils::SetMaterialPropsInTiledShader(drawnValues, mpb_, marks);
    // Resets the slot itself through the reference, so another call with no change in between
    // applies nothing new.
    marks = {};
    return mpb_;
}

bool MpbTransform::SetShaderProps(float frameTime) { return values_.Step(slot_, frameTime); }

// Glides on every call but writes only while some value is below the threshold. When all nine have
// reached it, the cell turns static and reports no movement. A value dropping below ends that
// state, though this call still returns false; writing resumes with the next one.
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
