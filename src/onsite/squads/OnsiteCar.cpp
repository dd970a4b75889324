/*
 * Keeps a squad's vehicle on the stage in step with its squad. SetSquad subscribes to the squad's
 * changes and then fills the seats, transport seats, exit offsets and water level once; after that
 * the events refresh them. The seat number held in seatsAssignment ties it together: it indexes
 * teamMemberSeats and seatShown, names the "SeatN" mark objects and is the key into seatsExitPos.
 * Stepping out or in flips only the flag of the member's seat, and ShowSeatMarks then brings the
 * child objects in line with the flags.
 */
#include "onsite/squads/OnsiteCar.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "app/state/LEManager.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "units/tags/UnitTagServices.h"
#include "units/tasks/TaskExecuter.h"
#include <stdexcept>

namespace {
// A member without an appearance gives an empty name, so the error lines below can be built for
// such a member too.
std::string FullName(const TeamMember& member) {
    return member.appearance ? member.appearance->FullName() : std::string();
}
}  // namespace

// The old subscriptions go first, so a car handed a second squad stops reacting to the first one's
// events. A null squad only unbinds the car.
void OnsiteCar::SetSquad(std::shared_ptr<Squad> squad) {
    UnsubscribeFromEvents();
    squad_ = std::move(squad);
    if (!squad_) return;
    // A car whose stage is torn down is destroyed at once but leaves at the
    // frame's end: the squad's changes in between (the duty's end releasing
    // its passengers) are no longer the car's.
    subscriptions_.push_back(squad_->OnTransportSeatChanged.Subscribe([this] {
        if (!IsDestroyed()) UpdateTransportSeats();
    }));
    subscriptions_.push_back(squad_->OnWaterAmountChanged.Subscribe([this] {
        if (!IsDestroyed()) UpdateWater();
    }));
    subscriptions_.push_back(squad_->OnTeamMemberRemoved.Subscribe([this] {
        if (!IsDestroyed()) SetTeamMembersSeats();
    }));
    // Seats come before exit positions: seating may lengthen teamMemberSeats, and
    // EvaluateExitPositions makes entries only for seats that exist.
    SetTeamMembersSeats();
    UpdateTransportSeats();
    EvaluateExitPositions();
    UpdateWater();
}

// The Subscription objects are the car's whole hold on the squad's events, and the callbacks
// capture a bare this, so they must go no later than the car; OnDestroy calls this as well.
void OnsiteCar::UnsubscribeFromEvents() { subscriptions_.clear(); }

// Rebuilds the whole assignment from the squad's list. With members A, driver, B the driver gets
// seat 0, A seat 1 and B seat 2; without a driver the first member takes seat 0. When A is
// removed, the next run moves B up to seat 1.
void OnsiteCar::SetTeamMembersSeats() {
    seatsAssignment.clear();
    seatShown.assign(teamMemberSeats.size(), false);
    if (!squad_) return;
    // Grows both vectors together, so a seat number handed out here is a valid index into each.
    // With 4 seats, asking for seat 5 adds two entries and leaves both at size 6.
    auto seatFor = [this](std::size_t seat) {
        // Seat 0 is copied when the seats run out; without one, a seat at the car's centre.
        while (teamMemberSeats.size() <= seat) {
            teamMemberSeats.push_back(teamMemberSeats.empty() ? engine::Vector3{} : teamMemberSeats.front());
            seatShown.push_back(false);
        }
        seatShown[seat] = true;
        return static_cast<int>(seat);
    };
    std::size_t next = 0;
    if (std::shared_ptr<TeamMember> driver = squad_->GetDriver()) {
        seatsAssignment[driver.get()] = seatFor(0);
        next = 1;
    }
    for (const auto& member : squad_->members) {
        // The driver is usually in the members list as well; the count check keeps the seat
        // already given. Skipped entries do not advance next, so the numbers have no gaps.
        if (!member || seatsAssignment.count(member.get())) continue;
        seatsAssignment[member.get()] = seatFor(next++);
    }
    ShowSeatMarks();
}

