/*
 * Keeps the builders in the order they were added and scans them from the front for each lookup.
 * Spawning runs the found builder, and a missing template, a std::exception or a null result all
 * end in a logged error and a null return.
 */
#include "ui/toolkit/looks/UiTemplateDatabase.h"

#include <exception>

#include "engine/log/Log.h"

using engine::Log;

namespace {
// Folds only A to Z, so "Row" matches "ROW" while bytes outside ASCII must be equal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

UiTemplateDatabase& UiTemplateDatabase::Main() {
    static UiTemplateDatabase main;
    return main;
}

void UiTemplateDatabase::Add(std::string name, WidgetTemplateBuilder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
}

bool UiTemplateDatabase::Exists(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return true;
    return false;
}

const UiTemplateDatabase::Entry* UiTemplateDatabase::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (EqualsIgnoreCase(e.name, name)) return &e;
    return nullptr;
}

std::shared_ptr<engine::Widget> UiTemplateDatabase::Spawn(std::string_view name) const {
    const Entry* entry = Find(name);
    if (!entry || !entry->builder) {
        Log::Error("UiTemplateDatabase no template " + std::string(name));
        return nullptr;
    }
    std::shared_ptr<engine::Widget> tree;
    try {
        tree = entry->builder();
    } catch (const std::exception& e) {
        // Leaves tree null, so the check below also reports the template by name.
        Log::Exception(e);
    }
    if (!tree) {
        Log::Error("UiTemplateDatabase template " + entry->name + " built nothing");
        return nullptr;
    }
    // Takes the registered spelling, not the caller's: "Row" spawned as "ROW" is named "Row".
    tree->name = entry->name;
    tree->SetActive(true);
    return tree;
}

void UiTemplateDatabase::Despawn(engine::Widget* tree) {
    if (tree) tree->Destroy();
}
