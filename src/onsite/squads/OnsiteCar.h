#pragma once
// A squad's vehicle on the stage: its box, which member sits in which seat
// (seats grow by copies of seat 0), where each member steps out, the
// transport seats shown and the water level reported.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/updates/Updatable.h"
#include "units/tasks/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "onsite/figures/IOnsiteViewObject.h"

class Squad;
class TeamMember;

// Ticks with the on-site people: its runner (the drive in and out) takes that
// category from it.
class OnsiteCar : public Updatable, public IOnsiteViewObject, public IHasTaskExecuter {
public:
    // Full extents of the vehicle's picture (x: length, z: width).
    engine::Vector3 boxSize{4.0f, 1.0f, 2.0f};
    // Seat pictures as local points, in seat order; whether each is shown.
    std::vector<engine::Vector3> teamMemberSeats{{1, 0, 0.5f}, {1, 0, -0.5f}, {-1, 0, 0.5f}, {-1, 0, -0.5f}};
    std::vector<bool> seatShown;
    // Transport seats, in order, and whether each is shown.
    int transportSeats = 0;
    std::vector<bool> transportSeatShown;
    std::map<const TeamMember*, int> seatsAssignment;
    std::map<int, engine::Vector3> seatsExitPos;
    engine::Event<float> onWaterUpdate;

    void SetSquad(std::shared_ptr<Squad> squad);
    void SetTeamMembersSeats();
    void UpdateTransportSeats();
    // Water / capacity; a vehicle without capacity reports no level (logged).
    void UpdateWater();
    void EvaluateExitPositions();
    void TeamMemberLeave(const TeamMember& member);
    void TeamMemberEneter(const TeamMember& member);
    // The seat's world point; a member without a seat gets the car's (logged).
    engine::Vector3 TeamMemberCarPos(const TeamMember& member);
    // The step-out offset from the seat; zero without one (logged).
    engine::Vector3 TeamMemberExitPos(const TeamMember& member);
    std::optional<int> SeatOf(const TeamMember& member) const;
    // The seat marks on the vehicle ("Seat0", "Seat1", ...) shown exactly for
    // the seats shown; a seat past the template's marks gets a copy of mark 0.
    void ShowSeatMarks();

    const std::shared_ptr<Squad>& squad() const { return squad_; }
    void CustomUpdate() override {}
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::ONSITE_UNITS; }
    TaskExecuter* GetTaskExecuter() override;
    // The vehicle's tooltip (in the squad's service colour); none without a
    // squad or while its map unit is inactive.
    OnsiteTooltip* DisplayInfo() override;
    void OnDestroy() override { UnsubscribeFromEvents(); }
    void UnsubscribeFromEvents();

private:
    std::shared_ptr<Squad> squad_;
    std::vector<engine::Subscription> subscriptions_;
};
