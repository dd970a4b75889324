/*
 * Draws a grid of map cells as overlay meshes, one mesh per layer, instead of one object per cell.
 * Init must run first: it makes the root and sizes the arrays. Each spawned cell then gets a slot,
 * its place in spawn order, and that slot indexes its layer values, its dirty bits and its
 * vertices in every mesh. Colour setters mark slots dirty, while value setters write targets that
 * Tick glides towards. Tick then lets RebuildMeshes append new cells and recolour the dirty ones,
 * but only while the grid is shown.
 */
#include "city/grids/MapGridGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "foundation/maths/Lanes.h"
#include "foundation/assets/ShaderUtils.h"
#include "foundation/assets/TemplateDatabase.h"
#include "foundation/updates/UpdateSystem.h"
#include "foundation/maths/GridCell.h"

namespace {

// The overlays lie just over the map pictures and shapes.
constexpr float kHeight = 0.02f;
// Each layer lies a little over the one before, so layer 2 sits at 0.02 + 2 * 0.002 = 0.024.
constexpr float kLayerStep = 0.002f;
constexpr int kOverlayQueue = engine::Material::kTransparentQueue + 20;

// The value scales only the alpha and leaves red, green and blue alone. Adding 0.5 before the cut
// rounds to the nearest byte: an alpha of 0.5 at value 1 gives 127.5 + 0.5 = 128.
engine::Color32 Ramp(engine::Color color, float value) {
    const float strength = std::clamp(value, 0.0f, 1.0f) * color.a;
    auto byte = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(strength)};
}

// Each layer needs a material of its own, because the render queue rises with the layer to fix the
// drawing order.
std::shared_ptr<engine::Material> OverlayMaterial(int layer) {
    auto m = std::make_shared<engine::Material>("Materials/Map/GridOverlay");
    m->SetColor(engine::Color::White());
    m->renderQueue = kOverlayQueue + layer;
    return m;
}

}  // namespace

// ---- Builder ----------------------------------------------------------------

MapGridGenerator::Builder::Builder()
    : cellsPerTile(std::max(1, DevSection<CityGeometryConfig>().cellsPerTile)) {}

// Kept at 1 or more, since GetPositionInGridSpace divides by it.
MapGridGenerator::Builder& MapGridGenerator::Builder::SetCellsPerTile(int value) {
    cellsPerTile = std::max(1, value);
    return *this;
}
MapGridGenerator::Builder& MapGridGenerator::Builder::SetPrefabName(std::string value) {
    prefabName = std::move(value);
    return *this;
}
MapGridGenerator::Builder& MapGridGenerator::Builder::SetGridSpacing(float value) {
    gridSpacing = value;
    return *this;
}
std::unique_ptr<MapGridGenerator> MapGridGenerator::Builder::Build() const {
    return std::make_unique<MapGridGenerator>(*this);
}

// Built on the first call, so the configured cells per tile are read once here; a later change of
// the setting does not reach this builder.
const MapGridGenerator::Builder& MapGridGenerator::DEFAULT() {
    static const Builder builder;
    return builder;
}

// ---- MapGridGenerator ---------------------------------------------------------

MapGridGenerator::MapGridGenerator() : MapGridGenerator(DEFAULT()) {}

// The look is resolved once from the prefab name and decides between plain sprite cells and shaded
// value cells; LayerCell's cast depends on it staying the same while cells exist.
MapGridGenerator::MapGridGenerator(const Builder& builder)
    : cellsPerTile(builder.cellsPerTile),
      gridSpacing(builder.gridSpacing),
      prefabName(builder.prefabName),
      look_(GridTemplates::LookOf(builder.prefabName)) {}

MapGridGenerator::~MapGridGenerator() {
    // Only Init registers the grid, so one that was never set up has nothing to remove.
    if (registered_) UpdateSystem::RemoveUpdateable(this);
}

