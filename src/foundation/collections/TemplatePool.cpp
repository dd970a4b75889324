/*
 * Builds copies of pooled templates ahead of need and keeps them in stacks keyed by object name.
 * Construction walks the database's sources and brings each pooled entry to its initial amount.
 * SetAmount closes the gap either by building copies and parking them through AddToPool, or by
 * destroying what GetFromPool pops. Emptied stacks go back to stackPool, so their storage can
 * serve a later name.
 */
#include "foundation/collections/TemplatePool.h"

#include <exception>

#include "engine/log/Log.h"

TemplatePool::TemplatePool(TemplateDatabase* database) : DatabaseToInitialize(database) { StartLoading(); }

void TemplatePool::StartLoading() {
    TemplateDatabase* database = DatabaseToInitialize.Get();
    if (!database) {
        engine::Log::Error("Pool not initialized, but still usable");
        return;
    }
    for (const auto& set : database->TemplatesSources) {
        if (!set) continue;
        for (const auto& entry : set->Templates)
            if (entry && entry->isPooled) SetAmount(entry.get(), entry->initialPool);
    }
}

int TemplatePool::GetObjectCount(std::string_view name) const {
    auto found = objects.find(std::string(name));
    return found == objects.end() ? 0 : static_cast<int>(found->second.size());
}

void TemplatePool::SetAmount(const TemplateSetItem* item, int amount) {
    if (!item || !item->HasTemplate()) return;
    try {
        // The count is read once and then tracked locally: 2 parked with amount 5 builds three
        // copies, 5 parked with amount 2 destroys three.
        int count = GetObjectCount(item->templateName);
        for (; count < amount; ++count) {
            engine::Handle<engine::GameObject> copy = TemplateDatabase::BuildCopy(*item, nullptr, false);
            AddToPool(copy.Get());
        }
        for (; count > amount; --count) engine::Object::Destroy(GetFromPool(item->templateName, false).Get());
    } catch (const std::exception& e) {
        engine::Log::Error("Missing object with amount " + std::to_string(amount));
        engine::Log::Exception(e);
    }
}

void TemplatePool::AddToPool(engine::GameObject* copy) {
    if (!copy) return;
    auto found = objects.find(copy->name);
    // The key is the copy's own name, so finding it later by template name relies on the copy
    // bearing that name.
    if (found == objects.end()) found = objects.emplace(copy->name, stackPool.GetObject()).first;
    found->second.emplace_back(copy);
    if (TemplateDatabase* database = DatabaseToInitialize.Get(); database && database->gameObject())
        copy->transform()->SetParent(database->gameObject()->transform(), false);
}

engine::Handle<engine::GameObject> TemplatePool::GetFromPool(std::string_view name, bool canExpand) {
    auto found = objects.find(std::string(name));
    if (found == objects.end() || found->second.empty()) return {};
    engine::Handle<engine::GameObject> copy = found->second.back();
    found->second.pop_back();
    if (!canExpand && found->second.empty()) {
        stackPool.ReturnObject(std::move(found->second));
        objects.erase(found);
    }
    return copy;
}
