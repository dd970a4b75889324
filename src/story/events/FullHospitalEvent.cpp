/*
 * Closes part of the city's hospitals and puts them back at the end of the duty, shared between
 * two kinds of instance. One built with start registers itself in a static slot, closes the
 * hospitals and remembers them in hospitalsDelete. One built without it subscribes to the end of
 * the duty and then asks the instance in the slot to reopen them.
 */
#include "story/events/FullHospitalEvent.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/poi/POI.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "story/actions/CallActions.h"

using engine::Log;

namespace {
float Distance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool Contains(const std::vector<std::shared_ptr<IObjectOnMap>>& list, const std::shared_ptr<IObjectOnMap>& object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}
}  // namespace

std::shared_ptr<FullHospitalEvent>& FullHospitalEvent::fullHospitalEvent() {
    // The slot owns the event, so the list of closed hospitals survives until CleanStatic empties
    // it.
    static std::shared_ptr<FullHospitalEvent> inForce;
    return inForce;
}

void FullHospitalEvent::CleanStatic() { fullHospitalEvent().reset(); }

FullHospitalEvent::FullHospitalEvent(const std::string& eventId, bool start, bool continue2)
    : ScenarioEvent(eventId, "", IncidentLists::OwnScenesOnly),
      CALL_ID(DevSection<EventConfig>().fullHospitalEventConfig.callId),
      start(start),
      continue2(continue2) {}

FullHospitalEvent::~FullHospitalEvent() = default;

void FullHospitalEvent::StartEvent() {
    Log::Info(fmt::format("FullHospitalEvent StartEvent start={0}", start ? "True" : "False"));
    if (start) {
        // While one event is in force, a second start closes nothing more, though it may still
        // queue its call.
        if (!fullHospitalEvent()) {
            fullHospitalEvent() = std::static_pointer_cast<FullHospitalEvent>(shared_from_this());
            DeletePoiHospitalls();
        }
    } else if (GameManager* manager = GameManager::instance()) {
        dutyEnded_ = manager->DutyEnded.Subscribe([this] { DutyEnd(); });
    }
    if (answerCalls && start && !continue2) {
        const ArrivalEventEventConfig& arrival = DevSection<EventConfig>().arrivalEventEventConfig;
        EnqueueEvent(std::make_shared<StartCallEventAction>(CALL_ID, planedAnswered, "1",
                                                            ActionDelay(arrival.delayBeforeCallStarts), false,
                                                            arrival.useCallScheduling));
    }
}

void FullHospitalEvent::DeletePoiHospitalls() {
    Log::Info("DeletePoiHospitalls");
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return;
    // Water districts have no hospitals.
    const std::vector<District*> districts = city->LandDistricts();
    // A snapshot of the hospitals in district order: closing one changes the
    // district's list while it is walked.
    std::vector<std::shared_ptr<IObjectOnMap>> hospitals;
    for (District* district : districts)
        if (district && district->POI())
            if (const PoiObjects* own = district->POI()->GetPoisOfType(PoiType::HOSPITAL))
                hospitals.insert(hospitals.end(), own->begin(), own->end());
    Log::Info(fmt::format("countHospital={0}", hospitals.size()));
    // The first hospital is always spared, so with fewer than two there is nothing to close.
    if (hospitals.size() < 2) return;

    // Seeding just before the draws makes the same hospitals and the same chance lead to the same
    // closings.
    GameRandom::SeedDefault(kClosingSeed);
    const FullHospitalEventConfig& config = DevSection<EventConfig>().fullHospitalEventConfig;
    std::vector<std::shared_ptr<IObjectOnMap>> listed, closed;
    for (std::size_t i = 1; i < hospitals.size(); ++i) {
        const std::shared_ptr<IObjectOnMap>& hospital = hospitals[i];
        if (!hospital) continue;
        listed.push_back(hospital);
        // Index 1 is closed without a draw, so at least one closing is attempted when that entry
        // is set. With a chance of 0.3 and four hospitals, 0 stays, 1 goes, a draw of 0.25 closes
        // 2 and a draw of 0.7 spares 3.
        if (i > 1 && GameRandom::Shared().Value() >= config.chanceFullHospitalEventClose) continue;
        if (std::shared_ptr<IObjectOnMap> removed = city->DeletePoi(PoiType::HOSPITAL, hospital->GetPoint()))
            closed.push_back(removed);
    }
    for (const std::shared_ptr<IObjectOnMap>& hospital : closed) {
        // Hospitals near a closed one join the list even if their own draw spared them. The limit
        // is strict: with 50, a neighbour at 30 joins and one at exactly 50 does not. The first
        // hospital is not in listed, so it never joins. Contains keeps a neighbour of two closed
        // hospitals from being added twice.
        for (const std::shared_ptr<IObjectOnMap>& other : listed)
            if (other != hospital && Distance(other->GetPoint(), hospital->GetPoint()) <
                                         config.xCloseHospitalifDistanceLess &&
                !Contains(hospitalsDelete, other))
                hospitalsDelete.push_back(other);
        if (!Contains(hospitalsDelete, hospital)) hospitalsDelete.push_back(hospital);
    }
    Log::Info(fmt::format("hospitalsDelete.Count={0}", hospitalsDelete.size()));
    city->MarkDeletePoi(hospitalsDelete);
    Log::Info(fmt::format("FullHospitalEvent: {0} hospitals take patients", city->GetPoisOfType(PoiType::HOSPITAL).size()));
}

void FullHospitalEvent::DutyEnd() {
    dutyEnded_ = {};
    // The hospitals are remembered by the instance in force, not by the one that heard the duty
    // end. The local shared_ptr keeps that instance alive during the call.
    if (std::shared_ptr<FullHospitalEvent> inForce = fullHospitalEvent())
        inForce->UnmarkHospital();
    else
        Log::Warning("fullHospitalEvent shoud not be null");
}

void FullHospitalEvent::UnmarkHospital() {
    dutyEnded_ = {};
    if (hospitalsDelete.empty()) return;
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return;
    for (const std::shared_ptr<IObjectOnMap>& hospital : hospitalsDelete) city->AddPoi(hospital, PoiType::HOSPITAL);
    city->UnMarkDeletePoi(hospitalsDelete);
    Log::Info(fmt::format("FullHospitalEvent: {0} hospitals open again, {1} take patients", hospitalsDelete.size(),
                          city->GetPoisOfType(PoiType::HOSPITAL).size()));
}

void FullHospitalEvent::OnStopScenario() {
    if (!start) UnmarkHospital();
}
