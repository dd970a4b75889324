// The MessagePack form of the map data records. Writing goes through
// msgpack-cxx's packer; reading is a pull reader over the bytes, so that
// every length is checked against what remains before anything is made, and
// unknown values are skipped with msgpack-cxx's parser under a depth cap.
#include <cstring>
#include <limits>
#include <typeinfo>

#include <msgpack.hpp>

#include "foundation/text/TypeName.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/tiles/TileFields.h"

using tilecodec::DecodeError;
using tilecodec::Fields;

namespace {

// ---------------------------------------------------------------- writing

struct ByteSink {
    // Borrowed: the vector must outlive the sink and the Writer around it.
    std::vector<std::uint8_t>& bytes;
    void write(const char* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); }
};

// Fields calls operator() once per field, and each call emits a key followed by its value.
// MessagePack containers have no end mark, so the count in each header must match what follows it.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : sink{out}, packer(sink) {}

    template <class T>
    void Record(const T* record) {
        if (!record) {
            packer.pack_nil();
            return;
        }
        // PairCount must equal the number of fields that Fields visits for T; otherwise a reader
        // would take the bytes that follow for the wrong thing.
        packer.pack_map(static_cast<std::uint32_t>(tilecodec::PairCount<T>()));
        Fields(const_cast<T&>(*record), *this);
    }

    template <class F>
    void operator()(const char* key, const char*, const F& value) {
        Str(key);
        Value(value);
    }

private:
    void Str(std::string_view text) {
        packer.pack_str(static_cast<std::uint32_t>(text.size()));
        packer.pack_str_body(text.data(), static_cast<std::uint32_t>(text.size()));
    }

    void Value(bool v) { v ? packer.pack_true() : packer.pack_false(); }
    // The packer picks the shortest form for the value, not for the field's width: 5 takes one
    // byte and 300 takes three, cd 01 2c. Reader::Integer therefore takes every integer form.
    void Value(std::int16_t v) { packer.pack_int64(v); }
    void Value(std::int32_t v) { packer.pack_int64(v); }
    void Value(std::int64_t v) { packer.pack_int64(v); }
    // Always float 32 and float 64: the library's packer writes whole
    // numbers as integers, which the format does not.
    void Value(float v) {
        // 1.0f has the bits 3f800000 and goes out as ca 3f 80 00 00.
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        BigEndian(0xca, bits);
    }
    void Value(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        BigEndian(0xcb, bits);
    }
    template <class U>
    void BigEndian(std::uint8_t marker, U bits) {
        char out[1 + sizeof(U)];
        out[0] = static_cast<char>(marker);
        for (std::size_t i = 0; i < sizeof(U); ++i)
            out[1 + i] = static_cast<char>(bits >> (8 * (sizeof(U) - 1 - i)));
        // Goes past the packer straight to the sink. The order holds because the packer keeps no
        // buffer of its own.
        sink.write(out, sizeof out);
    }
    void Value(const std::string& v) {
        // Empty becomes nil, which the reader turns back into an empty string. Keys call Str
        // directly and so are never nil.
        if (v.empty())
            packer.pack_nil();
        else
            Str(v);
    }
    template <class E>
    void Value(const std::vector<E>& list) {
        if (list.empty()) {
            packer.pack_nil();
            return;
        }
        packer.pack_array(static_cast<std::uint32_t>(list.size()));
        for (const E& element : list) Element(element);
    }
    void Value(const std::shared_ptr<std::vector<OsmShape>>& holes) {
        if (!holes || holes->empty()) {
            packer.pack_nil();
            return;
        }
        packer.pack_array(static_cast<std::uint32_t>(holes->size()));
        for (const OsmShape& hole : *holes) Record(&hole);
    }
    template <class R>
    void Value(const std::shared_ptr<R>& record) {
        Record(record.get());
    }

    template <class E>
    void Element(const E& element) {
        if constexpr (std::is_arithmetic_v<E> || std::is_same_v<E, std::string>)
            Value(element);
        else if constexpr (requires { typename E::element_type; })
            Record(element.get());
        else
            Value(element);  // a row of a grid
    }

    // Declared before packer, which holds a reference to it and so must be made after it.
    ByteSink sink;
    msgpack::packer<ByteSink> packer;
};

