#pragma once
// The player's orders of a duty, kept as the gate carries them out, so that a
// duty played once can be played again without the player: each order names
// its units by squad name and its scene by the scene's id (with "#N" when N
// scenes of that id spawned before it still stand), and a replay gives it
// through the same gate at the same time of the duty.
//
// The file is text: a first line "#orders 2", then one order a line, fields
// split by tabs (squad names hold spaces): time since the duty started, kind,
// when, flags, x y z, scene, dispatcher, report key, a chase's target, then
// the squad names. A file without that first line is of the first form, which
// had no target field; it reads as before.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct Order;
class ISquadUnit;

struct RecordedOrder {
    float time = 0;
    int32_t kind = 0;
    int32_t when = 0;
    uint32_t flags = 0;
    engine::Vector3 position{};
    std::string scene;
    std::string dispatcher;
    std::string aarKey;
    std::string target;
    std::vector<std::string> units;
};

namespace OrderRecording {

// Keeps an order the gate carried out for these units (the player's: the
// hired dispatchers and the story give theirs again in a replayed duty by
// themselves).
void Record(const Order& order, const std::vector<std::string>& unitNames, float time);
const std::vector<RecordedOrder>& Recorded();
// Forgets what was recorded and stops a replay (a new game's duty).
void Reset();

std::string Format(const std::vector<RecordedOrder>& orders);
// The orders of a file's text; none (with the reason in error) when a line
// does not read.
std::optional<std::vector<RecordedOrder>> Parse(const std::string& text, std::string* error);

// How a record names a unit: by its squad's name, or (a unit of no named
// squad, such as a test scene's runaway) by its object's name.
std::string NameOf(const ISquadUnit& unit);

// The record as an order again, its units and scene found on the map by name
// and id; none (with the reason in error) when one of them is gone.
std::optional<Order> Resolve(const RecordedOrder& recorded, std::string* error);

// Gives, through the gate, every replayed order whose time has come, in their
// order; those that no longer resolve are refused and logged. How many are
// still to come.
std::size_t ReplayDue(float time);
void StartReplay(std::vector<RecordedOrder> orders);
std::size_t ReplayLeft();

// The file of a name in the per-user "Orders" folder; throws with the reason
// when the name is not a plain name or there is no per-user folder.
std::string FileOf(const std::string& name);
// Write and read that file; both throw with the reason when they cannot.
void Save(const std::string& name);
std::vector<RecordedOrder> Load(const std::string& name);

}  // namespace OrderRecording
