#include "foundation/maths/GridCell.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "foundation/assets/ShaderUtils.h"
#include "foundation/maths/Lanes.h"

// ---- MpbValues ------------------------------------------------------------------

MpbValues::MpbValues(std::size_t capacity) {
    current.reserve(capacity);
    target.reserve(capacity);
    drawn.reserve(capacity);
    change.reserve(capacity);
    pending.reserve(capacity);
    totalDelta.reserve(capacity);
}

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

namespace {

// A slot's nine values go as two groups of four lanes and the last one, so
// that each step is a few vector instructions rather than nine of each kind.
using Bytes = std::int8_t __attribute__((vector_size(4)));

// Whether any of a slot's first eight positions is flagged (flags are 0 or 1 bytes).
bool AnyFlag8(const bool* p) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes != 0;
}
// A lane's mask as a flag, four at a time.
void StoreFlags(bool* p, Mask m) {
    const Bytes b = __builtin_convertvector(m & 1, Bytes);
    std::memcpy(p, &b, sizeof b);
}

// A step would change nothing: the values are at their targets and drawn,
// no position is flagged and the last step moved them by nothing.
inline bool RestSlot(const float* now, const float* to, const float* shown, const bool* flags, float totalDelta) {
    const Lanes n0 = LoadLanes(now), n1 = LoadLanes(now + 4);
    const Mask busy = (n0 != LoadLanes(to)) | (LoadLanes(shown) != n0) | (n1 != LoadLanes(to + 4)) |
                      (LoadLanes(shown + 4) != n1);
    // Branch-free over all the conditions (the step runs for every slot of every
    // cell); as ints, since Clang takes & between bools for a mistaken &&.
    const int still = int(!AnyLane(busy)) & int(!AnyFlag8(flags)) & int(now[8] == to[8]) & int(shown[8] == now[8]) &
                      int(!flags[8]) & int(totalDelta == 0);
    return still != 0;
}

// Steps 1 to 3 on one slot's values: flags, the glide and the snap; answers
// whether the values moved. Values at their targets come out unchanged with
// no flag set.
inline bool GlideSlot(float* now, const float* to, bool* flags, float& totalDelta, float step) {
    const Lanes by = {step, step, step, step};
    const Mask noSign = {0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff};
    Lanes n[2], t[2], next[2], gone[2];
    Mask moved = {};
    for (int h = 0; h < 2; ++h) {
        n[h] = LoadLanes(now + 4 * h);
        t[h] = LoadLanes(to + 4 * h);
        StoreFlags(flags + 4 * h, n[h] != t[h]);
        next[h] = n[h] + by * (t[h] - n[h]);
        gone[h] = reinterpret_cast<Lanes>(reinterpret_cast<Mask>(n[h] - next[h]) & noSign);
        moved |= next[h] != n[h];
    }
    flags[8] = now[8] != to[8];
    const float last = now[8] + step * (to[8] - now[8]);
    // Summed in position order: the snap compares this very sum.
    float delta = 0;
    for (int h = 0; h < 2; ++h)
        for (int i = 0; i < 4; ++i) delta += gone[h][i];
    delta += std::fabs(now[8] - last);
    totalDelta = delta;
    const bool snap = delta < MpbValues::epsilonStopSetMaterial;
    const Mask pick = snap ? ~Mask{} : Mask{};
    for (int h = 0; h < 2; ++h) {
        const Lanes settled = reinterpret_cast<Lanes>((reinterpret_cast<Mask>(t[h]) & pick) |
                                                      (reinterpret_cast<Mask>(next[h]) & ~pick));
        moved |= settled != n[h];
        StoreLanes(now + 4 * h, settled);
    }
    const float settledLast = snap ? to[8] : last;
    const bool lastMoved = settledLast != now[8];
    now[8] = settledLast;
    return AnyLane(moved) | lastMoved;
}

// Step 4 on one slot: the values become what is drawn, the changed positions pending.
inline void WriteSlot(const float* now, const bool* flags, float* drawn, bool* pending) {
    // Flags are 0 or 1 bytes: eight of them are or-ed as one word.
    std::uint64_t marks, more;
    std::memcpy(&marks, pending, sizeof marks);
    std::memcpy(&more, flags, sizeof more);
    marks |= more;
    std::memcpy(pending, &marks, sizeof marks);
    pending[8] = pending[8] | flags[8];
    std::memcpy(drawn, now, 9 * sizeof(float));
}

}  // namespace

bool MpbValues::AtRest(std::size_t slot) const {
    return RestSlot(current[slot].data(), target[slot].data(), drawn[slot].data(), change[slot].data(),
                    totalDelta[slot]);
}

bool MpbValues::Glide(std::size_t slot, float frameTime) {
    return GlideSlot(current[slot].data(), target[slot].data(), change[slot].data(), totalDelta[slot],
                     kRate * frameTime);
}

void MpbValues::Write(std::size_t slot) {
    WriteSlot(current[slot].data(), change[slot].data(), drawn[slot].data(), pending[slot].data());
}

bool MpbValues::StepAll(float frameTime, std::vector<unsigned char>& marks, unsigned char bit) {
    const float step = kRate * frameTime;
    bool any = false;
    for (std::size_t slot = 0; slot < current.size(); ++slot) {
        float* now = current[slot].data();
        bool* flags = change[slot].data();
        if (RestSlot(now, target[slot].data(), drawn[slot].data(), flags, totalDelta[slot])) continue;
        const bool moved = GlideSlot(now, target[slot].data(), flags, totalDelta[slot], step);
        WriteSlot(now, flags, drawn[slot].data(), pending[slot].data());
        marks[slot] |= moved ? bit : 0;
        any |= moved;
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
    if (wasInit) childs_.back()->Init();
    return *childs_.back();
}

void MpbTransform::Init() {
    GridCell::Init();
    mpb_ = engine::MaterialPropertyBlock();
    values_.pending[slot_] = {};
    SetShaderProps(0);
    for (auto& c : childs_) c->Init();
}

const engine::MaterialPropertyBlock& MpbTransform::Block() {
    ShaderUtils::ChangeFlags& marks = values_.pending[slot_];
    ShaderUtils::SetMaterialPropsInTiledShader(drawnValues, mpb_, marks);
    marks = {};
    return mpb_;
}

bool MpbTransform::SetShaderProps(float frameTime) { return values_.Step(slot_, frameTime); }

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