void MapGridGenerator::Init(engine::Transform* parent, int spanW, int spanH, bool spawnCells, bool hideGrid,
                            const std::string& name) {
    // The quad size and the spans come first, as GenerateMapGrid places the root by them and the
    // cell count follows from them. Negative spans become 0 and give an empty grid.
    quadSize = DevSection<CityGeometryConfig>().quadSize;
    gridSpanW = std::max(0, spanW);
    gridSpanH = std::max(0, spanH);
    GenerateMapGrid(parent, name);
    const std::size_t count = static_cast<std::size_t>(Columns()) * static_cast<std::size_t>(Rows());
    gridIndex.clear();
    gridIndex.resize(count);
    layerValues_.clear();
    // A shaded look that lists no layers still gets one, matching the single mesh GenerateMapGrid
    // makes for it.
    if (look_.shaded)
        for (std::size_t layer = 0; layer < std::max<std::size_t>(1, look_.layers.size()); ++layer)
            layerValues_.push_back(std::make_unique<MpbValues>(count));
    gridIndexBool.assign(count, 0);
    spawned_.clear();
    spawnedCell_.clear();
    slotDirty_.clear();
    tiledCount_.clear();
    tiledStamp_.clear();
    // -1 marks a cell without a slot; SetTiledTargets skips such cells.
    slotOf_.assign(count, -1);
    if (hideGrid) HideGrid();
    if (spawnCells) SpawnAllCells();
    // A repeated Init must not enter the grid in the update system twice.
    if (!registered_) {
        UpdateSystem::AddUpdateable(this);
        registered_ = true;
    }
}

void MapGridGenerator::GenerateMapGrid(engine::Transform* parent, const std::string& name) {
    engine::Handle<engine::GameObject> root;
    // Without a database or the template, a bare object stands in, so the grid works either way.
    if (TemplateDatabase* db = TemplateDatabase::instance(); db && db->GetItem(GridTemplates::kMapGrid))
        root = db->Spawn(GridTemplates::kMapGrid);
    if (!root.Get()) root = engine::GameObject::Create(GridTemplates::kMapGrid);
    engine::GameObject* object = root.Get();
    object->name = name;
    if (parent) object->transform()->SetParent(parent, false);
    const float q = static_cast<float>(quadSize);
    // Cells are placed around the root's centre, so this shift puts the grid's north-west corner
    // on the parent's origin. With a quad size of 10 and 4 x 2 tiles the root goes to (20, 0,
    // -10).
    object->transform()->SetLocalPosition({q * gridSpanW / 2.0f, 0, -q * gridSpanH / 2.0f});
    // The new meshes start without vertices, which makes RebuildMeshes draw from slot 0 again.
    meshes_.clear();
    for (std::size_t layer = 0; layer < std::max<std::size_t>(1, look_.layers.size()); ++layer) {
        engine::GameObject* child = engine::GameObject::Create("layer" + std::to_string(layer), object->transform()).Get();
        child->transform()->SetLocalPosition({0, kHeight + kLayerStep * static_cast<float>(layer), 0});
        auto* renderer = child->AddComponent<engine::MeshRendererComponent>();
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = name + "-layer" + std::to_string(layer);
        renderer->renderer->mesh = mesh;
        renderer->renderer->SetMaterial(OverlayMaterial(static_cast<int>(layer)));
        meshes_.push_back(std::move(mesh));
    }
    mapGrid_ = root;
    dirty_ = true;
}

