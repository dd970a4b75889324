#pragma once
// The overlay lattice over the map tiles: cellsPerTile cells along each tile
// side, column x from west to east, row y from north to south; cell (x, y)
// covers world x from x*q/c to (x+1)*q/c and z from -y*q/c to -(y+1)*q/c.
// Cells are made all at once or on demand. Each layer of the spawned cells is
// drawn as one vertex-coloured mesh, rebuilt when a cell's look changed: a
// shaded cell is 2 x 2 quads whose corners blend its nine values, a plain
// cell one quad in its colour.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/grids/GridTemplates.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/maths/Array2D.h"
#include "foundation/assets/ShaderValues.h"
#include "foundation/updates/IUpdatable.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

class GridCell;
class MpbTransform;
class MpbValues;

class MapGridGenerator : public IUpdatable {
public:
    class Builder {
    public:
        Builder();
        Builder& SetCellsPerTile(int value);
        Builder& SetPrefabName(std::string value);
        Builder& SetGridSpacing(float value);
        std::unique_ptr<MapGridGenerator> Build() const;

        int cellsPerTile = 4;
        std::string prefabName = GridTemplates::kMapGridCell;
        float gridSpacing = 0;
    };
    static const Builder& DEFAULT();

    MapGridGenerator();
    explicit MapGridGenerator(const Builder& builder);
    ~MapGridGenerator() override;
    MapGridGenerator(const MapGridGenerator&) = delete;
    MapGridGenerator& operator=(const MapGridGenerator&) = delete;

    // Lays the lattice over a map of gridSpanW x gridSpanH tiles under parent.
    void Init(engine::Transform* parent, int gridSpanW, int gridSpanH, bool spawnCells, bool hideGrid,
              const std::string& name);
    void GenerateMapGrid(engine::Transform* parent, const std::string& name);
    GridCell* SpawnMapGridCell(int x, int y);
    void SpawnAllCells();
    // None for an index off the lattice.
    GridCell* GetOrSpawnCell(int x, int y);
    bool IsSpawned(int x, int y) const;

    void ShowGrid();
    void HideGrid();
    void ToggleMapGrid();
    void EnableSprites();
    // Destroys the root object; the cells stay.
    void DestroyMapGrid();

    void Colorize(const std::function<engine::Color(int, int)>& coloringFunc);
    void ColorizeGrid(int x, int y, engine::Color color);
    void UpdateValuesText(const std::function<std::string(int, int)>& valuation);
    void UpdateValues(const std::function<std::optional<double>(int, int)>& valuation);
    // Every spawned shaded cell, or its child layer layer - 1.
    void SetMaterialTransform(const std::function<void(int, int, MpbTransform&)>& coloringFunc, int layer);
    // Every spawned shaded cell's layer targets from its 3 x 3 block of
    // values (cells off the values give 0). With changed (the values changed
    // since the last call for this layer), a cell set before whose block holds
    // none of them keeps the targets it had.
    void SetTiledTargets(int layer, const Array2D<float>& values,
                         const std::vector<engine::Vector2Int>* changed = nullptr);

    float CellSize() const { return static_cast<float>(quadSize) / static_cast<float>(cellsPerTile); }
    bool Active() const;
    int CellsPerTile() const { return cellsPerTile; }
    int Columns() const { return gridSpanW * cellsPerTile; }
    int Rows() const { return gridSpanH * cellsPerTile; }
    float GetGridWidth() const { return static_cast<float>(quadSize * gridSpanW); }
    float GetGridHeight() const { return static_cast<float>(quadSize * gridSpanH); }
    // The anchor of a cell within the root's rectangle (centre origin, y north).
    engine::Vector2 GetPositionInGridSpace(int x, int y) const;
    engine::GameObject* GetMapGrid() const;
    const std::string& GetPrefabName() const { return prefabName; }
    const GridTemplates::CellLook& Look() const { return look_; }
    std::size_t SpawnedCount() const { return spawned_.size(); }

    // Steps the spawned shaded cells by frameTime and redraws what changed.
    void Tick(float frameTime);
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::LARGE_AREA_SIMULATION; }
    // Rebuilds the layers' meshes now (the tick does it when needed).
    void RebuildMeshes();
    // The mesh of a layer; null before the root exists.
    const engine::Mesh* LayerMesh(int layer) const;

    int cellsPerTile = 4;
    int quadSize = 4;
    int gridSpanW = 0, gridSpanH = 0;
    float gridSpacing = 0;
    std::string prefabName;

private:
    int Index(int x, int y) const { return x * Rows() + y; }
    bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < Columns() && y < Rows(); }
    void AppendCellGeometry(engine::Mesh& mesh, std::vector<int>& indices, int x, int y) const;
    void ColourPlainCell(engine::Mesh& mesh, std::size_t slot, const GridCell& cell) const;
    void ColourShadedCell(engine::Mesh& mesh, std::size_t slot, const ShaderUtils::ValuesArray& values,
                          engine::Color32 rgb, float alpha) const;
    // Layer bits of a slot's dirty mark; layers past the eighth share the last bit.
    static constexpr unsigned char kAllLayers = 0xFF;
    static constexpr unsigned char LayerBit(std::size_t layer) {
        return static_cast<unsigned char>(1u << (layer < 7 ? layer : 7));
    }
    void MarkSlot(std::size_t slot, unsigned char layers = kAllLayers);
    void MarkAll();
    MpbTransform* LayerCell(std::size_t slot, std::size_t layer) const;

    GridTemplates::CellLook look_;
    // Shaded cells: per layer, every spawned cell's values (slot = place in
    // spawn order); the cells' objects are views of their slots.
    std::vector<std::unique_ptr<MpbValues>> layerValues_;
    std::vector<std::unique_ptr<GridCell>> gridIndex;
    std::vector<char> gridIndexBool;
    std::vector<int> spawned_;  // indexes in spawn order; a cell's place in the meshes
    std::vector<engine::Vector2Int> spawnedCell_;  // the same cells' columns and rows
    std::vector<int> slotOf_;      // per lattice cell: its place among the spawned, or -1
    std::vector<unsigned char> slotDirty_;  // per spawned cell: the layers whose look changed since the last drawing
    void SetTiledTarget(std::size_t slot, std::size_t layer, const Array2D<float>& values);
    // Per layer: how many of the spawned cells (in spawn order) had their
    // targets set from tiled values; and a stamp per cell against doing one twice.
    std::vector<std::size_t> tiledCount_;
    std::vector<unsigned> tiledStamp_;
    unsigned stamp_ = 0;
    engine::Handle<engine::GameObject> mapGrid_;
    std::vector<std::shared_ptr<engine::Mesh>> meshes_;
    bool dirty_ = false;
    bool registered_ = false;
};
