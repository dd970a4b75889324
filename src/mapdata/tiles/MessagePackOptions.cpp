/*
 * Answers, by exact C++ type, whether a record may be coded. Two fixed tables give each type a
 * number, each resolver is a thin singleton over one table, and an options object asks its
 * resolvers in turn. The default options are one process-wide atomic pointer: null means the
 * standard resolver alone, and InstallDefault points it at the composite. All of these are
 * function-local statics, built on first use, so they don't depend on the order in which source
 * files are initialised.
 */
#include "mapdata/tiles/MessagePackOptions.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/log/Log.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/FixedModel.h"
#include "mapdata/tiles/OsmLine.h"
#include "mapdata/tiles/OsmNamedPolygon.h"
#include "mapdata/tiles/TrafficSummary.h"
#include "mapdata/tiles/WaterData.h"

namespace {

template <class T>
using Array = std::vector<std::shared_ptr<T>>;

const std::unordered_map<std::type_index, int>& GeneratedTable() {
    // Keys are exact types, so a derived record needs its own entry: OsmRoute is not found through
    // OsmLine.
    static const std::unordered_map<std::type_index, int> table = [] {
        // 21 is only the initial bucket count, matching the numbers 0 to 20; it does not limit the
        // table.
        std::unordered_map<std::type_index, int> t(21);
        t.emplace(typeid(std::vector<std::vector<double>>), 0);
        t.emplace(typeid(Array<OsmBuilding>), 1);
        t.emplace(typeid(Array<OsmNamedPolygon>), 2);
        t.emplace(typeid(Array<OsmPOI>), 3);
        t.emplace(typeid(Array<OsmPolygon>), 4);
        t.emplace(typeid(Array<OsmRoute>), 5);
        // Polygon holes are held by value, hence a plain vector here; Array<OsmShape> is a
        // different type and is not found.
        t.emplace(typeid(std::vector<OsmShape>), 6);
        t.emplace(typeid(std::vector<std::vector<std::int32_t>>), 7);
        t.emplace(typeid(CityData), 8);
        t.emplace(typeid(FixedModel), 9);
        t.emplace(typeid(MinigridData), 10);
        t.emplace(typeid(OsmBuilding), 11);
        t.emplace(typeid(OsmLine), 12);
        t.emplace(typeid(OsmNamedPolygon), 13);
        t.emplace(typeid(OsmPOI), 14);
        t.emplace(typeid(OsmPolygon), 15);
        t.emplace(typeid(OsmRoute), 16);
        t.emplace(typeid(OsmShape), 17);
        t.emplace(typeid(TrafficData), 18);
        t.emplace(typeid(TrafficSummary), 19);
        t.emplace(typeid(WaterData), 20);
        return t;
    }();
    return table;
}

const std::unordered_map<std::type_index, int>& StandardTable() {
    static const std::unordered_map<std::type_index, int> table = {
        {typeid(bool), 0},
        {typeid(std::int16_t), 1},
        {typeid(std::int32_t), 2},
        {typeid(std::int64_t), 3},
        {typeid(float), 4},
        {typeid(double), 5},
        {typeid(std::string), 6},
        {typeid(std::vector<float>), 7},
        {typeid(std::vector<std::int32_t>), 8},
        {typeid(std::vector<std::int64_t>), 9},
        {typeid(std::vector<std::string>), 10},
    };
    return table;
}

int Lookup(const std::unordered_map<std::type_index, int>& table, std::type_index type) {
    auto it = table.find(type);
    // 0 is a valid number in both tables, so a miss has to be negative.
    return it == table.end() ? -1 : it->second;
}

const MessagePackOptions& StandardOnly() {
    // The options keep bare pointers. The resolver is built while the options are being
    // constructed, so it is destroyed after them.
    static const MessagePackOptions options({&StandardResolver::Instance()});
    return options;
}

const MessagePackOptions& Composite() {
    static const MessagePackOptions options({&GeneratedResolver::Instance(), &StandardResolver::Instance()});
    return options;
}

std::atomic<const MessagePackOptions*>& DefaultOptions() {
    static std::atomic<const MessagePackOptions*> options{nullptr};
    return options;
}

}  // namespace

const GeneratedResolver& GeneratedResolver::Instance() {
    static const GeneratedResolver resolver;
    return resolver;
}

int GeneratedResolver::GetFormatter(std::type_index type) const { return Lookup(GeneratedTable(), type); }

const StandardResolver& StandardResolver::Instance() {
    static const StandardResolver resolver;
    return resolver;
}

int StandardResolver::GetFormatter(std::type_index type) const { return Lookup(StandardTable(), type); }

const MessagePackOptions& MessagePackOptions::Default() {
    // Pairs with the release store in InstallDefault: a thread that sees the pointer also sees the
    // finished composite.
    const MessagePackOptions* options = DefaultOptions().load(std::memory_order_acquire);
    return options ? *options : StandardOnly();
}

void MessagePackOptions::InstallDefault() {
    // After ResetDefaultForTests this check passes again, and the same composite is stored once
    // more.
    if (DefaultInstalled()) return;
    DefaultOptions().store(&Composite(), std::memory_order_release);
    engine::Log::Info("MessagePack resolvers: GeneratedResolver, StandardResolver");
}

bool MessagePackOptions::DefaultInstalled() { return DefaultOptions().load(std::memory_order_acquire) != nullptr; }

// Only the pointer is cleared; the composite lives on, so references obtained earlier from Default
// stay valid.
void MessagePackOptions::ResetDefaultForTests() { DefaultOptions().store(nullptr, std::memory_order_release); }

const IFormatterResolver* MessagePackOptions::Resolve(std::type_index type) const {
    // With the composite, std::string gives -1 from the generated table and 6 from the standard
    // one, so the standard resolver is returned; CityData stops at the first with 8.
    for (const IFormatterResolver* resolver : resolvers)
        if (resolver->GetFormatter(type) >= 0) return resolver;
    return nullptr;
}
