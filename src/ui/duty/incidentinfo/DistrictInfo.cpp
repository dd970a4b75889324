/*
 * Fills the labels of a district view and redraws them when the district reports a change.
 * SetDistrict is both the entry point and the change handler: the first call for a district
 * subscribes to its updates, and repeated calls for the same one skip that step and redraw.
 * followed_ records whose updates were subscribed to, district_ which district was drawn last.
 */
#include "ui/duty/incidentinfo/DistrictInfo.h"

#include <string>

#include "app/GameStateServices.h"
#include "city/area/District.h"
#include "incidents/interaction/SceneInteraction.h"
#include "model/catalogue/ManagementObject.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"

namespace {

void Put(const std::shared_ptr<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Put(const std::shared_ptr<engine::Text>& label, int value) { Put(label, std::to_string(value)); }

}  // namespace

DistrictInfo::DistrictInfo() {
    // A destroyed district no longer redraws the view; the one followed stays
    // remembered, so showing it again does not follow it twice.
    destroyed_ = District::OnDistrictDestroy.Subscribe([this] { changed_.Disconnect(); });
    unlocked_ = ProgressData::UnlockedFeatures.Subscribe([this](ProgressData&) { LockByProgress(); });
}

void DistrictInfo::LockByProgress() {
    if (dispatcher) dispatcher->SetActive(LevelDataHelper::GetProgressData().dispatchersUnlocked);
}

void DistrictInfo::SetDistrict(District& district) {
    LockByProgress();
    // The update handler re-enters SetDistrict for the followed district; this test keeps it from
    // disconnecting the subscription that is just being run.
    if (followed_.Get() != &district) {
        changed_.Disconnect();
        followed_ = engine::Handle<District>(&district);
        engine::Handle<District> handle = followed_;
        changed_ = district.OnDistrictDataInfoNeedUpdate.Subscribe([this, handle] {
            if (District* d = handle.Get()) SetDistrict(*d);
        });
    }
    // With a SceneCount() of 5 and two scenes reacted to, the three labels read 5, 2 and 3.
    int reached = 0;
    for (const IDistrictScene* scene : district.Scenes())
        if (scene && scene->HasPlayerReacted()) ++reached;
    Put(districtName, district.DistrictName());
    Put(incidentNumber, district.SceneCount());
    Put(interventionNumber, reached);
    Put(emergencyNumber, district.SceneCount() - reached);
    using Type = ManagementObject::ObjectType;
    Put(policeSquadNumber, district.GetNumberOfUnits(static_cast<int32_t>(Type::POLICE)));
    Put(fireSquadNumber, district.GetNumberOfUnits(static_cast<int32_t>(Type::FIRE)));
    Put(medicalSquadNumber, district.GetNumberOfUnits(static_cast<int32_t>(Type::MEDICAL)));
    district_ = engine::Handle<District>(&district);
    // The cast gives null both for an empty dispatcher slot and for an object of another kind, so
    // either case shows the placeholder text.
    const auto* named = dynamic_cast<const IDispatcherController*>(district.DistrictDispatcher.get());
    Put(dispatcherName, named ? named->DispatcherFullName()
                              : GameStateServices::Text("text.descriptions.noDispatcherAssigned"));
}
