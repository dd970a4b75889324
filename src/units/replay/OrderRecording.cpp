/*
 * Keeps the orders of the latest duty as plain records, stores them as tab-separated text and
 * gives them again at their recorded times. Record fills the list that Save formats into a file;
 * Load parses such a file, StartReplay takes the result and ReplayDue, called as the clock
 * advances, turns each due record back into an order for Orders::Issue. Records hold names instead
 * of pointers, so Resolve finds units and scenes on the map only at the moment of replay. The
 * recording and the replay share one State but use separate lists.
 */
#include "units/replay/OrderRecording.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "foundation/serialization/FileReplacing.h"
#include "model/duty/DutyServices.h"
#include "model/duty/ISceneMarker.h"
#include "model/duty/Order.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "units/spawn/UnitLookup.h"
#include "units/unit/Unit.h"

namespace {

// The order's switches, one bit each, in this order. `selected` is not among
// them: a recorded order names the units the selection held.
constexpr bool Order::*kFlags[] = {
    &Order::takeFromDispatcher, &Order::assignDispatcherPosition, &Order::skipUnitsOnTheSite,
    &Order::sceneRefuses,       &Order::deselect,                 &Order::addToSelection,
    &Order::unlessSelected,     &Order::followCamera,             &Order::clicked,
    &Order::direct,             &Order::together,                 &Order::patrolOff,
};
// The highest kind Parse accepts. A kind added after CHASE needs this bound moved, or files
// holding it are refused.
constexpr int32_t kLastKind = static_cast<int32_t>(Order::Kind::CHASE);
// The first line of a file of the current form; a file without it is of the
// first form, whose lines have no target field.
constexpr const char* kHeader = "#orders 2";
// The same bound for the order's timing.
constexpr int32_t kLastWhen = static_cast<int32_t>(Order::When::WAITING);

// Two lists, because a replayed order passes the gate in a duty and is recorded again while the
// replay is still being read. `next` is the index of the first replay order not yet given.
struct State {
    std::vector<RecordedOrder> recorded;
    std::vector<RecordedOrder> replay;
    std::size_t next = 0;
};
State& Current() {
    static State state;
    return state;
}

// Fields are split by tabs and lines by newlines, so neither may be in one.
std::string Field(const std::string& text) {
    // Each separator becomes one space, and an empty text becomes a dash.
    std::string out = text;
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out.empty() ? "-" : out;
}
// Undoes the dash only; a tab or newline that Field replaced stays a space.
std::string Unfield(const std::string& field) { return field == "-" ? std::string() : field; }

// A line with n tabs gives n + 1 fields, empty ones included: "a", tab, tab, "b" gives three
// fields, the middle one empty.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The name becomes part of a path in FileOf. With no slash or dot allowed it stays one file name
// inside the Orders folder. The characters are taken as unsigned because std::isalnum is undefined
// for negative values.
bool PlainName(const std::string& text) {
    return !text.empty() && text.size() <= 128 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// A scene is named by its id and, when earlier scenes of that id still
// stand, its place among them in spawn order ("id#2" the third): a replayed
// duty spawns the same scenes in the same order, so the name finds the same
// scene, where the id alone would take the oldest one.
std::string SceneName(const ISceneMarker& scene) {
    std::size_t earlier = 0;
    for (ISceneMarker* marker : DutyServices::Incidents().Scenes()) {
        // Stops at the scene itself, so only those spawned before it count.
        if (marker == &scene) break;
        if (marker && marker->SceneId() == scene.SceneId()) ++earlier;
    }
    return earlier == 0 ? scene.SceneId() : fmt::format("{}#{}", scene.SceneId(), earlier);
}

// Reverses SceneName. What follows the last '#' is a place only if it is one to nine digits, which
// also keeps std::stoul from overflowing; otherwise the whole name is the id. "fire#2" gives the
// id "fire" and the place 2.
ISceneMarker* FindScene(const std::string& name) {
    std::string id = name;
    std::size_t place = 0;
    if (const std::size_t hash = name.rfind('#');
        hash != std::string::npos && hash + 1 < name.size() && name.size() - hash - 1 <= 9 &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(hash) + 1, name.end(),
                    [](unsigned char c) { return std::isdigit(c); })) {
        id = name.substr(0, hash);
        place = std::stoul(name.substr(hash + 1));
    }
    // The place counts down only on a marker whose id matches, since && stops before it otherwise.
    // For place 2 the matches see 2, 1 and 0, and the third is returned.
    for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
        if (marker && marker->SceneId() == id && place-- == 0) return marker;
    return nullptr;
}

Unit* FindUnit(const std::string& name) {
    if (Unit* unit = UnitLookup::Find(name)) return unit;
    // A unit of no duty squad stands at the top of its scene.
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (engine::Scene* scene = engine::SceneManager::GetSceneAt(i))
            for (engine::GameObject* object : scene->GetRootGameObjects())
                if (object && object->name == name)
                    if (Unit* unit = object->GetComponent<Unit>()) return unit;
    return nullptr;
}

}  // namespace

