// Reading the JSON form of the map data records (TileJsonWriter.cpp writes
// it), and the whole-tile entry points of the codec.
#include <cmath>
#include <limits>

#include "foundation/serialization/Json.h"
#include "foundation/text/TypeName.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/tiles/TileFields.h"

using tilecodec::DecodeError;
using tilecodec::Fields;

namespace {

// Deeper documents are refused before they are built.
constexpr int kMaxJsonDepth = 64;

using Json = nlohmann::json;

// Fields calls the reader once per field, handing it the field by reference, and the field's type
// picks the Value overload. An exception thrown anywhere inside ends the whole decode, so no
// half-filled record reaches the caller of DecodeJson.
class JsonReader {
public:
    template <class T>
    static std::shared_ptr<T> Record(const Json& value, const char* name) {
        // Null gives no record, which stays distinct from {}: an empty object gives a record with
        // its default values.
        if (value.is_null()) return nullptr;
        auto record = std::make_shared<T>();
        Into(value, *record, name);
        return record;
    }

    template <class T>
    static void Into(const Json& value, T& record, const char* name) {
        // Needed because the library's find on an array or a number just reports nothing found,
        // which would pass as a record full of defaults.
        if (!value.is_object()) throw DecodeError(std::string("an object is expected for \"") + name + "\"");
        JsonReader reader{value};
        Fields(record, reader);
        tilecodec::Check(record);
    }

    template <class F>
    void operator()(const char*, const char* name, F& field) {
        // The record's fields drive the search, so names in the document that no field asks for
        // are ignored, and a field the document lacks keeps its default.
        auto it = object.find(name);
        if (it == object.end()) return;
        Value(*it, field, name);
    }

private:
    explicit JsonReader(const Json& object) : object(object) {}

    [[noreturn]] static void Fail(const char* what, const char* name) {
        throw DecodeError(std::string(what) + " for \"" + name + "\"");
    }

    static void Value(const Json& v, bool& out, const char* name) {
        if (!v.is_boolean()) Fail("a boolean is expected", name);
        out = v.get<bool>();
    }
    template <class I>
        requires std::is_integral_v<I>
    static void Value(const Json& v, I& out, const char* name) {
        // The parser stores non-negative integers as unsigned, and is_number_integer is true for
        // those too, so this test must come first: 2^63 read as signed would turn negative and
        // pass the upper limit. For a 16-bit field 40000 stops here, as it exceeds 32767.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) Fail("an integer does not fit", name);
            out = static_cast<I>(u);
        } else if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i < std::numeric_limits<I>::min() || i > std::numeric_limits<I>::max())
                Fail("an integer does not fit", name);
            out = static_cast<I>(i);
        } else {
            Fail("an integer is expected", name);
        }
    }
    template <class D>
        requires std::is_floating_point_v<D>
    static void Value(const Json& v, D& out, const char* name) {
        if (!v.is_number()) Fail("a number is expected", name);
        const double d = v.get<double>();
        if (!tilecodec::FitsNumberField<D>(d)) Fail("a number out of range", name);
        out = static_cast<D>(d);
    }
    static void Value(const Json& v, std::string& out, const char* name) {
        if (v.is_null()) {
            out.clear();
            return;
        }
        if (!v.is_string()) Fail("a string is expected", name);
        out = v.get<std::string>();
    }
    template <class E>
    static void Value(const Json& v, std::vector<E>& list, const char* name) {
        list.clear();
        if (v.is_null()) return;
        if (!v.is_array()) Fail("an array is expected", name);
        list.reserve(v.size());
        for (const Json& element : v) {
            list.emplace_back();
            // Lists of pointers keep a null element as an empty pointer, so later elements keep
            // their index.
            if constexpr (requires { typename E::element_type; })
                list.back() = Record<typename E::element_type>(element, name);
            else
                Value(element, list.back(), name);
        }
    }
    template <class C>
    static void Value(const Json& v, std::vector<std::vector<C>>& grid, const char* name) {
        grid.clear();
        if (v.is_null()) return;
        if (!v.is_array()) Fail("an array is expected", name);
        if (v.size() > tilecodec::kMaxGridSide) Fail("too many rows", name);
        grid.resize(v.size());
        for (std::size_t r = 0; r < v.size(); ++r) {
            // Tested before the row is filled. A row that is no array goes on to Value, which
            // takes null as an empty row and refuses the rest.
            if (v[r].is_array() && v[r].size() > tilecodec::kMaxGridSide) Fail("too long a row", name);
            Value(v[r], grid[r], name);
        }
    }
    static void Value(const Json& v, std::shared_ptr<std::vector<OsmShape>>& holes, const char* name) {
        holes.reset();
        if (v.is_null()) return;
        if (!v.is_array()) Fail("an array is expected", name);
        auto list = std::make_shared<std::vector<OsmShape>>();
        // Null holes are dropped here: [null, {}] gives one hole.
        for (const Json& element : v)
            if (!element.is_null()) Into(element, list->emplace_back(), name);
        holes = std::move(list);
    }
    template <class R>
    static void Value(const Json& v, std::shared_ptr<R>& record, const char* name) {
        record = Record<R>(v, name);
    }

    const Json& object;
};

template <class T>
TileResult<T> Fail(std::string error) {
    TileResult<T> result;
    result.error = std::move(error);
    return result;
}

}  // namespace

const char* ExtForFormat(DataFormat format) { return format == DataFormat::JSON ? "json" : "bytes"; }

namespace TileCodec {

template <class T>
TileResult<T> DecodeJson(std::string_view text) {
    TileResult<T> result;
    try {
        // Dropping values does not make parse fail, so the flag carries the verdict out. Once set,
        // it also drops all that follows. The outermost container opens at depth 0, so anything at
        // depth 65, such as a 66th nested array, is refused.
        bool tooDeep = false;
        const Json document = Json::parse(
            text.begin(), text.end(),
            [&](int depth, Json::parse_event_t, Json&) {
                if (depth > kMaxJsonDepth) tooDeep = true;
                return !tooDeep;
            });
        if (tooDeep) return Fail<T>("the document is nested too deeply");
        result.record = JsonReader::Record<T>(document, "record");
    } catch (const std::exception& e) {
        return Fail<T>(e.what());
    }
    // Only a city that was decoded in full gets here; a null document has no record to register.
    if constexpr (std::is_same_v<T, CityData>)
        if (result.record) CityData::Register(result.record);
    return result;
}

// The template's body lives in this file, so each record type needs its instantiation here for
// other files to link against.
#define CR_TILE_RECORD(T) template TileResult<T> DecodeJson<T>(std::string_view);
CR_FOR_EACH_TILE_RECORD(CR_TILE_RECORD)
#undef CR_TILE_RECORD

TileResult<CityData> DecodeCityDataTile(std::span<const std::uint8_t> bytes, DataFormat format) {
    TileResult<CityData> result =
        format == DataFormat::JSON
            ? DecodeJson<CityData>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
            : DecodeMessagePack<CityData>(bytes);
    // A null document decodes without an error but with no record; for a whole tile that counts as
    // a failure. An earlier error is kept.
    if (result.ok() && !result.record) result.error = "the tile holds no city data";
    return result;
}

TileResult<WaterData> DecodeWaterTile(std::span<const std::uint8_t> bytes) {
    TileResult<WaterData> result = DecodeMessagePack<WaterData>(bytes);
    if (result.ok() && !result.record) result.error = "the tile holds no water data";
    return result;
}

}  // namespace TileCodec
