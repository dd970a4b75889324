#pragma once
// The bar of cells under a unit's tag on the map: one cell per transport
// seat in a centred row, or, for a vehicle that carries water and no
// passengers, a centred column of water cells of 40.01 units each (the last
// one shorter, its width pulled towards 4). The cells are plain records the
// tag draws; the bar follows the squad's seat or water changes.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "ui/duty/unitpanels/UnitLook.h"

class Squad;

// One cell: background and frame of (width, height), the fill growing from
// the left edge, 0.18 narrower than the background when full.
struct UnitBarFill {
    static constexpr float fillSizeChange = 0.18f;
    engine::Vector3 localPosition;
    float width = 0, height = 0;
    float fillWidth = 0;
    float fraction = 0;
    engine::Color fillColor{1, 1, 1, 1};

    void SetFill(float fill) {
        fraction = fill;
        fillWidth = std::max(width * fill - fillSizeChange, 0.0f);
    }
    void SetSize(float w, float h) {
        width = w;
        height = h;
    }
    void SetColor(engine::Color c) { fillColor = c; }
};

class UnitBar {
public:
    enum class UnitBarMode : int { NOT_SET = 0, SEATS = 1, WATER = 2 };
    static constexpr float maxWaterPerBar = 40.01f;

    float PartScale = 1;
    float GapPercent = 0.1f;
    const UnitColors* unitColors = &PackagedUnitColors();

    UnitBar() = default;
    UnitBar(const UnitBar&) = delete;
    UnitBar& operator=(const UnitBar&) = delete;

    void SetupCellsForUnit(const std::shared_ptr<Squad>& squad);
    void SetCellFill();

    UnitBarMode mode() const { return mode_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // [column][row]
    const UnitBarFill& Cell(int column, int row) const { return cells_[static_cast<std::size_t>(column * rows_ + row)]; }
    const std::vector<UnitBarFill>& Cells() const { return cells_; }
    const std::shared_ptr<Squad>& currentSquad() const { return squad_; }

private:
    void SetupCells(int w, int h, float width, float height);
    std::shared_ptr<Squad> squad_;
    UnitBarMode mode_ = UnitBarMode::NOT_SET;
    int columns_ = 0, rows_ = 0;
    std::vector<UnitBarFill> cells_;
    engine::Subscription changed_;
};