// The squad's name comes first; a unit without a squad, or with a nameless one, goes by its game
// object's name, which FindUnit can match at the top of a scene.
std::string OrderRecording::NameOf(const ISquadUnit& unit) {
    std::shared_ptr<Squad> squad = unit.GetSquad();
    if (squad && !squad->Name.empty()) return squad->Name;
    if (const auto* mapUnit = dynamic_cast<const Unit*>(&unit); mapUnit && mapUnit->gameObject())
        return mapUnit->gameObject()->name;
    return "?";
}

void OrderRecording::Record(const Order& order, const std::vector<std::string>& unitNames, float time) {
    // The dispatchers and the story give theirs again in a replayed duty.
    if (!order.dispatcher.empty() || order.story) return;
    // A clock gone back is the next duty: only the latest duty is kept.
    if (!Current().recorded.empty() && time < Current().recorded.back().time) Current().recorded.clear();
    // As an earlier time has just cleared the list, recorded times never go down, which Parse
    // demands of a saved file. After an order at 80 s, one at 3 s starts the list afresh.
    RecordedOrder r;
    r.time = time;
    r.kind = static_cast<int32_t>(order.kind);
    r.when = static_cast<int32_t>(order.when);
    // Bit i stands for entry i of kFlags: takeFromDispatcher (bit 0) and deselect (bit 4) alone
    // give 1 + 16 = 17. Saved files hold these bits, so new switches belong at the end of the
    // table.
    for (std::size_t i = 0; i < std::size(kFlags); ++i)
        if (order.*kFlags[i]) r.flags |= 1u << i;
    r.position = order.position;
    // Named now, because the place number depends on which scenes stand at this moment.
    if (ISceneMarker* scene = order.scene.Get()) r.scene = SceneName(*scene);
    // The dispatcher stays empty in the record, since orders that have one returned above.
    r.aarKey = order.aarKey;
    if (ISquadUnit* target = order.target.Get()) r.target = NameOf(*target);
    r.units = unitNames;
    Current().recorded.push_back(std::move(r));
}

// A reference to the live list: the next Record or Reset changes it, so copy it to keep it.
const std::vector<RecordedOrder>& OrderRecording::Recorded() { return Current().recorded; }

// Drops the recording and also any replay under way.
void OrderRecording::Reset() { Current() = State(); }

// Each line has eleven fixed fields and then one per unit, so an order to three units has
// fourteen. Parse reads them by position, so a changed layout needs a new header.
std::string OrderRecording::Format(const std::vector<RecordedOrder>& orders) {
    std::string text = std::string(kHeader) + "\n";
    for (const RecordedOrder& r : orders) {
        // Nine significant digits give a float back exactly.
        text += fmt::format("{:.9g}\t{}\t{}\t{}\t{:.9g}\t{:.9g}\t{:.9g}\t{}\t{}\t{}\t{}", r.time, r.kind, r.when,
                            r.flags, r.position.x, r.position.y, r.position.z, Field(r.scene), Field(r.dispatcher),
                            Field(r.aarKey), Field(r.target));
        // Appended, not joined: GCC 12 at -O3 warns (-Wrestrict) of a
        // literal added to a temporary string.
        for (const std::string& unit : r.units) text.append("\t").append(Field(unit));
        text += "\n";
    }
    return text;
}