// ---------------------------------------------------------------- reading

// Skips one value without making anything: counts are checked against the
// bytes there are and nesting is capped.
struct SkipVisitor : msgpack::null_visitor {
    // Set by Skip to the bytes left where the value starts, and not lowered as the parse goes on.
    std::size_t available = 0;
    int depth = 0;
    const char* refusal = nullptr;

    // Each entry takes at least one byte, so a count above the bytes left cannot be met. Returning
    // false stops msgpack::parse, and refusal then tells Skip why.
    bool Enter(std::uint64_t minimumBytes) {
        if (minimumBytes > available) {
            refusal = "a skipped value claims more entries than there are bytes";
            return false;
        }
        if (++depth > tilecodec::kMaxSkipDepth) {
            refusal = "a skipped value is nested too deeply";
            return false;
        }
        return true;
    }
    bool start_array(std::uint32_t n) { return Enter(n); }
    // A pair is two values. The product is taken in 64 bits, as 0x80000000 * 2 would wrap to 0 in
    // 32.
    bool start_map(std::uint32_t n) { return Enter(std::uint64_t{n} * 2); }
    bool end_array() {
        --depth;
        return true;
    }
    bool end_map() {
        --depth;
        return true;
    }
};

// Walks p forward over borrowed bytes, which must outlive the reader. Two limits work together:
// counts are compared with the bytes left, and Charge draws on a budget before records, list
// elements and text are stored.
class Reader {
public:
    // A tile of 1000 bytes may use 64000 + 1048576 = 1112576 bytes. The fixed part lets a tiny
    // tile hold records that are large beside their encoded form.
    explicit Reader(std::span<const std::uint8_t> bytes)
        : begin(bytes.data()), p(bytes.data()), end(bytes.data() + bytes.size()),
          budget(bytes.size() * 64 + (std::size_t{1} << 20)) {}

    template <class T>
    std::shared_ptr<T> Record() {
        if (TryNil()) return nullptr;
        Charge(sizeof(T));
        auto record = std::make_shared<T>();
        Into(*record);
        return record;
    }

    template <class T>
    void Into(T& record) {
        // The bytes drive this loop, unlike in the JSON reader: for each key, Fields offers every
        // field to match. Keys may come in any order, a repeated key overwrites the earlier value,
        // and a field whose key is missing keeps its default.
        const std::uint32_t pairs = MapHeader();
        for (std::uint32_t i = 0; i < pairs; ++i) {
            const std::string_view key = Key();
            KeyMatch match{*this, key};
            Fields(record, match);
            // An unknown key's value must still be passed over, or its first byte would be read as
            // the next key.
            if (!match.matched) Skip();
        }
        tilecodec::Check(record);
    }

private:
    struct KeyMatch {
        Reader& reader;
        std::string_view key;
        bool matched = false;
        template <class F>
        void operator()(const char* name, const char*, F& field) {
            // Once a field has taken the value, p stands at the next key, so no other field may
            // read.
            if (matched || key != name) return;
            matched = true;
            reader.field = name;
            reader.Value(field);
        }
    };

