/*
 * Registers templates by name and builds game objects from them. Initialize feeds the source sets
 * through AddToDictionary, the same gate that AddToDatabase uses, and GetItem then serves the
 * lookups. Spawn and GetTemplate both build through BuildCopy: Spawn makes a new object per call,
 * while GetTemplate keeps one inactive object per entry under the database's own object.
 */
#include "foundation/assets/TemplateDatabase.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "foundation/text/StringComparison.h"
#include "foundation/text/TypeName.h"

// A pooled "Car" with counts 2 and 5 reads "Car (Pooled : initial 2, max 5)".
std::string TemplateSetItem::Name() const {
    if (!HasTemplate()) return "EMPTY";
    if (!isPooled) return templateName;
    return templateName + fmt::format(" (Pooled : initial {0}, max {1})", initialPool, maxPool);
}

void TemplateDatabase::Awake() {
    SceneSingleton<TemplateDatabase>::Awake();
    // Keeps the template objects parked under it inactive.
    if (gameObject()) gameObject()->SetActive(false);
}

void TemplateDatabase::InitializeSingleton() {
    engine::Log::Info("TemplateDatabase InitializeSingleton");
    Initialize();
}

void TemplateDatabase::Initialize() {
    // Makes repeated calls harmless, as both InitializeSingleton and StartLoading lead here.
    if (isInitalized) return;
    for (const auto& set : TemplatesSources) {
        if (!set) {
            // A null set is reported and the remaining sets still register; a null entry inside a
            // set is skipped silently.
            engine::Log::Error("Missing source in prefab sources. Ignoring");
            continue;
        }
        for (const auto& entry : set->Templates)
            if (entry) AddToDictionary(entry);
    }
    isInitalized = true;
}

void TemplateDatabase::AddToDatabase(std::string templateName, TemplateBuilder builder) {
    AddToDictionary(std::make_shared<TemplateSetItem>(std::move(templateName), std::move(builder)));
}

// The first entry of a name wins and later ones are refused. The test is on exact text, so "Car"
// and "car" can both register, and GetItem then finds whichever came first.
void TemplateDatabase::AddToDictionary(const std::shared_ptr<TemplateSetItem>& entry) {
    if (!entry) return;
    if (!entry->HasTemplate()) {
        engine::Log::Warning("Empty template object offered to TemplateDatabase; ignored");
        return;
    }
    if (byName_.count(entry->templateName)) {
        engine::Log::Error("Trying to add second game object with name " + entry->templateName +
                           " to TemplateDatabase");
        return;
    }
    // The index must be taken before push_back, while size() is still the new entry's position.
    byName_.emplace(entry->templateName, entries_.size());
    entries_.push_back(entry);
}

// Scans in registration order because byName_ knows exact text only. The pointer stays valid as
// entries_ grows, since each entry is held by its own shared_ptr.
const TemplateSetItem* TemplateDatabase::GetItem(std::string_view id) const {
    for (const auto& entry : entries_)
        if (EqualsOrdinalIgnoreCase(entry->templateName, id)) return entry.get();
    engine::Log::Error(fmt::format("Prefab database don't contain key : {0}, default value will be returned", id));
    return nullptr;
}

engine::Handle<engine::GameObject> TemplateDatabase::BuildCopy(const TemplateSetItem& item,
                                                              engine::Transform* parent, bool active) {
    engine::Handle<engine::GameObject> copy =
        parent ? engine::GameObject::Create(item.templateName, parent) : engine::GameObject::Create(item.templateName);
    // Must precede the builder, so that components it adds do not wake on an inactive copy.
    if (!active) copy->SetActive(false);
    item.builder(*copy);
    // The builder may rename or destroy the object, so the name is set again, and only if the
    // handle still resolves.
    if (engine::GameObject* built = copy.Get()) built->name = item.templateName;
    return copy;
}

engine::Handle<engine::GameObject> TemplateDatabase::Spawn(std::string_view id) {
    const TemplateSetItem* item = GetItem(id);
    if (!item) {
        engine::Log::Error(fmt::format("PREFAB DATABASE Spawn return null prefabId={0}", id));
        return {};
    }
    engine::Handle<engine::GameObject> copy = BuildCopy(*item, nullptr, true);
    // Activates the root again in case the builder switched it off.
    if (engine::GameObject* built = copy.Get()) built->SetActive(true);
    return copy;
}

engine::GameObject* TemplateDatabase::GetTemplate(std::string_view id) {
    const TemplateSetItem* item = GetItem(id);
    if (!item) return nullptr;
    // Keyed by the entry, not by the asked text, so spellings that differ in case share one
    // object. A new key starts with an empty handle, which leads to the build.
    engine::Handle<engine::GameObject>& object = templateObjects_[item];
    if (!object) object = BuildCopy(*item, gameObject() ? gameObject()->transform() : nullptr, false);
    return object.Get();
}

// Takes both names because the asked id may differ in case from the registered one.
void TemplateDatabase::ReportMissingComponent(const std::string& templateName, std::string_view id,
                                              const std::type_info& type) {
    engine::Log::Error("Prefab " + templateName + " with defId " + std::string(id) + " doesn't contain component " +
                       TypeName(type));
}

void TemplateDatabase::Despawn(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) {
        engine::Log::Error("Can't despawn object which is null");
        return;
    }
    TemplateDatabase* database = instance();
    // A direct child of the database's object is a parked template that GetTemplate still hands
    // out, so it is refused and not destroyed. Without a registered database this test is skipped.
    if (database && database->gameObject() && object->transform()->parent() == database->gameObject()->transform()) {
        engine::Log::Error("Object already in pool: " + object->name);
        return;
    }
    engine::Object::Destroy(object);
}