// All or nothing: the first bad line ends the parse without a result. `error` may be null. An
// empty text, or the header alone, gives an empty list.
std::optional<std::vector<RecordedOrder>> OrderRecording::Parse(const std::string& text, std::string* error) {
    std::vector<RecordedOrder> orders;
    std::istringstream lines(text);
    std::string line;
    // The fields before the squad names: the first form had no target.
    std::size_t fixed = 10;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Removed before the header is compared, so a file with Windows line ends is still
        // recognised.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && line == kHeader) {
            fixed = 11;
            continue;
        }
        if (line.empty()) continue;
        const std::vector<std::string> f = Split(line);
        RecordedOrder r;
        try {
            // Must come before any f[i] is read, as the indexes below reach up to fixed - 1.
            if (f.size() < fixed) throw std::invalid_argument("too few fields");
            std::size_t used = 0;
            // std::stof and std::stol stop quietly at the first character they cannot use. "12x"
            // reads 12 with `used` at 2 against a size of 3, and is refused.
            auto number_of = [&used](const std::string& s, auto read) {
                auto value = read(s, &used);
                if (used != s.size()) throw std::invalid_argument(s);
                return value;
            };
            auto toFloat = [](const std::string& s, std::size_t* n) { return std::stof(s, n); };
            auto toInt = [](const std::string& s, std::size_t* n) { return std::stol(s, n); };
            r.time = number_of(f[0], toFloat);
            const long kind = number_of(f[1], toInt);
            const long when = number_of(f[2], toInt);
            const long flags = number_of(f[3], toInt);
            // Checked while still long, before the narrowing casts. The twelve switches allow
            // flags from 0 to 4095. Writing the time test as a negation also refuses NaN, which
            // std::stof can return.
            if (kind < 0 || kind > kLastKind || when < 0 || when > kLastWhen || flags < 0 ||
                flags >= (1L << std::size(kFlags)) || !(r.time >= 0))
                throw std::invalid_argument("out of range");
            r.kind = static_cast<int32_t>(kind);
            r.when = static_cast<int32_t>(when);
            r.flags = static_cast<uint32_t>(flags);
            r.position = {number_of(f[4], toFloat), number_of(f[5], toFloat), number_of(f[6], toFloat)};
        } catch (const std::exception&) {
            if (error) *error = fmt::format("line {} is not an order: {}", number, line);
            return std::nullopt;
        }
        r.scene = Unfield(f[7]);
        r.dispatcher = Unfield(f[8]);
        r.aarKey = Unfield(f[9]);
        if (fixed > 10) r.target = Unfield(f[10]);
        // Starts at `fixed`, because field 10 is the target in the current form but the first
        // squad name in the older one.
        for (std::size_t i = fixed; i < f.size(); ++i) r.units.push_back(Unfield(f[i]));
        // ReplayDue stops at the first order not yet due, so an earlier time further down would be
        // given late. Equal times are accepted.
        if (!orders.empty() && r.time < orders.back().time) {
            if (error) *error = fmt::format("line {} comes before the order above it", number);
            return std::nullopt;
        }
        orders.push_back(std::move(r));
    }
    return orders;
}

