#include "city/view/CityDutySeam.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "city/grids/GridsWiring.h"
#include "city/view/MapCamera.h"
#include "city/view/ViewData.h"
#include "foundation/Seam.h"
#include "mapdata/roads/PathLineFactory.h"
#include "model/duty/DutyServices.h"

namespace {

class CityDuty : public IDutyCity {
public:
    explicit CityDuty(IDutyCity& below) : below_(below) {}
    bool AnyTileBurning() const override { return GridsWiring::AnyTileBurning() || below_.AnyTileBurning(); }
    bool FloodOnMap() const override { return GridsWiring::FloodOnMap() || below_.FloodOnMap(); }
    void ResetFloodGrid() override {
        GridsWiring::ResetFloodGrid();
        below_.ResetFloodGrid();
    }
    void ClearAllCongestion() override { below_.ClearAllCongestion(); }
    void RaiseCameraZoom() override {
        if (MapCamera* camera = Camera()) camera->TriggerOnZoomChanged(camera->Position().y);
    }
    void SetDutyClamp(bool firstTimeCampane) override {
        CameraManager* cameras = CameraManager::instance();
        if (auto* camera = cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr)
            camera->SetDutyClamp(firstTimeCampane, true);
    }
    void ResetMapFilters() override { ViewData::ChangeFilter(true, ManagementObject::ObjectType::NONE); }
    void ClearViewData() override { ViewData::Clear(); }
    void AttachPathLineWidth(bool attach) override {
        // Attached once at most: a second attach replaces the first.
        pathLineWidth_.Disconnect();
        if (!attach) return;
        if (MapCamera* camera = Camera())
            pathLineWidth_ = camera->OnZoomChanged.Subscribe([](float height) { PathLineFactory::ChangeLineWidth(height); });
    }

private:
    static MapCamera* Camera() {
        CameraManager* cameras = CameraManager::instance();
        return cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr;
    }
    IDutyCity& below_;
    engine::Subscription pathLineWidth_;
};

}  // namespace

void CityDutySeam::Install() {
    static CityDuty city(DutyServices::city ? *DutyServices::city : Seam<IDutyCity>::Default());
    DutyServices::city = &city;
}
