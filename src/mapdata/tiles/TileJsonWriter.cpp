// The JSON form of the map data records: the fields' full names, arrays as
// JSON arrays, none as null (TileJsonReader.cpp reads it back). Apart from the
// reader because each instantiates the JSON library's templates for every
// record type.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/serialization/Json.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/tiles/TileFields.h"

using tilecodec::Fields;

namespace {

using Ordered = nlohmann::ordered_json;

// Builds one JSON object per record. The ordered object keeps insertion order, so names come out
// in the order in which Fields visits them.
class JsonWriter {
public:
    template <class T>
    static Ordered Record(const T* record) {
        if (!record) return nullptr;
        JsonWriter writer;
        // Set explicitly, since a default-made value is null, and null stands for no record.
        writer.object = Ordered::object();
        // Fields takes a mutable record because the readers fill records through it too; the cast
        // changes nothing, as operator() takes its values by const reference.
        Fields(const_cast<T&>(*record), writer);
        return std::move(writer.object);
    }

    template <class F>
    void operator()(const char*, const char* name, const F& value) {
        object[name] = Value(value);
    }

private:
    template <class N>
        requires std::is_arithmetic_v<N>
    static Ordered Value(N v) {
        // A float widens to double, so 0.1f is written as 0.10000000149011612 and casts back to
        // the same float.
        return v;
    }
    static Ordered Value(const std::string& v) { return v.empty() ? Ordered(nullptr) : Ordered(v); }
    template <class E>
    static Ordered Value(const std::vector<E>& list) {
        // Grid rows pass here as well: {{1, 2}, {}} becomes [[1,2],null], and the row keeps its
        // place.
        if (list.empty()) return nullptr;
        Ordered array = Ordered::array();
        for (const E& element : list) {
            if constexpr (requires { typename E::element_type; })
                array.push_back(Record(element.get()));
            else
                array.push_back(Value(element));
        }
        return array;
    }
    static Ordered Value(const std::shared_ptr<std::vector<OsmShape>>& holes) {
        if (!holes || holes->empty()) return nullptr;
        Ordered array = Ordered::array();
        for (const OsmShape& hole : *holes) array.push_back(Record(&hole));
        return array;
    }
    template <class R>
    static Ordered Value(const std::shared_ptr<R>& record) {
        return Record(record.get());
    }

    Ordered object;
};

}  // namespace

namespace TileCodec {

template <class T>
std::string EncodeJson(const T* record, bool indent) {
    // An indent of -1 gives one line. A null record gives the text null.
    return JsonWriter::Record(record).dump(indent ? 2 : -1);
}

#define CR_TILE_RECORD(T) template std::string EncodeJson<T>(const T*, bool);
CR_FOR_EACH_TILE_RECORD(CR_TILE_RECORD)
#undef CR_TILE_RECORD

}  // namespace TileCodec