// One missing unit, target or scene refuses the whole order, so it is never given to only some of
// its units.
std::optional<Order> OrderRecording::Resolve(const RecordedOrder& recorded, std::string* error) {
    Order order;
    order.kind = static_cast<Order::Kind>(recorded.kind);
    order.when = static_cast<Order::When>(recorded.when);
    // Reverses the packing in Record: 17 sets switches 0 and 4 and clears the others, whatever
    // their defaults.
    for (std::size_t i = 0; i < std::size(kFlags); ++i) order.*kFlags[i] = (recorded.flags >> i) & 1u;
    order.position = recorded.position;
    order.dispatcher = recorded.dispatcher;
    order.aarKey = recorded.aarKey;
    for (const std::string& name : recorded.units) {
        Unit* unit = FindUnit(name);
        if (!unit) {
            if (error) *error = "no unit '" + name + "' on the map";
            return std::nullopt;
        }
        order.units.emplace_back(static_cast<ISquadUnit*>(unit));
    }
    if (!recorded.target.empty()) {
        Unit* target = FindUnit(recorded.target);
        if (!target) {
            if (error) *error = "no unit '" + recorded.target + "' on the map to chase";
            return std::nullopt;
        }
        order.target = MapObjectRef<ISquadUnit>(static_cast<ISquadUnit*>(target));
    }
    if (!recorded.scene.empty()) {
        ISceneMarker* scene = FindScene(recorded.scene);
        if (!scene) {
            if (error) *error = "no scene '" + recorded.scene + "' on the map";
            return std::nullopt;
        }
        order.scene = MapObjectRef<ISceneMarker>(scene);
    }
    return order;
}

// Replaces a replay under way and starts from its first order. The orders must be sorted by time,
// as Parse ensures; the recording is left alone.
void OrderRecording::StartReplay(std::vector<RecordedOrder> orders) {
    State& state = Current();
    state.replay = std::move(orders);
    state.next = 0;
}

// `next` never passes the size, so the unsigned subtraction cannot wrap.
std::size_t OrderRecording::ReplayLeft() {
    const State& state = Current();
    return state.replay.size() - state.next;
}

// Gives every order due by `time`, so a long step between calls loses none. With orders at 2, 5
// and 5 s, a call with 5 gives all three and returns 0.
std::size_t OrderRecording::ReplayDue(float time) {
    State& state = Current();
    while (state.next < state.replay.size() && state.replay[state.next].time <= time) {
        // Copied: the order given may start another replay.
        const RecordedOrder recorded = state.replay[state.next++];
        // `next` has already moved on, so an order that fails to resolve or is refused by the gate
        // is not tried again.
        std::string error;
        if (std::optional<Order> order = Resolve(recorded, &error))
            Orders::Issue(*order);
        else
            engine::Log::Warning(fmt::format("Replayed order at {:.2f} s refused: {}", recorded.time, error));
    }
    return ReplayLeft();
}

// Only builds the path and creates nothing: "night-1" gives Orders/night-1.txt in the user's
// folder. Save and Load let its exceptions through.
std::string OrderRecording::FileOf(const std::string& name) {
    if (!PlainName(name))
        throw std::runtime_error("'" + name + "' is not a name for orders (letters, digits, '_' and '-')");
    const std::string& user = engine::Paths::UserDir();
    if (user.empty()) throw std::runtime_error("no per-user folder: orders cannot be kept");
    return user + "/Orders/" + name + ".txt";
}

void OrderRecording::Save(const std::string& name) {
    const std::string path = FileOf(name);
    std::error_code ec;
    // With an error code given, a folder that already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) throw std::runtime_error("cannot make the folder of " + path + ": " + ec.message());
    std::string error;
    if (!WriteFileReplacing(path, Format(Recorded()), 0644, &error))
        throw std::runtime_error("cannot write the orders to " + path + ": " + error);
    engine::Log::Info(fmt::format("Orders saved: {} orders in {}", Recorded().size(), path));
}

// Only reads and returns the orders; StartReplay has to be called to begin them. The read is
// binary, so Parse deals with any carriage returns.
std::vector<RecordedOrder> OrderRecording::Load(const std::string& name) {
    const std::string path = FileOf(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the orders of " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read the orders of " + path);
    std::string error;
    std::optional<std::vector<RecordedOrder>> orders = Parse(text.str(), &error);
    if (!orders) throw std::runtime_error("the orders of " + path + " do not read: " + error);
    return *orders;
}
