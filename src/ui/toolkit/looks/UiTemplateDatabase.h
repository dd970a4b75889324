#pragma once
// The registry of interface templates: builders registered by name that make
// widget trees (rows, dialogs, panels). Names register as exact text; lookups
// ignore letter case and find the entry registered first (a later entry under
// a name that differs only in case, or repeats one, is never found). Spawn
// builds a new active tree named like its template; Despawn destroys it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widget.h"

using WidgetTemplateBuilder = std::function<std::shared_ptr<engine::Widget>()>;

class UiTemplateDatabase {
public:
    // The game's registry (the toolkit's wiring and the screens fill it).
    static UiTemplateDatabase& Main();

    void Add(std::string name, WidgetTemplateBuilder builder);
    // Exact-text test (case counts).
    bool Exists(std::string_view name) const;
    // A new tree from the first template whose name matches ignoring case,
    // or null (and an error) when there is none or its builder made nothing.
    std::shared_ptr<engine::Widget> Spawn(std::string_view name) const;
    // Detaches and destroys a spawned tree; null is ignored.
    static void Despawn(engine::Widget* tree);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::string name;
        WidgetTemplateBuilder builder;
    };
    const Entry* Find(std::string_view name) const;
    std::vector<Entry> entries_;
};