// Calling this again for a spawned cell returns the same cell, and a place off the grid gives
// null. The grid keeps ownership of the cell.
GridCell* MapGridGenerator::SpawnMapGridCell(int x, int y) {
    if (!InRange(x, y)) return nullptr;
    const int i = Index(x, y);
    if (gridIndexBool[static_cast<std::size_t>(i)]) return gridIndex[static_cast<std::size_t>(i)].get();
    std::unique_ptr<GridCell> cell;
    // The slot is read before spawned_ grows. Every array indexed by slot must gain exactly one
    // entry per spawn, or a cell would show another cell's values.
    if (look_.shaded) {
        // Every layer gets the slot of the cell's place in spawn order.
        const std::size_t slot = spawned_.size();
        for (auto& values : layerValues_) values->Add();
        // The cell itself carries layer 0 and its children carry the layers from 1 up, the order
        // LayerCell reads back.
        auto shaded = std::make_unique<MpbTransform>(*layerValues_[0], slot);
        for (std::size_t layer = 1; layer < layerValues_.size(); ++layer)
            shaded->AddChild(std::make_unique<MpbTransform>(*layerValues_[layer], slot));
        cell = std::move(shaded);
    } else {
        cell = std::make_unique<GridCell>();
        // A plain cell stays invisible until something colours it.
        cell->Sprite().color = engine::Color::Clear();
    }
    cell->Init();
    cell->Sprite().size = CellSize() - gridSpacing;
    gridIndex[static_cast<std::size_t>(i)] = std::move(cell);
    gridIndexBool[static_cast<std::size_t>(i)] = 1;
    slotOf_[static_cast<std::size_t>(i)] = static_cast<int>(spawned_.size());
    spawned_.push_back(i);
    spawnedCell_.push_back({x, y});
    // All layers start dirty, so the rebuild that appends the cell also colours it.
    slotDirty_.push_back(kAllLayers);
    // 0 is never a current stamp in SetTiledTargets, so a new cell can't pass for one already
    // handled.
    tiledStamp_.push_back(0);
    dirty_ = true;
    return gridIndex[static_cast<std::size_t>(i)].get();
}

void MapGridGenerator::SpawnAllCells() {
    // Slots run row by row while gridIndex runs column by column, so the two differ. On an empty
    // grid of 8 columns and 4 rows, cell (3, 2) gets slot 2 * 8 + 3 = 19 but index 3 * 4 + 2 = 14.
    for (int y = 0; y < Rows(); ++y)
        for (int x = 0; x < Columns(); ++x) SpawnMapGridCell(x, y);
}

GridCell* MapGridGenerator::GetOrSpawnCell(int x, int y) { return SpawnMapGridCell(x, y); }

bool MapGridGenerator::IsSpawned(int x, int y) const {
    return InRange(x, y) && gridIndexBool[static_cast<std::size_t>(Index(x, y))];
}

void MapGridGenerator::ShowGrid() {
    engine::GameObject* root = mapGrid_.Get();
    if (!root) {
        engine::Log::Info("ShowGrid mapGrid == null");
        return;
    }
    root->SetActive(true);
    // The next Tick rebuilds the meshes, which were left alone while the grid was hidden.
    dirty_ = true;
}

void MapGridGenerator::HideGrid() {
    engine::GameObject* root = mapGrid_.Get();
    if (!root) {
        engine::Log::Info("HideGrid mapGrid == null");
        return;
    }
    // Hiding stops only the mesh work; Tick goes on stepping the layer values, so they are up to
    // date when the grid is shown again.
    root->SetActive(false);
}

void MapGridGenerator::ToggleMapGrid() {
    if (Active())
        HideGrid();
    else
        ShowGrid();
}

void MapGridGenerator::EnableSprites() {
    for (int i : spawned_) gridIndex[static_cast<std::size_t>(i)]->Sprite().enabled = true;
    MarkAll();
}

// The cells and their values stay. With the root gone Active() is false, so Tick no longer
// rebuilds, and ShowGrid and HideGrid only log.
void MapGridGenerator::DestroyMapGrid() {
    if (engine::GameObject* root = mapGrid_.Get()) engine::Destroy(root);
    mapGrid_ = {};
    meshes_.clear();
}

bool MapGridGenerator::Active() const {
    engine::GameObject* root = mapGrid_.Get();
    return root && root->activeSelf();
}