    const char* Field() const { return field ? field : "record"; }
    [[noreturn]] void Fail(const std::string& what) const {
        throw DecodeError(what + " at byte " + std::to_string(p - begin));
    }
    std::size_t Remaining() const { return static_cast<std::size_t>(end - p); }
    void Need(std::size_t n) const {
        if (Remaining() < n) Fail("the tile ends early");
    }
    // Spent budget is never given back, so it bounds the total made and not the peak. The test
    // also keeps the unsigned subtraction from wrapping.
    void Charge(std::size_t bytes) {
        if (bytes > budget) Fail("the tile needs more memory than its size allows");
        budget -= bytes;
    }
    template <class U>
    U Big() {
        Need(sizeof(U));
        U value = 0;
        // Highest byte first: 01 2c gives 1 * 256 + 44 = 300.
        for (std::size_t i = 0; i < sizeof(U); ++i) value = static_cast<U>((value << 8) | p[i]);
        p += sizeof(U);
        return value;
    }
    std::uint8_t Byte() {
        Need(1);
        return *p++;
    }
    bool TryNil() {
        Need(1);
        // Only looks at the byte and takes it if it is nil; otherwise the marker is left for the
        // method that reads the value.
        if (*p != 0xc0) return false;
        ++p;
        return true;
    }

    std::uint32_t MapHeader() {
        const std::uint8_t b = Byte();
        std::uint64_t n;
        if ((b & 0xf0) == 0x80)
            n = b & 0x0f;
        else if (b == 0xde)
            n = Big<std::uint16_t>();
        else if (b == 0xdf)
            n = Big<std::uint32_t>();
        else
            Fail(std::string("a map header is missing (") + Field() + ")");
        // A key and a value take at least a byte each. n is 64 bits wide, so doubling cannot wrap.
        if (n * 2 > Remaining()) Fail("a map claims more pairs than there are bytes");
        return static_cast<std::uint32_t>(n);
    }

    std::uint32_t ArrayHeader() {
        const std::uint8_t b = Byte();
        std::uint64_t n;
        if ((b & 0xf0) == 0x90)
            n = b & 0x0f;
        else if (b == 0xdc)
            n = Big<std::uint16_t>();
        else if (b == 0xdd)
            n = Big<std::uint32_t>();
        else
            Fail(std::string("an array is expected for \"") + Field() + "\"");
        if (n > Remaining()) Fail("an array claims more elements than there are bytes");
        return static_cast<std::uint32_t>(n);
    }

    // A string's bytes, or nullopt-like empty view with isNil set.
    bool StrOrNil(std::string_view& out) {
        const std::uint8_t b = Byte();
        std::uint64_t n;
        if ((b & 0xe0) == 0xa0)
            n = b & 0x1f;
        else if (b == 0xd9)
            n = Big<std::uint8_t>();
        else if (b == 0xda)
            n = Big<std::uint16_t>();
        else if (b == 0xdb)
            n = Big<std::uint32_t>();
        else if (b == 0xc0)
            return false;
        else
            Fail(std::string("a string is expected for \"") + Field() + "\"");
        // Must precede the view, which points into the tile's bytes without copying them.
        Need(n);
        out = std::string_view(reinterpret_cast<const char*>(p), n);
        p += n;
        return true;
    }

    std::string_view Key() {
        // Clears the last field's name, so that an error in a key is not blamed on that field.
        field = nullptr;
        std::string_view key;
        if (!StrOrNil(key)) Fail("a key is nil");
        return key;
    }

    // Any integer form; the caller checks the field's range.
    bool Integer(std::int64_t& out) {
        // Reads without a bounds check of its own: both callers have called Need(1).
        const std::uint8_t b = *p;
        if (b <= 0x7f || b >= 0xe0) {
            ++p;
            out = static_cast<std::int8_t>(b);
            if (b <= 0x7f) out = b;
            return true;
        }
        switch (b) {
            case 0xcc: ++p; out = Big<std::uint8_t>(); return true;
            case 0xcd: ++p; out = Big<std::uint16_t>(); return true;
            case 0xce: ++p; out = Big<std::uint32_t>(); return true;
            case 0xcf: {
                ++p;
                const std::uint64_t u = Big<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    Fail(std::string("integer does not fit \"") + Field() + "\"");
                out = static_cast<std::int64_t>(u);
                return true;
            }
            // The cast to the signed type of the same width must come before widening: d0 80 is
            // -128, while the bare byte would give 128.
            case 0xd0: ++p; out = static_cast<std::int8_t>(Big<std::uint8_t>()); return true;
            case 0xd1: ++p; out = static_cast<std::int16_t>(Big<std::uint16_t>()); return true;
            case 0xd2: ++p; out = static_cast<std::int32_t>(Big<std::uint32_t>()); return true;
            case 0xd3: ++p; out = static_cast<std::int64_t>(Big<std::uint64_t>()); return true;
            // p has not moved, so the caller's error gives the position of the marker.
            default: return false;
        }
    }

