#pragma once
// A point quad tree over a rectangle: stores objects by 2D position and
// answers which lie in a rectangular area. The road graph's nearest-node
// searches depend on the order of answers, so the child order and the split
// order (objects reach a child in the reverse of their order in the parent)
// are fixed.
//
// The tree never loses an object: one that fits no child (outside the root,
// on its upper edges, or in a float gap between children) stays in the node
// where it stopped and is still found by queries and Remove; and a leaf that
// has become smaller than the minimum cell size no longer splits, so many
// objects at one position stay together in one over-full leaf.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/collections/Nullable.h"

class IQuadTreeObject {
public:
    virtual ~IQuadTreeObject() = default;
    // Must not change while the object is stored.
    virtual engine::Vector2 GetPosition() const = 0;
};

template <class T>
class QuadTree {
public:
    // Cells smaller than this fraction of the root's larger side do not split.
    static constexpr float kMinCellFraction = 1.0f / 65536.0f;

    QuadTree(int maxObjectCount, engine::Rect bounds)
        : QuadTree(maxObjectCount, bounds, std::max(bounds.width, bounds.height) * kMinCellFraction, true) {}
    QuadTree(int maxObjectCount, engine::Rect bounds, float minCellSize)
        : QuadTree(maxObjectCount, bounds, minCellSize, true) {}

    void Insert(const T& object) {
        engine::Vector2 p = PositionOf(object);
        QuadTree* node = this;
        // Descend to the leaf, or to the node below which no child fits.
        while (node->HasChildren()) {
            int index = node->GetCellToInsertObject(p);
            if (index < 0) break;
            node = node->cells[static_cast<std::size_t>(index)].get();
        }
        node->m_storedObjects.push_back(object);
        if (!node->HasChildren() && static_cast<int>(node->m_storedObjects.size()) > node->m_maxObjectCount &&
            node->CanSplit())
            node->Split();
    }

    void Remove(const T& object) { RemoveAt(object, PositionOf(object)); }

    // Objects inside the area (half-open), this node's first, then children 0
    // to 3; none when the area does not overlap the tree's rectangle.
    std::optional<std::vector<T>> RetrieveObjectsInArea(engine::Rect area) const {
        if (!rectOverlap(m_bounds, area)) return std::nullopt;
        std::vector<T> found;
        Collect(area, found);
        return found;
    }

    void Clear() {
        m_storedObjects.clear();
        for (auto& cell : cells) {
            if (cell) cell->Clear();
            cell.reset();
        }
    }

    bool ContainsLocation(engine::Vector2 p) const { return m_bounds.Contains(p); }

    // Draws the node rectangles on the ground plane (x on world x, y on world z).
    void DrawDebug(const std::function<void(engine::Vector3, engine::Vector3)>& drawLine) const {
        const float x = m_bounds.x, y = m_bounds.y, w = m_bounds.width, h = m_bounds.height;
        drawLine({x, 0, y}, {x, 0, y + h});
        drawLine({x, 0, y}, {x + w, 0, y});
        drawLine({x + w, 0, y}, {x + w, 0, y + h});
        drawLine({x, 0, y + h}, {x + w, 0, y + h});
        if (HasChildren())
            for (const auto& cell : cells) cell->DrawDebug(drawLine);
    }

    // Inspection, for tests and debugging.
    const engine::Rect& Bounds() const { return m_bounds; }
    int MaxObjectCount() const { return m_maxObjectCount; }
    const std::vector<T>& StoredObjects() const { return m_storedObjects; }
    bool HasChildren() const { return cells[0] != nullptr; }
    const QuadTree& Cell(int index) const { return *cells.at(static_cast<std::size_t>(index)); }

private:
    QuadTree(int maxObjectCount, engine::Rect bounds, float minCellSize, bool isRoot)
        : m_maxObjectCount(maxObjectCount), m_bounds(bounds), m_minCellSize(minCellSize), m_isRoot(isRoot) {
        m_storedObjects.reserve(static_cast<std::size_t>(std::max(maxObjectCount, 0)));
    }

