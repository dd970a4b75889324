/*
 * Ticks registered objects once per frame, category by category, then turns the billboards and
 * runs the optional hooks. Adding and removing only fill static queues; FrameStep moves these into
 * the per-category tables before the ticks, so the tables hold still while callbacks register or
 * unregister. Queues and tables store slot-and-generation references, which are turned back into
 * pointers just before use, so an object that died in between resolves to null. Nothing here
 * locks, so registration, destruction and the frame step belong on one thread.
 */
#include "foundation/updates/UpdateSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/log/Log.h"
#include "foundation/LogException.h"
#include "foundation/assets/TemplateDatabase.h"
#include "foundation/text/TypeName.h"

namespace {

// Slots give every registered updatable a weak identity. The table is leaked
// on purpose: updatables with static storage may die after it otherwise would.
struct SlotTable {
    struct Entry {
        IUpdatable* object = nullptr;
        // Number of slot-holding objects that have died in this slot; a reference made for an
        // earlier occupant no longer matches.
        std::uint32_t generation = 0;
    };
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    // Grows whenever a registered object dies; lets the apply step skip its
    // sweep for dead entries in the usual frame where nothing died.
    std::uint64_t retired = 0;
};

SlotTable& Slots() {
    static SlotTable* table = new SlotTable();
    return *table;
}

bool ValidCategory(int category) { return category >= 0 && category < kUpdateCategoryCount; }

}  // namespace

const char* UpdateCategoryName(UpdateCategory category) {
    switch (category) {
        case UpdateCategory::TUTORIAL: return "TUTORIAL";
        case UpdateCategory::NOTIFICATION: return "NOTIFICATION";
        case UpdateCategory::MAP_UNITS: return "MAP_UNITS";
        case UpdateCategory::ONSITE_SCENE: return "ONSITE_SCENE";
        case UpdateCategory::ONSITE_UNITS: return "ONSITE_UNITS";
        case UpdateCategory::LARGE_AREA_SIMULATION: return "LARGE_AREA_SIMULATION";
        case UpdateCategory::NEVER: return "NEVER";
    }
    return "?";
}

std::string IUpdatable::ToString() const {
    return TypeName(typeid(*this));
}

// An object that never took a slot has nothing to retire. Otherwise the generation goes up before
// the slot is offered for reuse: a reference {3, 0} stops resolving when its object dies, and the
// next occupant of slot 3 gets {3, 1}.
IUpdatable::~IUpdatable() {
    if (slot_ == kNoSlot) return;
    SlotTable& table = Slots();
    SlotTable::Entry& entry = table.entries[slot_];
    entry.object = nullptr;
    ++entry.generation;
    ++table.retired;
    table.freeSlots.push_back(slot_);
}

// An object takes a slot on the first request and keeps it until destruction, even while
// unregistered, so repeated calls give equal references and the lists can be searched by value.
// Freed slots are used before the table grows.
UpdatableRef UpdatableRef::Of(IUpdatable* unit) {
    if (!unit) return {};
    SlotTable& table = Slots();
    if (unit->slot_ == IUpdatable::kNoSlot) {
        if (!table.freeSlots.empty()) {
            unit->slot_ = table.freeSlots.back();
            table.freeSlots.pop_back();
        } else {
            unit->slot_ = static_cast<std::uint32_t>(table.entries.size());
            table.entries.emplace_back();
        }
        table.entries[unit->slot_].object = unit;
    }
    return {unit->slot_, table.entries[unit->slot_].generation};
}

