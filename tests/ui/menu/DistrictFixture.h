#pragma once
// Square districts on a grid (view units = record units), with the gap
// between neighbours and how far each record's box reaches past its square.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "mapdata/districts/DistrictBounds.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"

struct SquareDistrict {
    float x = 0, y = 0;  // lower-left corner
    float side = 1;
    int32_t roads = 100;
    int32_t price = 2;
};

struct DistrictFixture {
    DistrictsViewSelectPanel* view = nullptr;
    std::vector<DistrictDataTag*> tags;

    // The view on its own object; no widgets, no map.
    DistrictFixture() {
        view = engine::GameObject::Create("View").Get()->AddComponent<DistrictsViewSelectPanel>();
    }

    DistrictDataTag* Add(const SquareDistrict& s, float boxGrow, const std::string& name) {
        auto record = std::make_shared<DistrictBounds>();
        record->id = static_cast<int64_t>(tags.size() + 1);
        record->name = name;
        record->roads = s.roads;
        record->sqrKm = 1;
        record->SetCareerPoints(s.price);
        record->bbox = {s.x - boxGrow, s.x + s.side + boxGrow, s.y - boxGrow, s.y + s.side + boxGrow};
        auto* tag = engine::GameObject::Create(name).Get()->AddComponent<DistrictDataTag>();
        tag->Init(record, view, 0, 0);
        tag->polygon = Polygon::PolygonWithPoints(
            {{s.x, s.y}, {s.x + s.side, s.y}, {s.x + s.side, s.y + s.side}, {s.x, s.y + s.side}});
        tags.push_back(tag);
        return tag;
    }

    // A 3x3 grid named "r<row>c<col>", row 0 at the bottom; gap 0.005 < the
    // detection offset 0.01, boxes grown so that neighbours' boxes overlap.
    void Grid3x3(int32_t centreRoads = 600, int32_t otherRoads = 100) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                SquareDistrict s{c * 1.005f, r * 1.005f, 1, r == 1 && c == 1 ? centreRoads : otherRoads, 2};
                Add(s, 0.003f, "r" + std::to_string(r) + "c" + std::to_string(c));
            }
    }
    DistrictDataTag* At(int r, int c) { return tags[static_cast<std::size_t>(r * 3 + c)]; }

    // Neighbours, islands and start states, as the set-up does after drawing.
    void SetUp(bool campaign = false, int points = 12) {
        view->isCampaing = campaign;
        view->initialCareerPoints = points;
        view->SetUpTags(tags, 0, {});
    }
};