void MapGridGenerator::Colorize(const std::function<engine::Color(int, int)>& coloringFunc) {
    for (int i : spawned_) {
        // Undoes the column-by-column index: with 4 rows, index 14 is x = 3, y = 2. The sprite
        // colour reaches a mesh only for plain looks, as shaded cells are coloured from their
        // layer values.
        const int x = i / Rows(), y = i % Rows();
        gridIndex[static_cast<std::size_t>(i)]->Sprite().color = coloringFunc(x, y);
    }
    MarkAll();
}

void MapGridGenerator::ColorizeGrid(int x, int y, engine::Color color) {
    // A cell that was not spawned is left out, not spawned for the colour.
    if (!IsSpawned(x, y)) return;
    gridIndex[static_cast<std::size_t>(Index(x, y))]->Sprite().color = color;
    MarkSlot(static_cast<std::size_t>(slotOf_[static_cast<std::size_t>(Index(x, y))]));
}

void MapGridGenerator::UpdateValuesText(const std::function<std::string(int, int)>& valuation) {
    // Nothing is marked dirty, because the meshes hold no labels.
    for (int i : spawned_) gridIndex[static_cast<std::size_t>(i)]->Sprite().label = valuation(i / Rows(), i % Rows());
}

void MapGridGenerator::UpdateValues(const std::function<std::optional<double>(int, int)>& valuation) {
    UpdateValuesText([&](int x, int y) {
        const std::optional<double> v = valuation(x, y);
        // A cell without a value gets an empty label; 1.5 becomes "1.50".
        return v ? fmt::format("{:.2f}", *v) : std::string();
    });
}

MpbTransform* MapGridGenerator::LayerCell(std::size_t slot, std::size_t layer) const {
    // The cast holds only for shaded looks, where SpawnMapGridCell makes MpbTransform cells;
    // callers must check look_.shaded before they come here.
    auto* cell = static_cast<MpbTransform*>(gridIndex[static_cast<std::size_t>(spawned_[slot])].get());
    if (layer == 0) return cell;
    const std::vector<MpbTransform*>& childs = cell->Childs();
    return layer - 1 < childs.size() ? childs[layer - 1] : nullptr;
}

// No slot is marked here: the callback changes the cell's transform, and StepAll marks the slot
// once its drawn values move. A layer the look does not have changes nothing.
void MapGridGenerator::SetMaterialTransform(const std::function<void(int, int, MpbTransform&)>& coloringFunc,
                                            int layer) {
    if (!look_.shaded || layer < 0) return;
    const std::size_t l = static_cast<std::size_t>(layer);
    for (std::size_t slot = 0; slot < spawned_.size(); ++slot) {
        MpbTransform* target = LayerCell(slot, l);
        if (!target) continue;
        const int i = spawned_[slot];
        coloringFunc(i / Rows(), i % Rows(), *target);
    }
}

void MapGridGenerator::SetTiledTarget(std::size_t slot, std::size_t layer, const Array2D<float>& values) {
    if (layer >= layerValues_.size()) return;
    const engine::Vector2Int c = spawnedCell_[slot];
    // The array's first index is the cell's x, so its row count bounds x and its column count
    // bounds y.
    const int w = values.Rows(), h = values.Columns();
    ShaderUtils::ValuesArray& next = layerValues_[layer]->target[slot];
    // A cell whose block lies on the values reads them without a check per position.
    if (c.x >= 1 && c.y >= 1 && c.x + 1 < w && c.y + 1 < h) {
        for (int p = 0; p < 9; ++p)
            next[static_cast<std::size_t>(p)] = values(c.x + ShaderUtils::kOffsets[p][0], c.y + ShaderUtils::kOffsets[p][1]);
        return;
    }
    for (int p = 0; p < 9; ++p) {
        const int a = c.x + ShaderUtils::kOffsets[p][0], b = c.y + ShaderUtils::kOffsets[p][1];
        // Places outside the values count as 0, so the overlay fades out towards the edge of the
        // data.
        next[static_cast<std::size_t>(p)] = a >= 0 && b >= 0 && a < w && b < h ? values(a, b) : 0.0f;
    }
}

