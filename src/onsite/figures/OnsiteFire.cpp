/*
 * Builds a small fire from 36 child tiles. Start first fills the strength table, then makes one
 * tile per cell and gives it that strength both as opacity and as the V of its setup component.
 */
#include "onsite/figures/OnsiteFire.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponents.h"
#include "citybuilder/loading/FireTileSetup.h"
#include "foundation/assets/TemplateDatabase.h"

float OnsiteFire::Strength(int x, int y) {
    if (x < 1 || x > 4 || y < 1 || y > 4) return 0;
    const float dx = (2.0f * static_cast<float>(x) - 5) / 12, dy = (7 - 2.0f * static_cast<float>(y)) / 12;
    return 1 - std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
}

void OnsiteFire::Start() {
    for (int y = 0; y < RESOLUTION; ++y)
        for (int x = 0; x < RESOLUTION; ++x) fire[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = Strength(x, y);
    TemplateDatabase* db = TemplateDatabase::instance();
    for (int y = 0; y < RESOLUTION; ++y)
        for (int x = 0; x < RESOLUTION; ++x) {
            // Without the database or the template a bare object takes the tile's place, so the
            // grid is still complete.
            engine::Handle<engine::GameObject> tile =
                db && db->Exists(TEMPLATE_NAME) ? db->Spawn(TEMPLATE_NAME) : engine::GameObject::Create(TEMPLATE_NAME);
            // Named "x_y" so that each tile hands its strength to its
            // neighbours' shader values (y grows southward, as the rows do).
            tile->name = fmt::format("{0}_{1}", x, y);
            tile->transform()->SetParent(transform(), false);
            // The same offsets as in Strength. Neighbours lie 2/12 apart, which equals the 1/6
            // scale below.
            tile->transform()->SetLocalPosition({(2.0f * static_cast<float>(x) - 5) / 12, 0, (7 - 2.0f * static_cast<float>(y)) / 12});
            tile->transform()->SetLocalScale({1.0f / 6, 1.0f / 6, 1.0f / 6});
            // The tile's strength is its picture's opacity.
            const float strength = fire[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (auto* r = tile->GetComponentInChildren<engine::SpriteRendererComponent>(true)) r->renderer->color.a = strength;
            tile->AddComponent<FireTileAutoSetup>()->V = strength;
        }
}
