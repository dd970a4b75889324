#pragma once
// The cells of the map's grid overlays. A plain cell has a colour, a value
// label and an enabled switch (what a sprite would show); an MpbTransform cell
// keeps the nine values of its tiled overlay (the cell and its eight
// neighbours, in the order ShaderValues.h gives) gliding towards targets the grid sets,
// with further layers as child cells. The overlays draw these values
// themselves, so a cell only has to say whether its look changed.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "foundation/updates/IUpdatable.h"
#include "foundation/assets/ShaderValues.h"

// What the cell's sprite shows.
struct GridCellSprite {
    engine::Color color = engine::Color::White();
    bool enabled = false;
    float size = 1;
    std::string label;  // empty: the value label is hidden
};

class GridCell {
public:
    virtual ~GridCell() = default;
    GridCellSprite& Sprite() { return sprite_; }
    const GridCellSprite& Sprite() const { return sprite_; }
    bool wasInit = false;
    virtual void Init() { wasInit = true; }

private:
    GridCellSprite sprite_;
};

// The gliding values of a layer of shaded cells, one flat array per field
// and one slot per cell, so that a grid of thousands of cells steps and
// draws a layer in one pass over contiguous memory. Slots never move (the
// capacity is fixed at construction): cells keep references into them.
class MpbValues {
public:
    // The total change of a step below which a cell snaps to its targets.
    static inline float epsilonStopSetMaterial = 0.01f;
    // Each step covers this share per second of the distance left.
    static constexpr float kRate = 2.0f;

    explicit MpbValues(std::size_t capacity);
    // A new slot with every value 0; throws std::length_error past the capacity.
    std::size_t Add();
    std::size_t Size() const { return current.size(); }

    // Steps 1 to 3 of a step: flags, the glide and the snap; answers whether the values moved.
    bool Glide(std::size_t slot, float frameTime);
    // Step 4: the values become what is drawn, the changed positions pending for the block.
    void Write(std::size_t slot);
    // A plain cell's step: Glide, then Write; answers whether the values moved.
    bool Step(std::size_t slot, float frameTime) {
        const bool moved = Glide(slot, frameTime);
        Write(slot);
        return moved;
    }
    // A plain cell's step would change nothing: the values are at their
    // targets and drawn, and the last step already found them so.
    bool AtRest(std::size_t slot) const;
    // Steps every slot not at rest; sets bit in marks (one per slot, at
    // least Size() of them) of the slots whose values moved, and answers
    // whether any did.
    bool StepAll(float frameTime, std::vector<unsigned char>& marks, unsigned char bit);

    std::vector<ShaderUtils::ValuesArray> current, target, drawn;
    std::vector<ShaderUtils::ChangeFlags> change;
    // Positions written since the block was last asked for.
    std::vector<ShaderUtils::ChangeFlags> pending;
    std::vector<float> totalDelta;
};

class MpbTransform : public GridCell, public IUpdatable {
    // The storage comes first: the value references below bind to it.
    std::unique_ptr<MpbValues> own_;
    MpbValues& values_;
    std::size_t slot_;

public:
    // A cell with values of its own.
    MpbTransform();
    // A cell whose values are a slot of a grid layer's values.
    MpbTransform(MpbValues& values, std::size_t slot);
    MpbTransform(const MpbTransform&) = delete;
    MpbTransform& operator=(const MpbTransform&) = delete;

    ShaderUtils::ValuesArray& currentValues;
    ShaderUtils::ValuesArray& targetValues;
    ShaderUtils::ChangeFlags& change;
    float& totalDelta;
    // The values last written to the block: what the overlay shows.
    ShaderUtils::ValuesArray& drawnValues;

    // The cell's property block with the values written so far. Writes are
    // kept per position and put into the block when it is asked for, so a
    // grid of thousands of cells pays for the block only where it is read.
    const engine::MaterialPropertyBlock& Block();

    // Child layers drawn over the cell (the cell's own object is layer 0).
    const std::vector<MpbTransform*>& Childs() const { return childPtrs_; }
    // Adds a child layer (initialised when this cell is); answers it.
    MpbTransform& AddChild(std::unique_ptr<MpbTransform> child);

    void Init() override;
    // One step of frameTime seconds; answers whether the values changed (so
    // what the overlay draws has to be redrawn).
    virtual bool SetShaderProps(float frameTime);
    // A step would change nothing: the values are at their targets and
    // drawn, and the last step already found them so.
    bool AtRest() const { return restIsIdle_ && values_.AtRest(slot_); }
    // The dispatcher's tick: a step of the engine's frame time.
    void CustomUpdate() override { SetShaderProps(engine::Time::deltaTime()); }
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::LARGE_AREA_SIMULATION; }

protected:
    // False for cells whose step keeps state of its own even at rest.
    bool restIsIdle_ = true;
    // Steps 1 to 3: flags, the glide and the snap; answers whether the values moved.
    bool Glide(float frameTime) { return values_.Glide(slot_, frameTime); }
    void Write() { values_.Write(slot_); }

private:
    MpbTransform(std::unique_ptr<MpbValues> own, MpbValues* shared, std::size_t slot);
    std::vector<std::unique_ptr<MpbTransform>> childs_;
    std::vector<MpbTransform*> childPtrs_;
    engine::MaterialPropertyBlock mpb_;
};

// A cell that stops writing once every value has reached its threshold, so a
// saturated cell keeps the look it had before.
class MpbTransformSwap : public MpbTransform {
public:
    MpbTransformSwap() { restIsIdle_ = false; }
    float threshold = 0;
    bool isStatic = false;
    bool SetShaderProps(float frameTime) override;
};