// With a changed list, it must name every cell whose value differs from the layer's last call, as
// blocks that touch none of them keep their old targets. Null sets every spawned cell.
void MapGridGenerator::SetTiledTargets(int layer, const Array2D<float>& values,
                                       const std::vector<engine::Vector2Int>* changed) {
    if (!look_.shaded || layer < 0) return;
    const std::size_t l = static_cast<std::size_t>(layer);
    if (tiledCount_.size() <= l) tiledCount_.resize(l + 1, 0);
    // Slots below this were set by an earlier call for the same layer. With 100 set and 120
    // spawned, the changed list is applied to slots 0 to 99 and the last loop fills 100 to 119.
    std::size_t from = changed ? std::min(tiledCount_[l], spawned_.size()) : 0;
    if (changed) {
        // A changed value is in the blocks of the cells around it.
        if (++stamp_ == 0) {
            // When the counter wraps to 0, old stamps could match new ones, so all are cleared and
            // counting restarts at 1.
            std::fill(tiledStamp_.begin(), tiledStamp_.end(), 0u);
            stamp_ = 1;
        }
        for (const engine::Vector2Int& c : *changed)
            for (int p = 0; p < 9; ++p) {
                // The offset is subtracted to find the cell that reads c at position p: for a
                // change at (5, 5) and an offset of (1, 0), that is cell (4, 5).
                const int x = c.x - ShaderUtils::kOffsets[p][0], y = c.y - ShaderUtils::kOffsets[p][1];
                if (!InRange(x, y)) continue;
                const int slot = slotOf_[static_cast<std::size_t>(Index(x, y))];
                if (slot < 0 || static_cast<std::size_t>(slot) >= from) continue;
                unsigned& seen = tiledStamp_[static_cast<std::size_t>(slot)];
                // Neighbouring changes share cells; the stamp has each cell set once per call.
                if (seen == stamp_) continue;
                seen = stamp_;
                SetTiledTarget(static_cast<std::size_t>(slot), l, values);
            }
    }
    // Cells spawned since the last call (all of them without changed) are set in full.
    for (std::size_t slot = from; slot < spawned_.size(); ++slot) SetTiledTarget(slot, l, values);
    tiledCount_[l] = spawned_.size();
}

engine::Vector2 MapGridGenerator::GetPositionInGridSpace(int x, int y) const {
    const float q = static_cast<float>(quadSize), c = static_cast<float>(cellsPerTile);
    // The cell's centre relative to the root, with y running south and so lowering z. With a quad
    // size of 10, 2 cells per tile and 4 x 4 tiles, cell (0, 0) lies at (2.5 - 20, 20 - 2.5) =
    // (-17.5, 17.5).
    return {(x + 0.5f) * q / c - q * gridSpanW / 2.0f, q * gridSpanH / 2.0f - (y + 0.5f) * q / c};
}

engine::GameObject* MapGridGenerator::GetMapGrid() const { return mapGrid_.Get(); }

void MapGridGenerator::Tick(float frameTime) {
    // A layer at a time over its flat values (the grid's cells are all plain
    // MpbTransform cells, so their step is the values' own). Only the layers
    // whose values glided are coloured again; a cell at rest is not stepped,
    // as its step would change nothing.
    for (std::size_t layer = 0; layer < layerValues_.size(); ++layer) {
        MpbValues& values = *layerValues_[layer];
        const std::size_t count = values.Size();
        if (slotDirty_.size() < count) slotDirty_.resize(count, kAllLayers);
        if (values.StepAll(frameTime, slotDirty_, LayerBit(layer))) dirty_ = true;
    }
    // While the grid is hidden, dirty_ and the slot bits stay set, so the changes gather and are
    // drawn at the first Tick after it is shown.
    if (dirty_ && Active()) RebuildMeshes();
}

void MapGridGenerator::CustomUpdate() { Tick(engine::Time::deltaTime()); }

