/*
 * Turns a squad's vehicle type into a grid of cells and keeps their fills in step with the squad's
 * seat or water events. Setup picks the mode, lays out sizes, colours and positions, subscribes to
 * the one event that matters for that mode and then fills. Later events rerun only the fill, so a
 * change of vehicle type, colours or scale shows after the next setup.
 */
#include "ui/duty/unitpanels/UnitBar.h"

#include <algorithm>
#include <cmath>

#include "model/catalogue/VehicleType.h"
#include "model/squads/Squad.h"

void UnitBar::SetupCellsForUnit(const std::shared_ptr<Squad>& squad) {
    // Dropped before the squad is swapped, so the former squad's events cannot refill the new
    // cells. A squad with neither seats nor water leaves the bar without a subscription.
    changed_.Disconnect();
    squad_ = squad;
    cells_.clear();
    columns_ = rows_ = 0;
    mode_ = UnitBarMode::NOT_SET;
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    if (type) {
        if (type->TransportSeats >= 1) {
            // SetupCells reads both mode_ and squad_, so they must be set before it runs.
            mode_ = UnitBarMode::SEATS;
            SetupCells(type->TransportSeats, 1, PartScale, PartScale);
            changed_ = squad->OnTransportSeatChanged.Subscribe([this] { SetCellFill(); });
        } else if (type->WaterCapacity > 0) {
            mode_ = UnitBarMode::WATER;
            // Rounded up so that a partial rest gets its own cell: a capacity of 100 gives 100 /
            // 40.01, about 2.5, so 3 cells.
            SetupCells(1, static_cast<int>(std::ceil(type->WaterCapacity / maxWaterPerBar)), PartScale * 10, PartScale);
            changed_ = squad->OnWaterAmountChanged.Subscribe([this] { SetCellFill(); });
        }
    }
    SetCellFill();
}

void UnitBar::SetupCells(int w, int h, float width, float height) {
    const float g = GapPercent;
    columns_ = w;
    rows_ = h;
    cells_.assign(static_cast<std::size_t>(w * h), UnitBarFill{});
    const float capacity = squad_ && squad_->VehicleType() ? squad_->VehicleType()->WaterCapacity : 0;
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            UnitBarFill& cell = cells_[static_cast<std::size_t>(i * h + j)];
            if (mode_ == UnitBarMode::SEATS) {
                cell.SetSize(width, height);
                cell.SetColor(unitColors->seatsBarColor);
                // x is the cell's left edge. At width 1 and gap 0.1, three seats start at -1.6,
                // -0.5 and 0.6, which centres the row on 0.
                cell.localPosition = {static_cast<float>(i) * width * (1 + g) -
                                          (1 + g) * static_cast<float>(w - 1) * width / 2 - width / 2,
                                      static_cast<float>(j) * height * (1 + g) -
                                          (1 + g) * static_cast<float>(h - 1) * height / 2,
                                      0};
            } else {
                cell.SetColor(unitColors->waterBarColor);
                float size = width;
                if (j == h - 1) {
                    // The last cell's width follows the square root of its share, then is pulled
                    // towards 4 if wider. For capacity 100 the share is 19.98 / 40.01, about 0.5,
                    // giving 7.07 at width 10. From 6 up the result is 4, while 5 becomes about
                    // 4.17.
                    const float share = (capacity - static_cast<float>(j) * maxWaterPerBar) / maxWaterPerBar;
                    size = std::sqrt(std::max(share, 0.0f)) * width;
                    if (size > 4) size = size + (4 - size) * std::clamp(size / 6, 0.0f, 1.0f);
                }
                cell.SetSize(size, height);
                cell.localPosition = {-size / 2,
                                      (1 + g) * static_cast<float>(h - 1) * height / 2 -
                                          static_cast<float>(j) * height * (1 + g),
                                      0};
            }
        }
}

void UnitBar::SetCellFill() {
    if (!squad_) return;
    if (mode_ == UnitBarMode::SEATS) {
        const int carried = squad_->TransportCount();
        int n = 0;
        for (UnitBarFill& cell : cells_) cell.SetFill(n++ < carried ? 1.0f : 0.0f);
    } else if (mode_ == UnitBarMode::WATER) {
        // Each cell shows its own share: its water over its own capacity (a
        // full cell holds 40.01, the last what is left of the tank).
        const float capacity = squad_->VehicleType() ? squad_->VehicleType()->WaterCapacity : 0;
        float water = squad_->WaterAmount;
        for (int j = 0; j < rows_; ++j) {
            const float own = std::min(maxWaterPerBar, capacity - static_cast<float>(j) * maxWaterPerBar);
            UnitBarFill& cell = cells_[static_cast<std::size_t>(j)];
            // Rounding can leave the last cell a capacity of about zero, and this test keeps that
            // out of the division below. With capacity 100 and 60 water the cells get 1, about 0.5
            // and 0.
            if (water <= 0 || own <= 0) {
                cell.SetFill(0);
            } else if (water >= own) {
                cell.SetFill(1);
                water -= own;
            } else {
                cell.SetFill(water / own);
                water = 0;
            }
        }
    }
}