void OnsiteCar::ShowSeatMarks() {
    engine::GameObject* car = gameObject();
    if (!car) return;
    // Looks only among the car's direct children, by exact name, and gives null when there is no
    // such mark.
    auto markOf = [car](std::size_t seat) -> engine::GameObject* {
        const std::string name = "Seat" + std::to_string(seat);
        for (engine::Transform* child : car->transform()->children())
            if (child->gameObject()->name == name) return child->gameObject();
        return nullptr;
    };
    // Without a "Seat0" child there is nothing to copy, and added seats then stay without a mark.
    engine::GameObject* first = markOf(0);
    for (std::size_t seat = 0; seat < teamMemberSeats.size(); ++seat) {
        engine::GameObject* mark = markOf(seat);
        // A seat beyond the end of seatShown counts as hidden, which covers a call made before the
        // seats were assigned.
        const bool shown = seat < seatShown.size() && seatShown[seat];
        if (!mark && shown && first) {
            // A copy of mark 0 at the added seat's place.
            auto* source = first->GetComponent<engine::SpriteRendererComponent>();
            // The copy carries the seat's name and hangs under the car, so markOf finds it on the
            // next call and no second one is made.
            engine::Handle<engine::GameObject> copy = engine::GameObject::Create("Seat" + std::to_string(seat), car->transform());
            copy->layer = first->layer;
            copy->transform()->SetLocalPosition(teamMemberSeats[seat] + engine::Vector3{0, 0.02f, 0});
            copy->transform()->SetLocalRotation(first->transform()->localRotation());
            copy->transform()->SetLocalScale(first->transform()->localScale());
            // A mark 0 without a sprite renderer yields a copy that has its place and scale but no
            // picture.
            if (source) {
                auto* renderer = copy->AddComponent<engine::SpriteRendererComponent>();
                renderer->renderer->sprite = source->renderer->sprite;
                renderer->renderer->color = source->renderer->color;
                renderer->renderer->sortingOrder = source->renderer->sortingOrder;
                renderer->renderer->layer = source->renderer->layer;
            }
            mark = copy.Get();
        }
        if (mark && mark->activeSelf() != shown) mark->SetActive(shown);
    }
}

void OnsiteCar::UpdateTransportSeats() {
    if (IsDestroyed()) engine::Log::Error("OnSiteCar has been destroyed, but you still try to access it");
    if (!squad_) {
        engine::Log::Error("null onsite car");
        return;
    }
    const int taken = squad_->TransportCount();
    // On a shortage the earlier flags stay as they were. The check also keeps the loop below
    // within the vector: with 2 seats and 1 passenger the flags become true, false.
    if (transportSeats < taken) {
        engine::Log::Error("Too few transport seats in OnsiteCar!");
        return;
    }
    transportSeatShown.assign(static_cast<std::size_t>(transportSeats), false);
    for (int i = 0; i < taken; ++i) transportSeatShown[static_cast<std::size_t>(i)] = true;
}

void OnsiteCar::UpdateWater() {
    if (!squad_) return;
    const VehicleType* type = squad_->VehicleType();
    if (!type || type->WaterCapacity <= 0) {
        // Most vehicles carry no water: there is no level to show.
        return;
    }
    // The listeners get a fraction, not an amount: 10 in a tank of 40 is sent as 0.25. Capacity is
    // above zero here, so the division is defined.
    onWaterUpdate.Invoke(squad_->WaterAmount / type->WaterCapacity);
}

// Two points on each long side, a quarter of the length from the centre. The default box of 4 by 2
// gives seat 0 (1, 0, 1), seat 1 (1, 0, -1), seat 2 (-1, 0, 1) and seat 3 (-1, 0, -1). Seats from
// 4 on get no entry.
void OnsiteCar::EvaluateExitPositions() {
    seatsExitPos.clear();
    const float w = boxSize.x, d = boxSize.z;
    const engine::Vector3 offsets[4] = {
        {0.25f * w, 0, 0.5f * d}, {0.25f * w, 0, -0.5f * d}, {-0.25f * w, 0, 0.5f * d}, {-0.25f * w, 0, -0.5f * d}};
    for (std::size_t i = 0; i < 4 && i < teamMemberSeats.size(); ++i) seatsExitPos[static_cast<int>(i)] = offsets[i];
}

// The key is the member's address, so a copy of a member is not found. The empty optional keeps
// "no seat" apart from seat 0.
std::optional<int> OnsiteCar::SeatOf(const TeamMember& member) const {
    auto it = seatsAssignment.find(&member);
    if (it == seatsAssignment.end()) return std::nullopt;
    return it->second;
}