void MapGridGenerator::MarkSlot(std::size_t slot, unsigned char layers) {
    if (slot >= slotDirty_.size()) slotDirty_.resize(spawned_.size(), kAllLayers);
    // Bits are added to those already waiting; only RebuildMeshes clears them.
    slotDirty_[slot] |= layers;
    dirty_ = true;
}

void MapGridGenerator::MarkAll() {
    slotDirty_.assign(spawned_.size(), kAllLayers);
    dirty_ = true;
}

void MapGridGenerator::AppendCellGeometry(engine::Mesh& mesh, std::vector<int>& indices, int x, int y) const {
    const engine::Vector2 centre = GetPositionInGridSpace(x, y);
    const float half = (CellSize() - gridSpacing) / 2;
    const int base = static_cast<int>(mesh.vertices.size());
    if (!look_.shaded) {
        // The corners come north-west, north-east, south-west, south-east, and the two triangles
        // share the diagonal from north-east to south-west.
        for (float dz : {half, -half})
            for (float dx : {-half, half}) mesh.vertices.push_back({centre.x + dx, 0, centre.y + dz});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
        return;
    }
    // Local z is the root's north: rows run south.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            mesh.vertices.push_back({centre.x + half * static_cast<float>(col - 1), 0,
                                     centre.y - half * static_cast<float>(row - 1)});
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            // Each of the four quarters makes two triangles, so a shaded cell has 9 vertices and
            // 24 indices, the numbers RebuildMeshes counts on.
            const int a = base + row * 3 + col, b = a + 1, c = a + 3, d = c + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
}

void MapGridGenerator::ColourPlainCell(engine::Mesh& mesh, std::size_t slot, const GridCell& cell) const {
    const engine::Color c = cell.Sprite().color;
    const engine::Color32 c32 = c.a > 0 ? Ramp(c, 1) : engine::Color32{0, 0, 0, 0};
    std::fill(mesh.colors.begin() + static_cast<std::ptrdiff_t>(slot * 4),
              mesh.colors.begin() + static_cast<std::ptrdiff_t>(slot * 4 + 4), c32);
}

// The blends below fix the order of v: the cell itself, west, north, south, east, then north-west,
// south-west, north-east and south-east. Cells on both sides of an edge average the same pair, so
// their colours meet there. With 1 in the cell and 0 to the west, the west middle is 0.5, which at
// full alpha gives byte 128.
void MapGridGenerator::ColourShadedCell(engine::Mesh& mesh, std::size_t slot, const ShaderUtils::ValuesArray& v,
                                        engine::Color32 rgb, float alpha) const {
    engine::Color32* out = mesh.colors.data() + slot * 9;
    // No branch per value: the nine alphas are worked out in one pass, and a
    // cell without a value above 0 is cleared as a whole.
    bool shown = false;
    for (float f : v) shown |= !(f <= 0);
    if (!shown) {
        std::fill(out, out + 9, engine::Color32{0, 0, 0, 0});
        return;
    }
    // The vertices row by row from the north-west: a corner blends the cell
    // with the three cells around it, an edge middle with the one beside it.
    const float blend[9] = {(v[0] + v[1] + v[2] + v[5]) / 4, (v[0] + v[2]) / 2, (v[0] + v[4] + v[2] + v[7]) / 4,
                            (v[0] + v[1]) / 2,               v[0],              (v[0] + v[4]) / 2,
                            (v[0] + v[1] + v[3] + v[6]) / 4, (v[0] + v[3]) / 2, (v[0] + v[4] + v[3] + v[8]) / 4};
    // The alphas four lanes at a time, written as whole colour words (the
    // alpha byte's place found from the layout).
    static_assert(sizeof(engine::Color32) == sizeof(std::uint32_t));
    using Words = std::uint32_t __attribute__((vector_size(16)));
    const engine::Color32 colour{rgb.r, rgb.g, rgb.b, 0}, alphaOne{0, 0, 0, 1};
    std::uint32_t base, unit, words[9];
    std::memcpy(&base, &colour, sizeof base);
    // This word has only a 1 in its alpha byte, so its count of trailing zero bits is the shift
    // that moves an alpha into place, 24 when alpha is the top byte.
    std::memcpy(&unit, &alphaOne, sizeof unit);
    const int shift = std::countr_zero(unit);
    const Lanes zero = {}, one = zero + 1, scale = zero + alpha, half = zero + 0.5f;
    // Two rounds cover vertices 0 to 7. Levels are clamped before scaling so that an alpha can't
    // outgrow its byte and spill into other bits.
    for (int h = 0; h < 2; ++h) {
        Lanes level = LoadLanes(blend + 4 * h);
        level = level < zero ? zero : level;
        level = level > one ? one : level;
        const Words bytes = reinterpret_cast<Words>(__builtin_convertvector(level * scale + half, Mask));
        const Words word = base | (bytes << shift);
        std::memcpy(words + 4 * h, &word, sizeof word);
    }
    // The ninth vertex does not fit the four lanes and is worked out alone, with the same clamp
    // and rounding.
    const float last = std::min(std::max(blend[8], 0.0f), 1.0f);
    words[8] = base | (static_cast<std::uint32_t>(static_cast<std::int32_t>(last * alpha + 0.5f)) << shift);
    std::memcpy(out, words, sizeof words);
}