IUpdatable* UpdatableRef::Resolve() const {
    if (IsNull()) return nullptr;
    const SlotTable::Entry& entry = Slots().entries[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

UpdateSystemHooks UpdateSystem::hooks;
bool UpdateSystem::checkLevelDataIsOk = false;
// Static, so objects can queue before a dispatcher exists and wait for the next FrameStep.
UpdateSystem::List UpdateSystem::addObjects;
std::array<UpdateSystem::List, kUpdateCategoryCount> UpdateSystem::removeObjects;

void UpdateSystem::AddUpdateable(IUpdatable* unit) {
    // A null is queued and refused, with a warning, when the queue is applied.
    addObjects.push_back(UpdatableRef::Of(unit));
}

void UpdateSystem::RemoveUpdateable(IUpdatable* unit) {
    if (!unit) return;
    UpdatableRef ref = UpdatableRef::Of(unit);
    // The category picks the one table ApplyRemovals will search. An answer different from the one
    // given when the registration was applied would leave the entry in its old table.
    int category = static_cast<int>(unit->GetUpdateCategory());
    if (ValidCategory(category)) removeObjects[category].push_back(ref);
    // Registered and unregistered in the same frame: never ticked.
    auto queued = std::find(addObjects.begin(), addObjects.end(), ref);
    if (queued != addObjects.end()) addObjects.erase(queued);
}

void UpdateSystem::CleanStatic() {
    engine::Log::Info("CleanStatic");
    addObjects.clear();
    for (List& list : removeObjects) list.clear();
}

// Has to run before the first FrameStep: while tablesBuilt is false, ApplyRegistrations refuses
// each live queued object with an error and then empties the queue, so those registrations are
// lost.
void UpdateSystem::StartStep() {
    for (List& list : updateObjects) list.clear();
    tablesBuilt = true;
}

void UpdateSystem::OnDestroy() {
    // A duplicate that destroyed itself must not drop the queue of the
    // registered dispatcher.
    const bool registered = IsRegisteredInstance();
    // This resets the registration handle, so asking IsRegisteredInstance after it would answer
    // false even for the registered dispatcher.
    SceneSingleton<UpdateSystem>::OnDestroy();
    if (registered) DestroyStep();
}

void UpdateSystem::DestroyStep() {
    addObjects.clear();
    for (List& list : removeObjects) list.clear();
}

std::vector<IUpdatable*> UpdateSystem::Registered(UpdateCategory category) const {
    std::vector<IUpdatable*> live;
    int index = static_cast<int>(category);
    if (!ValidCategory(index)) return live;
    for (const UpdatableRef& ref : updateObjects[index])
        if (IUpdatable* unit = ref.Resolve()) live.push_back(unit);
    return live;
}

void UpdateSystem::ApplyRegistrations() {
    // By index against the current count: a category getter may register more.
    for (std::size_t n = 0; n < addObjects.size(); ++n) {
        // Copied, because the category getter below may grow the queue and move its storage.
        UpdatableRef ref = addObjects[n];
        if (ref.IsNull()) {
            engine::Log::Warning("Attempting to add null to udate system");
            continue;
        }
        IUpdatable* unit = ref.Resolve();
        if (!unit) continue;  // destroyed before its registration applied
        int category = static_cast<int>(unit->GetUpdateCategory());
        if (!ValidCategory(category) || !tablesBuilt) {
            engine::Log::Error(fmt::format("No category {0} ({1}) in update system",
                                           UpdateCategoryName(static_cast<UpdateCategory>(category)),
                                           category));
            continue;
        }
        updateObjects[category].push_back(ref);
    }
    addObjects.clear();
}

// Runs after ApplyRegistrations. If A in the table [A, B] is disabled and re-enabled between two
// frames, the table first becomes [A, B, A]; erasing the first match then leaves [B, A], so A is
// still ticked once, now at the end.
void UpdateSystem::ApplyRemovals() {
    const std::uint64_t retired = Slots().retired;
    const bool sweep = retired != sweptRetired;
    sweptRetired = retired;
    for (int category = 0; category < kUpdateCategoryCount; ++category) {
        List& target = updateObjects[category];
        for (const UpdatableRef& ref : removeObjects[category]) {
            auto found = std::find(target.begin(), target.end(), ref);
            if (found != target.end()) target.erase(found);
        }
        removeObjects[category].clear();
        // Entries of objects destroyed without unregistering.
        if (sweep)
            std::erase_if(target, [](const UpdatableRef& ref) { return ref.Resolve() == nullptr; });
    }
}

void UpdateSystem::TickCategory(int category) {
    const char* name = UpdateCategoryName(static_cast<UpdateCategory>(category));
    if (!tablesBuilt) {
        engine::Log::Error(fmt::format("No category {0} ({1}) in update system", name, category));
        return;
    }
    currentList = &updateObjects[category];
    // The size can be taken once, since registering and unregistering during a tick only fill the
    // queues. An object added by a callback is first ticked next frame; one unregistered before
    // its turn but still alive is ticked in this frame anyway.
    const std::int32_t count = static_cast<std::int32_t>(currentList->size());
    for (i = 0; i < count; ++i) {
        const UpdatableRef ref = (*currentList)[i];
        IUpdatable* unit = ref.Resolve();
        if (!unit) continue;
        try {
            unit->CustomUpdate();
        } catch (...) {
            LogException(std::current_exception());
            // The tick may have destroyed the object before it threw.
            IUpdatable* still = ref.Resolve();
            engine::Log::Error(fmt::format("Exception in custom update : {0}",
                                           still ? still->ToString() : std::string("(destroyed)")));
            engine::Log::Error(std::string("Exception in custom update category=") + name);
        }
    }
    currentList = nullptr;
}

void UpdateSystem::CustomUpdateBaseMoveTask() {
    if (hooks.baseMoveTaskUpdateLines) hooks.baseMoveTaskUpdateLines();
}

// FrameStep calls this with one index at a time inside its own try, so a job that throws does not
// stop the later ones. Hooks left unset are skipped.
void UpdateSystem::RunFixedUpdate(int index) {
    switch (index) {
        case 0: TurnBillboards(); break;
        case 1: CustomUpdateBaseMoveTask(); break;
        case 2: if (hooks.updateDirtyListRows) hooks.updateDirtyListRows(); break;
        case 3: if (hooks.compressTileTexture) hooks.compressTileTexture(); break;
        case 4: if (hooks.writeTileFile) hooks.writeTileFile(); break;
        case 5: if (hooks.reduceTileRam) hooks.reduceTileRam(); break;
        case 6: if (hooks.reinforcementLabels) hooks.reinforcementLabels(); break;
        default: break;
    }
}

void UpdateSystem::TurnBillboards() {
    TemplateDatabase* database = TemplateDatabase::instance();
    std::vector<engine::Handle<engine::Component>>* billboards = database ? &database->listBilboard : nullptr;
    const std::size_t count = billboards ? billboards->size() : 0;
    if (!hooks.gameCameraRotation) return;
    std::optional<engine::Quaternion> rotation = hooks.gameCameraRotation();
    if (!rotation) return;
    // A still camera costs this one dot product.
    if (engine::Quaternion::Dot(*rotation, camRotationLast) > 0.999999f) return;
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // limit of 0.999999 is about 0.16 degrees. Only an applied rotation is remembered: a slow turn
    // of 0.1 degrees a frame is skipped once, then applied when it is 0.2 degrees from the stored
    // one.
    camRotationLast = *rotation;
    for (std::size_t n = 0; n < count && n < billboards->size(); ++n)
        if (engine::Component* billboard = (*billboards)[n].Get()) billboard->transform()->SetRotation(*rotation);
}

void UpdateSystem::FrameStep() {
    if (hooks.resetFrameTaskCounter) hooks.resetFrameTaskCounter();
    ApplyRegistrations();
    ApplyRemovals();
    // NEVER is the highest value and the loop stops short of it, so categories 0 to 5 are ticked.
    for (int category = 0; category < static_cast<int>(UpdateCategory::NEVER); ++category)
        TickCategory(category);
    for (int index = 0; index < kFixedUpdateCount; ++index) {
        try {
            RunFixedUpdate(index);
        } catch (...) {
            LogException(std::current_exception());
            engine::Log::Error(
                "Exception in custom update Bilboard or line or UpdateElementForDirtyObject i=" +
                std::to_string(index));
        }
    }
    // Comes last, so the check runs after this frame's ticks and jobs.
    if (checkLevelDataIsOk && hooks.checkLevelData) {
        // Exceptions never leave the frame.
        try {
            hooks.checkLevelData();
        } catch (...) {
            LogException(std::current_exception());
        }
    }
}
