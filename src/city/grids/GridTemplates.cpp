/*
 * Gives each overlay cell kind its look and stores it on templates in the database, from which
 * LookOf reads it back.
 */
#include "city/grids/GridTemplates.h"

#include "engine/core/GameObject.h"
#include "foundation/assets/TemplateDatabase.h"

namespace GridTemplates {

CellLook PackagedLook(std::string_view prefabName) {
    if (prefabName == kMapGridBurnCell) return {true, {kFireOrange, kBurningOutDarkRed, kBurnedOutCharcoal}};
    if (prefabName == kMapGridFloodCell) return {true, {kFloodBlue}};
    // The cell and its first child show the same extinguishing mark.
    if (prefabName == kMapGridAnimatedCell) return {true, {kExtinguishingCyan, kExtinguishingCyan}};
    return {false, {engine::Color::White()}};
}

// Skips ids already present, so a repeated call changes nothing and a template added earlier keeps
// its own look; without a database nothing is registered.
void Register() {
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db) return;
    if (!db->Exists(kMapGrid)) db->AddToDatabase(kMapGrid, [](engine::GameObject&) {});
    for (const char* id : {kMapGridCell, kMapGridValueCell, kMapGridBurnCell, kMapGridAnimatedCell, kMapGridFloodCell,
                           kMapGridSearchCell})
        if (!db->Exists(id))
            db->AddToDatabase(id, [look = PackagedLook(id)](engine::GameObject& root) {
                root.AddComponent<GridCellLook>()->look = look;
            });
}

// Falls back to the packaged look when the database, the template or its GridCellLook is missing,
// so callers always get a look.
CellLook LookOf(std::string_view prefabName) {
    if (TemplateDatabase* db = TemplateDatabase::instance(); db && db->GetItem(prefabName))
        if (engine::GameObject* t = db->GetTemplate(prefabName))
            if (auto* look = t->GetComponent<GridCellLook>()) return look->look;
    return PackagedLook(prefabName);
}

}  // namespace GridTemplates
