#pragma once
// The stored fields of the map data records, shared by the MessagePack and
// JSON forms of the tile codec: each record lists its fields in table order
// with their MessagePack key and their JSON name. Also the checks that a
// decoded record must pass. Internal to the codec.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/geo/MercatorProjection.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/FixedModel.h"
#include "mapdata/tiles/OsmNamedPolygon.h"
#include "mapdata/tiles/TrafficSummary.h"
#include "mapdata/tiles/WaterData.h"

namespace tilecodec {

struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Unknown values nested deeper than this are refused rather than skipped.
inline constexpr int kMaxSkipDepth = 32;
// Rows of a fire grid, and cells of a row.
inline constexpr std::size_t kMaxGridSide = 1024;
// Tile positions are web-Mercator metres: within the projection's square
// (a metre of rounding allowed).
inline constexpr float kWorldEdge = MercatorProjection::ORIGIN_SHIFT + 1.0f;

// Every number field is finite, and a float field's number within the float
// range (up to halfway to the next power of two it rounds to the largest float).
template <class D>
bool FitsNumberField(double d) {
    if (!std::isfinite(d)) return false;
    if constexpr (std::is_same_v<D, float>) return std::fabs(d) < std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    return true;
}

// Strings are UTF-8 (the JSON form cannot carry anything else): well-formed
// sequences of at most four bytes, no surrogates, nothing above U+10FFFF.
inline bool IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        std::size_t length;
        std::uint32_t code;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
            code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) < length) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3f);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10ffff ||
            (code >= 0xd800 && code <= 0xdfff))
            return false;
        p += length;
    }
    return true;
}

template <class V>
void Fields(OsmShape& s, V& v) {
    v("id", "id", s.id);
    v("x", "x", s.x);
    v("y", "y", s.y);
    v("tri", "tri", s.tri);
    v("lengthM", "lengthM", s.lengthM);
}

template <class V>
void PolygonFields(OsmPolygon& p, V& v) {
    v("meta", "meta", p.meta);
    v("holes", "holes", p.holes);
    Fields(static_cast<OsmShape&>(p), v);
}

template <class V>
void Fields(OsmPolygon& p, V& v) {
    PolygonFields(p, v);
}

template <class V>
void Fields(OsmNamedPolygon& p, V& v) {
    v("name", "name", p.name);
    PolygonFields(p, v);
}

template <class V>
void Fields(OsmLine& l, V& v) {
    v("meta", "meta", l.meta);
    Fields(static_cast<OsmShape&>(l), v);
}

template <class V>
void Fields(OsmRoute& r, V& v) {
    v("s", "source", r.source);
    v("t", "target", r.target);
    v("b", "isBridge", r.isBridge);
    v("r", "roadClass", r.roadClass);
    v("n", "name", r.name);
    v("meta", "meta", r.meta);
    Fields(static_cast<OsmShape&>(r), v);
}

template <class V>
void Fields(OsmBuilding& b, V& v) {
    v("h", "height", b.height);
    v("a", "address", b.address);
    v("am", "amenity", b.amenity);
    PolygonFields(b, v);
}

template <class V>
void Fields(OsmPOI& p, V& v) {
    v("name", "name", p.name);
    v("type", "type", p.type);
    v("isBuilding", "isBuilding", p.isBuilding);
    PolygonFields(p, v);
}

template <class V>
void Fields(FixedModel& m, V& v) {
    v("modelName", "modelName", m.modelName);
    Fields(static_cast<OsmShape&>(m), v);
}

template <class V>
void Fields(TrafficData& t, V& v) {
    v("emission", "emission", t.emission);
    v("attraction", "attraction", t.attraction);
}

template <class V>
void Fields(TrafficSummary& t, V& v) {
    v("totalTraffic", "totalTraffic", t.totalTraffic);
    Fields(static_cast<OsmShape&>(t), v);
}

template <class V>
void Fields(MinigridData& m, V& v) {
    v("r", "resolution", m.resolution);
    v("f", "fireFuel", m.fireFuel);
    v("i", "fireInitEnergy", m.fireInitEnergy);
    v("hasWater", "hasWater", m.hasWater);
}

template <class V>
void Fields(WaterData& w, V& v) {
    v("water", "water", w.water);
    v("beaches", "beaches", w.beaches);
    v("poi", "poi", w.poi);
    v("sea", "sea", w.sea);
    v("rivers", "rivers", w.rivers);
}

template <class V>
void Fields(CityData& c, V& v) {
    v("b", "buildings", c.buildings);
    v("h", "highways", c.highways);
    v("c", "constructionAreas", c.constructionAreas);
    v("p", "poi", c.poi);
    v("mg", "minigridData", c.minigridData);
    v("i", "intersectingAreas", c.intersectingAreas);
}

// The number of stored fields of a record (its pair count).
struct FieldCounter {
    int count = 0;
    template <class F>
    void operator()(const char*, const char*, F&) {
        ++count;
    }
};

template <class T>
int PairCount() {
    T record{};
    FieldCounter counter;
    Fields(record, counter);
    return counter.count;
}

inline void CheckVertices(const OsmShape& s, std::size_t vertexCount) {
    if (s.x.size() != s.y.size())
        throw DecodeError("shape " + std::to_string(s.id) + " has " + std::to_string(s.x.size()) + " x and " +
                          std::to_string(s.y.size()) + " y values");
    for (std::size_t i = 0; i < s.x.size(); ++i) {
        if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i]))
            throw DecodeError("shape " + std::to_string(s.id) + " has a coordinate that is not finite");
        if (std::fabs(s.x[i]) > kWorldEdge || std::fabs(s.y[i]) > kWorldEdge)
            throw DecodeError("shape " + std::to_string(s.id) + " has a point outside the world");
    }
    for (int index : s.tri)
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount)
            throw DecodeError("shape " + std::to_string(s.id) + " has triangle index " + std::to_string(index) +
                              " of " + std::to_string(vertexCount) + " vertices");
}

// Equal x and y counts, finite coordinates within the world, triangle indices
// that address a vertex (the outer ring's, then the holes' in order).
template <class T>
void Check(const T& record) {
    if constexpr (std::is_base_of_v<OsmPolygon, T>) {
        std::size_t vertices = record.x.size();
        if (record.holes)
            for (const OsmShape& hole : *record.holes) {
                CheckVertices(hole, hole.x.size());
                vertices += hole.x.size();
            }
        CheckVertices(record, vertices);
    } else if constexpr (std::is_base_of_v<OsmShape, T>) {
        CheckVertices(record, record.x.size());
    }
}

}  // namespace tilecodec

// Every record type with a tile form, for the codecs' explicit instantiations.
#define CR_FOR_EACH_TILE_RECORD(X) \
    X(OsmShape)                    \
    X(OsmPolygon)                  \
    X(OsmNamedPolygon)             \
    X(OsmLine)                     \
    X(OsmRoute)                    \
    X(OsmBuilding)                 \
    X(OsmPOI)                      \
    X(FixedModel)                  \
    X(TrafficData)                 \
    X(TrafficSummary)              \
    X(MinigridData)                \
    X(WaterData)                   \
    X(CityData)
