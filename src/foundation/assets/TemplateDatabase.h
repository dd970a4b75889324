#pragma once
// The registry of object templates by name (our prefabs). A template is a
// builder that fills a new object named like the template; templates come in
// TemplateSets registered when the database becomes the registered instance.
// Names register as exact text; lookups ignore letter case and find the entry
// registered first. Every Spawn builds a new active copy; Despawn destroys it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/updates/SceneSingleton.h"

// Fills a new object (already named like the template) with its components
// and children.
using TemplateBuilder = std::function<void(engine::GameObject& root)>;

struct TemplateSetItem {
    TemplateSetItem() = default;
    // An entry made from a template alone: not pooled, no counts.
    TemplateSetItem(std::string templateName, TemplateBuilder builder)
        : templateName(std::move(templateName)), builder(std::move(builder)) {}

    // The template: its name (the entry's id) and its builder. An entry
    // without a builder has no template.
    std::string templateName;
    TemplateBuilder builder;
    bool isPooled = false;
    int initialPool = 0;
    int maxPool = 0;
    bool canExpand = false;

    bool HasTemplate() const { return static_cast<bool>(builder); }
    // "EMPTY" without a template; the pool settings follow a pooled entry's name.
    std::string Name() const;
};

struct TemplateSet {
    std::vector<std::shared_ptr<TemplateSetItem>> Templates;
};

class TemplateDatabase : public SceneSingleton<TemplateDatabase> {
public:
    TemplateDatabase() = default;
    explicit TemplateDatabase(std::vector<std::shared_ptr<TemplateSet>> sources)
        : TemplatesSources(std::move(sources)) {}

    // Sets to register, in order; a null slot is a missing set.
    std::vector<std::shared_ptr<TemplateSet>> TemplatesSources;
    // Enabled billboards; they add and remove themselves, the dispatcher turns them.
    std::vector<engine::Handle<engine::Component>> listBilboard;

    // A new active copy, without parent, named exactly like the template.
    engine::Handle<engine::GameObject> Spawn(std::string_view id);
    // The template object (built once, inactive, under the database's object).
    engine::GameObject* GetTemplate(std::string_view id);
    template <class T>
    T* GetTemplate(std::string_view id);
    // Destroys a copy; works without a registered database too.
    static void Despawn(engine::GameObject* object);

    const TemplateSetItem* GetItem(std::string_view id) const;
    // Exact-text test (case counts).
    bool Exists(std::string_view name) const { return byName_.count(std::string(name)) > 0; }
    void AddToDatabase(std::string templateName, TemplateBuilder builder);
    void StartLoading() { Initialize(); }
    bool IsInitialized() const { return isInitalized; }

    // Builds a copy of an entry's template named like it, under `parent` (or at
    // the scene root), active or not. Its components wake once it is active.
    static engine::Handle<engine::GameObject> BuildCopy(const TemplateSetItem& item, engine::Transform* parent,
                                                       bool active);

    void Awake() override;

protected:
    void InitializeSingleton() override;

private:
    void Initialize();
    void AddToDictionary(const std::shared_ptr<TemplateSetItem>& entry);
    static void ReportMissingComponent(const std::string& templateName, std::string_view id, const std::type_info& type);

    std::vector<std::shared_ptr<TemplateSetItem>> entries_;  // registration order
    std::unordered_map<std::string, std::size_t> byName_;
    std::unordered_map<const TemplateSetItem*, engine::Handle<engine::GameObject>> templateObjects_;
    bool isInitalized = false;
};

template <class T>
T* TemplateDatabase::GetTemplate(std::string_view id) {
    const TemplateSetItem* item = GetItem(id);
    if (!item) return nullptr;
    engine::GameObject* object = GetTemplate(id);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) ReportMissingComponent(item->templateName, id, typeid(T));
    return component;
}
