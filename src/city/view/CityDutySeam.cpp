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
#include "citybuilder/traffic/RoadblockJamController.h"
#include "mapdata/roads/PathLineFactory.h"
#include "model/duty/DutyServices.h"

namespace {

// The playable city as the duty sees it: its hazard grids, the map view and
// camera, and the jams at roadblocks the city builder's traffic keeps.
class CityDuty : public IDutyCity {
public:
    bool AnyTileBurning() const override { return GridsWiring::AnyTileBurning(); }
    bool FloodOnMap() const override { return GridsWiring::FloodOnMap(); }
    void ResetFloodGrid() override { GridsWiring::ResetFloodGrid(); }
    // The duty end resets the jams still growing.
    void ClearAllCongestion() override {
        if (RoadblockJamController* jams = RoadblockJamController::instance()) jams->ClearAllCongestionImmediately();
    }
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
    engine::Subscription pathLineWidth_;
};

}  // namespace

void CityDutySeam::Install() {
    static CityDuty city;
    DutyServices::city = &city;
}
