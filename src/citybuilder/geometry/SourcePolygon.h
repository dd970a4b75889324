#pragma once
// Scene components that tie the polygon model to scene objects: a polygon
// source holds a polygon (and can follow the positions of point objects and
// of child sources), a segment source holds a segment likewise. The readers
// below build and refresh the model from those objects.
#include <vector>

#include "engine/core/Component.h"
#include "foundation/maths/Polygon.h"
#include "foundation/maths/Segment.h"

namespace engine {
class Transform;
}

namespace Source {

class Polygon : public engine::Component {
public:
    // When the source refreshes its model: never after creation, in every
    // frame's update, or in every frame's late update.
    enum class UpdateMode { AtCreation = 0, EachFrame = 1, EachFrameLate = 2 };
    // Point objects are read by world position, or relative to their parent.
    enum class Coordinates { World = 0, Local = 1 };

    std::vector<engine::Transform*> points;
    // When not 0, an offset copy is kept as well.
    float offset = 0;
    UpdateMode update = UpdateMode::AtCreation;
    Coordinates coordinates = Coordinates::World;
    ::Polygon::Ptr _polygon;
    ::Polygon::Ptr _offsetPolygon;

    void Init(::Polygon::Ptr polygon) { _polygon = std::move(polygon); }
    // The model, or its offset copy when offset is not 0 (none before the
    // first UpdateModel).
    ::Polygon::Ptr polygon() const { return offset == 0 ? _polygon : _offsetPolygon; }
    // Re-reads the point positions (the point count stays) and remakes the offset copy.
    void UpdateModel();

    void Update() override {
        if (update == UpdateMode::EachFrame) UpdateModel();
    }
    void LateUpdate() override {
        if (update == UpdateMode::EachFrameLate) UpdateModel();
    }
};

class Segment : public engine::Component {
public:
    enum class UpdateMode { AtCreation = 0, EachFrame = 1, EachFrameLate = 2 };
    enum class Coordinates { World = 0, Local = 1 };

    // The first two are the end points.
    std::vector<engine::Transform*> points;
    UpdateMode update = UpdateMode::AtCreation;
    Coordinates coordinates = Coordinates::World;
    ::Segment segment;

    void Awake() override;
    void UpdateModel();
    void Update() override {
        if (update == UpdateMode::EachFrame) UpdateModel();
    }
    void LateUpdate() override {
        if (update == UpdateMode::EachFrameLate) UpdateModel();
    }
};

// The polygon of the objects' positions (x and y, local or world); none for no objects.
::Polygon::Ptr PolygonWithPointTransforms(const std::vector<engine::Transform*>& pointTransforms,
                                          Polygon::Coordinates coordinates);
// The source's ring, with every child object's polygon source added as a
// sub-polygon (recursively).
::Polygon::Ptr PolygonWithSource(const Polygon& polygonSource);
// Point i := the position of object i, for as many points as both have; then Calculate.
void UpdatePointPositionsWithTransforms(::Polygon& polygon, const std::vector<engine::Transform*>& pointTransforms,
                                        Polygon::Coordinates coordinates);
// The same from the source's objects; each child source's own polygon is
// refreshed from its own objects too.
void UpdatePointPositionsWithSource(::Polygon& polygon, const Polygon& polygonSource);

// The first two objects' positions; a degenerate segment with fewer.
::Segment SegmentWithPointTransforms(const std::vector<engine::Transform*>& pointTransforms,
                                     Segment::Coordinates coordinates);
::Segment SegmentWithSource(const Segment& segmentSource);
void UpdateWithTransforms(::Segment& segment, const std::vector<engine::Transform*>& pointTransforms,
                          Segment::Coordinates coordinates);
void UpdateWithSource(::Segment& segment, const Segment& segmentSource);

}  // namespace Source