// Only the flag changes. The assignment stays, so the member comes back to the same seat and
// TeamMemberCarPos still answers while they are on foot.
void OnsiteCar::TeamMemberLeave(const TeamMember& member) {
    if (auto seat = SeatOf(member)) {
        seatShown[static_cast<std::size_t>(*seat)] = false;
        ShowSeatMarks();
        return;
    }
    engine::Log::Error("no seat for teammember: " + FullName(member) + " in onsite car: " +
                       (gameObject() ? gameObject()->name : std::string()));
}

void OnsiteCar::TeamMemberEneter(const TeamMember& member) {
    if (auto seat = SeatOf(member)) {
        seatShown[static_cast<std::size_t>(*seat)] = true;
        ShowSeatMarks();
        return;
    }
    engine::Log::Error("no seat for teammember: " + FullName(member) + " in onsite car: " +
                       (gameObject() ? gameObject()->name : std::string()));
}

engine::Vector3 OnsiteCar::TeamMemberCarPos(const TeamMember& member) {
    // A car without a scene object is taken to stand at the origin.
    const engine::Vector3 car = gameObject() ? gameObject()->transform()->position() : engine::Vector3{};
    auto seat = SeatOf(member);
    if (!seat) {
        engine::Log::Error("no team member seat in seatAssignment");
        return car;
    }
    return car + teamMemberSeats[static_cast<std::size_t>(*seat)];
}

engine::Vector3 OnsiteCar::TeamMemberExitPos(const TeamMember& member) {
    auto seat = SeatOf(member);
    if (!seat) {
        engine::Log::Error("no team member seat in seatAssignment");
        return {};
    }
    auto it = seatsExitPos.find(*seat);
    // Seated members past the fourth seat end up here with a zero offset, and unlike a missing
    // seat this is not logged.
    return it == seatsExitPos.end() ? engine::Vector3{} : it->second;
}

// Refills the car's own tooltip component and returns it. The lists are cleared before filling, so
// repeated calls do not pile up rows.
OnsiteTooltip* OnsiteCar::DisplayInfo() {
    if (!squad_) return nullptr;
    auto* tooltip = GetComponent<OnsiteTooltip>();
    if (!tooltip) return nullptr;
    // A killed unit has left the map: its vehicle shows nothing.
    if (squad_->unit && squad_->unit->IsDead()) return nullptr;
    const UnitColors colors = UnitTagServices::Screens().Colors();
    const ManagementObject::ObjectType type = squad_->Type();
    // Checked before the first write, so a squad of another type throws and leaves the tooltip's
    // earlier content untouched.
    if (type != ManagementObject::ObjectType::POLICE && type != ManagementObject::ObjectType::MEDICAL &&
        type != ManagementObject::ObjectType::FIRE && type != ManagementObject::ObjectType::ARMY)
        throw std::out_of_range("squad type out of range for the vehicle's tooltip");
    OnsiteTooltip& t = *tooltip;
    t.color = UnitColors::GetColor(colors, type);
    t.name = squad_->Name;
    t.skills.clear();
    if (const ::VehicleType* vehicle = squad_->VehicleType()) {
        t.skills.push_back({LEManager::Get("text.descriptions.Top speed"), vehicle->MaxSpeed, 300, "{0:0}"});
        // Transport and water rows appear only for vehicles that have them; top speed is listed
        // for each known vehicle type.
        if (vehicle->TransportSeats > 0)
            t.skills.push_back({LEManager::Get("text.descriptions.Transport seats"), static_cast<float>(vehicle->TransportSeats), 6, "{0:0}"});
        if (vehicle->WaterCapacity > 0)
            t.skills.push_back({LEManager::Get("text.descriptions.Water capacity"), vehicle->WaterCapacity, 40, "{0:0}"});
    }
    t.status = OnsiteTooltip::NO_STATUS;
    t.teamMembers.clear();
    for (const auto& member : squad_->members)
        if (member) t.teamMembers.push_back(member->appearance ? member->appearance->FullName() : std::string());
    t.blockedBy.clear();
    return &t;
}

TaskExecuter* OnsiteCar::GetTaskExecuter() { return GetComponent<TaskExecuter>(); }
