#pragma once
// Inactive copies of the pooled templates of a database, made up front and
// parked under the database's own object, handed out last-in-first-out.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/collections/SimplePool.h"
#include "foundation/assets/TemplateDatabase.h"

class TemplatePool {
public:
    using Stack = std::vector<engine::Handle<engine::GameObject>>;

    explicit TemplatePool(TemplateDatabase* database);

    // Fills the pool with initialPool copies of every pooled entry.
    void StartLoading();
    // Makes the number of parked copies of the template exactly `amount`.
    void SetAmount(const TemplateSetItem* item, int amount);
    int GetObjectCount(std::string_view name) const;
    void AddToPool(engine::GameObject* copy);
    // The most recently parked copy, still inactive and parked, or null. With
    // canExpand false a stack that runs empty is given back and its name removed.
    engine::Handle<engine::GameObject> GetFromPool(std::string_view name, bool canExpand);

    engine::Handle<TemplateDatabase> DatabaseToInitialize;
    std::unordered_map<std::string, Stack> objects;

private:
    SimplePool<Stack> stackPool;
};