    template <class I>
    I Int() {
        Need(1);
        std::int64_t v;
        if (!Integer(v)) Fail(std::string("an integer is expected for \"") + Field() + "\"");
        // Range is judged by the field and not by the encoded form: 5 sent in eight bytes fits a
        // 16-bit field, 70000 does not.
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
            Fail("integer " + std::to_string(v) + " does not fit \"" + Field() + "\"");
        return static_cast<I>(v);
    }

    double Number() {
        Need(1);
        const std::uint8_t b = *p;
        if (b == 0xca) {
            ++p;
            const std::uint32_t bits = Big<std::uint32_t>();
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
        }
        if (b == 0xcb) {
            ++p;
            const std::uint64_t bits = Big<std::uint64_t>();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        // Integers are taken for number fields too, since a packer may write 2.0 as 2. Beyond 2^53
        // the double may be rounded.
        std::int64_t v;
        if (!Integer(v)) Fail(std::string("a number is expected for \"") + Field() + "\"");
        return static_cast<double>(v);
    }

    void Skip() {
        SkipVisitor visitor;
        visitor.available = Remaining();
        // Parsing starts from begin with an offset, so the offset comes back as a position in the
        // whole tile and p can be set from it.
        std::size_t offset = static_cast<std::size_t>(p - begin);
        bool done = false;
        try {
            done = msgpack::parse(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin),
                                  offset, visitor);
        } catch (const std::exception&) {
            // Exceptions from the parser join the false result, and p stays put, so the error
            // names the start of the skipped value.
            done = false;
        }
        if (!done) Fail(visitor.refusal ? visitor.refusal : "a skipped value is malformed or cut short");
        p = begin + offset;
    }

    void Value(bool& v) {
        const std::uint8_t b = Byte();
        if (b == 0xc2)
            v = false;
        else if (b == 0xc3)
            v = true;
        else
            Fail(std::string("a boolean is expected for \"") + Field() + "\"");
    }
    void Value(std::int16_t& v) { v = Int<std::int16_t>(); }
    void Value(std::int32_t& v) { v = Int<std::int32_t>(); }
    void Value(std::int64_t& v) { v = Int<std::int64_t>(); }
    template <class D>
    D CheckedNumber() {
        const double d = Number();
        // Must come before the cast, since converting a finite double beyond float's range is
        // undefined.
        if (!tilecodec::FitsNumberField<D>(d))
            Fail(std::string("a number that is not finite or out of range for \"") + Field() + "\"");
        return static_cast<D>(d);
    }
    void Value(float& v) { v = CheckedNumber<float>(); }
    void Value(double& v) { v = CheckedNumber<double>(); }
    void Value(std::string& v) {
        std::string_view text;
        if (StrOrNil(text)) {
            if (!tilecodec::IsUtf8(text)) Fail(std::string("a string that is not UTF-8 for \"") + Field() + "\"");
            Charge(text.size());
            v.assign(text);
        } else {
            v.clear();
        }
    }