void MapGridGenerator::RebuildMeshes() {
    dirty_ = false;
    const std::size_t per = look_.shaded ? 9 : 4;
    slotDirty_.resize(spawned_.size(), kAllLayers);
    for (std::size_t layer = 0; layer < meshes_.size(); ++layer) {
        engine::Mesh& mesh = *meshes_[layer];
        // Cells keep their place in the mesh: new cells are appended, and
        // only cells whose look changed are coloured again.
        const std::size_t drawn = mesh.vertices.size() / per;
        if (drawn < spawned_.size()) {
            // Only the new cells' geometry is added, and the bounds grow by it.
            const std::size_t firstVertex = mesh.vertices.size();
            std::vector<int> indices;
            indices.reserve((spawned_.size() - drawn) * (look_.shaded ? 24 : 6));
            for (std::size_t slot = drawn; slot < spawned_.size(); ++slot)
                AppendCellGeometry(mesh, indices, spawned_[slot] / Rows(), spawned_[slot] % Rows());
            // The colours must grow with the vertices before the colouring below writes at the new
            // slots' places.
            mesh.colors.resize(mesh.vertices.size());
            mesh.AppendTriangles(indices);
            mesh.ExtendBounds(firstVertex);
        }
        const unsigned char bit = LayerBit(layer);
        if (!look_.shaded) {
            for (std::size_t slot = 0; slot < spawned_.size(); ++slot)
                if (slotDirty_[slot] & bit) ColourPlainCell(mesh, slot, *gridIndex[static_cast<std::size_t>(spawned_[slot])]);
            continue;
        }
        if (layer >= layerValues_.size()) continue;
        // A shaded look without listed layers draws its single layer in white.
        const engine::Color color = layer < look_.layers.size() ? look_.layers[layer] : engine::Color::White();
        const engine::Color32 rgb = Ramp(color, 1);
        const float alpha = color.a * 255.0f;
        const std::vector<ShaderUtils::ValuesArray>& drawnValues = layerValues_[layer]->drawn;
        for (std::size_t slot = 0; slot < spawned_.size(); ++slot)
            if (slotDirty_[slot] & bit) ColourShadedCell(mesh, slot, drawnValues[slot], rgb, alpha);
    }
    // Cleared only after the last layer, since the layers test their own bits in the same bytes.
    std::fill(slotDirty_.begin(), slotDirty_.end(), 0);
}

// Null for a layer out of range and for every layer after DestroyMapGrid. The grid shares
// ownership of the mesh, so the plain pointer should not be kept past it.
const engine::Mesh* MapGridGenerator::LayerMesh(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= meshes_.size()) return nullptr;
    return meshes_[static_cast<std::size_t>(layer)].get();
}