    static engine::Vector2 PositionOf(const T& object) {
        if constexpr (kNullable<T>)
            return object->GetPosition();
        else
            return object.GetPosition();
    }

    static bool valueInRange(float value, float min, float max) { return value >= min && value <= max; }

    // Touching rectangles overlap (the ends are included).
    static bool rectOverlap(const engine::Rect& a, const engine::Rect& b) {
        bool xOverlap = valueInRange(a.x, b.x, b.x + b.width) || valueInRange(b.x, a.x, a.x + a.width);
        bool yOverlap = valueInRange(a.y, b.y, b.y + b.height) || valueInRange(b.y, a.y, a.y + a.height);
        return xOverlap && yOverlap;
    }

    // The children's half-open rectangles are disjoint, so only the child on
    // the point's side of both middle lines can hold it.
    int GetCellToInsertObject(engine::Vector2 p) const {
        const engine::Rect& upperX = cells[0]->m_bounds;  // child 0 starts at the middle x
        const engine::Rect& upperY = cells[2]->m_bounds;  // child 2 starts at the middle y
        static constexpr int kByHalf[2][2] = {{1, 2}, {0, 3}};  // [upper x][upper y]
        int index = kByHalf[p.x >= upperX.x][p.y >= upperY.y];
        return cells[static_cast<std::size_t>(index)]->ContainsLocation(p) ? index : -1;
    }

    bool CanSplit() const {
        return m_bounds.width / 2 >= m_minCellSize && m_bounds.height / 2 >= m_minCellSize;
    }

    void Split() {
        const float hw = m_bounds.width / 2, hh = m_bounds.height / 2;
        const float x = m_bounds.x, y = m_bounds.y;
        const engine::Rect rects[4] = {{x + hw, y, hw, hh}, {x, y, hw, hh}, {x, y + hh, hw, hh}, {x + hw, y + hh, hw, hh}};
        for (std::size_t i = 0; i < 4; ++i)
            cells[i].reset(new QuadTree(m_maxObjectCount, rects[i], m_minCellSize, false));
        // Last to first: objects of one child arrive there in reverse order.
        std::vector<T> kept;
        for (std::size_t i = m_storedObjects.size(); i-- > 0;) {
            int index = GetCellToInsertObject(PositionOf(m_storedObjects[i]));
            if (index >= 0)
                cells[static_cast<std::size_t>(index)]->Insert(m_storedObjects[i]);
            else
                kept.push_back(m_storedObjects[i]);
        }
        std::reverse(kept.begin(), kept.end());
        m_storedObjects = std::move(kept);
    }

    void RemoveAt(const T& object, engine::Vector2 p) {
        // A leaf holds only objects inside it (the root as a leaf excepted);
        // the root and inner nodes may also hold objects that fit no child.
        bool inside = ContainsLocation(p);
        if (!inside && !m_isRoot && !HasChildren()) return;
        EraseFirst(object);
        if (HasChildren() && (inside || m_isRoot))
            for (auto& cell : cells) cell->RemoveAt(object, p);
    }

    void EraseFirst(const T& object) {
        auto it = std::find(m_storedObjects.begin(), m_storedObjects.end(), object);
        if (it != m_storedObjects.end()) m_storedObjects.erase(it);
    }

    void Collect(const engine::Rect& area, std::vector<T>& out) const {
        for (const T& object : m_storedObjects)
            if (area.Contains(PositionOf(object))) out.push_back(object);
        if (!HasChildren()) return;
        for (const auto& cell : cells)
            if (rectOverlap(cell->m_bounds, area)) cell->Collect(area, out);
    }

    int m_maxObjectCount;
    std::vector<T> m_storedObjects;
    engine::Rect m_bounds;
    float m_minCellSize;
    bool m_isRoot;
    std::array<std::unique_ptr<QuadTree>, 4> cells;
};