    template <class E>
    void Value(std::vector<E>& list) {
        list.clear();
        if (TryNil()) return;
        const std::uint32_t n = ArrayHeader();
        // ArrayHeader allows one element per byte left, but an element may be larger: 1000 doubles
        // charge 8000 bytes. Records behind pointers are charged on their own in Record.
        Charge(std::size_t{n} * sizeof(E));
        list.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            list.emplace_back();
            Element(list.back());
        }
    }
    template <class C>
    void Value(std::vector<std::vector<C>>& grid) {
        grid.clear();
        if (TryNil()) return;
        const std::uint32_t rows = ArrayHeader();
        if (rows > tilecodec::kMaxGridSide) Fail(std::string("too many rows in \"") + Field() + "\"");
        Charge(std::size_t{rows} * sizeof(std::vector<C>));
        grid.resize(rows);
        for (auto& row : grid) {
            // A nil row stays empty but keeps its index in the grid.
            if (TryNil()) continue;
            const std::uint32_t cells = ArrayHeader();
            if (cells > tilecodec::kMaxGridSide) Fail(std::string("too long a row in \"") + Field() + "\"");
            Charge(std::size_t{cells} * sizeof(C));
            row.resize(cells);
            for (C& cell : row) Value(cell);
        }
    }
    void Value(std::shared_ptr<std::vector<OsmShape>>& holes) {
        holes.reset();
        if (TryNil()) return;
        const std::uint32_t n = ArrayHeader();
        auto list = std::make_shared<std::vector<OsmShape>>();
        // Reading a hole changes field through its own keys, so the name is kept and put back for
        // errors about the next hole.
        const char* name = field;
        for (std::uint32_t i = 0; i < n; ++i) {
            // A nil hole has no vertices: leaving it out changes no index.
            if (TryNil()) continue;
            // Charged per hole and not up front for n, as nil entries make nothing.
            Charge(sizeof(OsmShape));
            Into(list->emplace_back());
            field = name;
        }
        holes = std::move(list);
    }
    template <class R>
    void Value(std::shared_ptr<R>& record) {
        const char* name = field;
        record = Record<R>();
        field = name;
    }

    template <class E>
    void Element(E& element) {
        if constexpr (requires { typename E::element_type; }) {
            const char* name = field;
            element = Record<typename E::element_type>();
            field = name;
        } else {
            Value(element);
        }
    }

    const std::uint8_t* begin;
    const std::uint8_t* p;
    const std::uint8_t* end;
    // What one tile may make, in bytes: a multiple of its size.
    std::size_t budget;
    // The key being read, for error texts.
    const char* field = nullptr;
};

template <class T>
std::string TypeLabel() {
    return TypeName(typeid(T));
}

}  // namespace

namespace TileCodec {

template <class T>
std::vector<std::uint8_t> EncodeMessagePack(const T* record) {
    std::vector<std::uint8_t> bytes;
    Writer writer(bytes);
    // A null record gives the single byte c0.
    writer.Record(record);
    return bytes;
}

template <class T>
TileResult<T> DecodeMessagePack(std::span<const std::uint8_t> bytes, const MessagePackOptions& options) {
    TileResult<T> result;
    if (!options.Knows<T>()) {
        result.error = "no MessagePack formatter for " + TypeLabel<T>();
        return result;
    }
    try {
        Reader reader(bytes);
        result.record = reader.Record<T>();
    } catch (const std::exception& e) {
        result.record.reset();
        result.error = e.what();
        return result;
    }
    // Reached only after a decode without error; nil gives no record and registers nothing.
    if constexpr (std::is_same_v<T, CityData>)
        if (result.record) CityData::Register(result.record);
    return result;
}

#define CR_TILE_RECORD(T)                                                              \
    template std::vector<std::uint8_t> EncodeMessagePack<T>(const T*);                 \
    template TileResult<T> DecodeMessagePack<T>(std::span<const std::uint8_t>, const MessagePackOptions&);
CR_FOR_EACH_TILE_RECORD(CR_TILE_RECORD)
#undef CR_TILE_RECORD

}  // namespace TileCodec
