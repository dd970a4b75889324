/*
 * Tests the codec that turns map tiles into records and back, in MessagePack and in JSON. Exact
 * bytes pin down the written format, and handmade input checks what the reader takes: unknown
 * keys, other key orders and other integer widths pass, while wrong lengths, deep nesting, values
 * out of range and malformed text give an error. Decoding city tiles needs the installed resolver
 * and registers the result, so the fixture installs the one and clears the other. The last test
 * stands outside the fixture because it starts from the state before installation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <msgpack.hpp>

#include "engine/log/Log.h"
#include "mapdata/tiles/TileCodec.h"
#include "../TileSamples.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Hand-made MessagePack, for bytes the encoder would never write.
class Pack {
public:
    Pack() : packer(buffer) {}
    // Writes just the header; the caller must add the n pairs itself, and nothing here checks the
    // count. The comma drops the packer's own result so that calls chain on *this.
    Pack& Map(std::uint32_t n) { return packer.pack_map(n), *this; }
    Pack& Array(std::uint32_t n) { return packer.pack_array(n), *this; }
    // The length counts bytes and the text is copied as it is, so a test can also write a string
    // that is not UTF-8.
    Pack& Str(std::string_view s) {
        packer.pack_str(static_cast<std::uint32_t>(s.size()));
        packer.pack_str_body(s.data(), static_cast<std::uint32_t>(s.size()));
        return *this;
    }
    // The packer picks the shortest form for the value, so a test that needs a certain width has
    // to write it with Raw.
    Pack& Int(std::int64_t v) { return packer.pack_int64(v), *this; }
    Pack& Float(float v) { return packer.pack_float(v), *this; }
    Pack& Nil() { return packer.pack_nil(), *this; }
    Pack& True() { return packer.pack_true(), *this; }
    // Appends bytes past the packer, for forms it would not choose itself. Together they must make
    // up whatever the enclosing header still expects.
    Pack& Raw(std::initializer_list<std::uint8_t> raw) {
        for (auto b : raw) buffer.write(reinterpret_cast<const char*>(&b), 1);
        return *this;
    }
    Bytes Done() const { return Bytes(buffer.data(), buffer.data() + buffer.size()); }

private:
    // Has to stay in front of packer: members are built in this order, and packer keeps a
    // reference to the buffer.
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer;
};

// A number becomes one byte and a text its characters without the closing zero, so {0xA5, "water"}
// makes six bytes. Length bytes are not worked out here; the caller writes them.
Bytes Ascii(std::initializer_list<std::variant<int, const char*>> parts) {
    Bytes out;
    for (const auto& part : parts) {
        if (std::holds_alternative<int>(part))
            out.push_back(static_cast<std::uint8_t>(std::get<int>(part)));
        else
            for (const char* c = std::get<const char*>(part); *c; ++c) out.push_back(static_cast<std::uint8_t>(*c));
    }
    return out;
}

class TileCodecTest : public ::testing::Test {
protected:
    // The default is shared by the whole process and another test resets it, so it is installed
    // before each test.
    void SetUp() override { MessagePackOptions::InstallDefault(); }
    void TearDown() override { CityData::CleanStatic(); }
};

TEST_F(TileCodecTest, EncoderWritesTheExactBytesOfTheFormat) {
    const WaterData empty;
    // A record with nothing in it still writes its five keys, each with nil (0xC0) and not an
    // empty array. The map header takes 1 byte and the pairs 7 + 9 + 5 + 5 + 8, which makes 35.
    const Bytes water = TileCodec::EncodeMessagePack(&empty);
    EXPECT_EQ(water, Ascii({0x85, 0xA5, "water", 0xC0, 0xA7, "beaches", 0xC0, 0xA3, "poi", 0xC0, 0xA3, "sea", 0xC0,
                            0xA6, "rivers", 0xC0}));
    EXPECT_EQ(water.size(), 35u);
    auto back = TileCodec::DecodeWaterTile(water);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_TRUE(back.record->water.empty() && back.record->beaches.empty() && back.record->poi.empty() &&
                back.record->sea.empty() && back.record->rivers.empty());

    OsmShape shape;
    shape.id = 7;
    shape.x = {1.5f};
    shape.y = {2.5f};
    // 0x91 heads an array of one and 0xCA a big-endian float: 1.5 is 3F C0 00 00. The empty
    // triangle list is nil, while the length is written even at zero.
    const Bytes bytes = TileCodec::EncodeMessagePack(&shape);
    EXPECT_EQ(bytes, Ascii({0x85, 0xA2, "id", 0x07, 0xA1, "x", 0x91, 0xCA, 0x3F, 0xC0, 0x00, 0x00, 0xA1, "y", 0x91,
                            0xCA, 0x40, 0x20, 0x00, 0x00, 0xA3, "tri", 0xC0, 0xA7, "lengthM", 0xCA, 0x00, 0x00,
                            0x00, 0x00}));
    EXPECT_EQ(bytes.size(), 39u);

    // Pair counts and key order of the longer records, and shortest integers.
    OsmRoute road;
    // The values lie around the limits of the one-byte integer form. 200 is above 127 and takes
    // 0xCC plus a byte, -33 is one below -32 and takes 0xD0 plus 0xDF, and -1 fits into the single
    // byte 0xFF.
    road.source = 200;
    road.target = -33;
    road.roadClass = -1;
    const Bytes route = TileCodec::EncodeMessagePack(&road);
    const Bytes head = Ascii({0x8B, 0xA1, "s", 0xCC, 200, 0xA1, "t", 0xD0, 0xDF, 0xA1, "b", 0xC2, 0xA1, "r", 0xFF,
                              0xA1, "n", 0xC0, 0xA4, "meta", 0xC0, 0xA2, "id", 0x00});
    // Only the start is compared; its first byte 0x8B already announces eleven pairs for the whole
    // record.
    EXPECT_EQ(Bytes(route.begin(), route.begin() + head.size()), head);
    // A null record is a lone nil, unlike the empty record below, which keeps its six keys.
    EXPECT_EQ(TileCodec::EncodeMessagePack<CityData>(nullptr), Bytes{0xC0});
    const CityData noCity;
    EXPECT_EQ(TileCodec::EncodeMessagePack(&noCity),
              Ascii({0x86, 0xA1, "b", 0xC0, 0xA1, "h", 0xC0, 0xA1, "c", 0xC0, 0xA1, "p", 0xC0, 0xA2, "mg", 0xC0,
                     0xA1, "i", 0xC0}));
}

// Eleven route pairs in table order, with the given "r" value bytes.
Bytes RouteWithClass(std::initializer_list<std::uint8_t> r) {
    // The tested value stands between two ordinary pairs. A reader that took the wrong number of
    // bytes for it would lose its place at the key "s".
    Pack p;
    p.Map(3).Str("id").Int(5).Str("r").Raw(r).Str("s").Int(1);
    return p.Done();
}

TEST_F(TileCodecTest, DecoderReadsWhatTheFormatAllowsAndRefusesTheRest) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool decodes;
        std::function<void(const OsmRoute&)> check;
    };
    Pack reordered;
    // x and y are equally long but do not follow each other, so their lengths can be compared only
    // after both are read. The unknown key holds maps and arrays inside each other, and skipping
    // it must end exactly before x.
    reordered.Map(6)
        .Str("lengthM").Int(12)  // an integer form for a float field
        .Str("n").Str("Rue Grimaldi")
        .Str("extra").Map(2).Str("deep").Array(2).Map(1).Str("k").Nil().Str("z").Str("w").Float(1)
        .Str("x").Array(1).Float(3)
        .Str("ID").Int(99)
        .Str("y").Array(1).Float(4);
    Pack twice;
    twice.Map(2).Str("s").Int(1).Str("s").Int(2);
    const Bytes valid = TileCodec::EncodeMessagePack(tilesamples::Road(41).get());

    // For roadClass the width of the integer form does not matter, only the value: eight bytes
    // holding 9 are accepted, and D0 FB is -5. CD 9C 40 is 40000, above the 16-bit limit of 32767,
    // and is refused and not wrapped to a negative number.
    const Case cases[] = {
        {"keys in another order, unknown keys skipped, missing keys zero", reordered.Done(), true,
         [](const OsmRoute& r) {
             EXPECT_EQ(r.name, "Rue Grimaldi");
             EXPECT_FLOAT_EQ(r.lengthM, 12);
             EXPECT_EQ(r.x, std::vector<float>{3});
             EXPECT_EQ(r.y, std::vector<float>{4});
             EXPECT_EQ(r.id, 0) << "\"ID\" is not \"id\"";
             EXPECT_EQ(r.roadClass, 0);
             EXPECT_EQ(r.source, 0);
             EXPECT_FALSE(r.isBridge);
             EXPECT_EQ(r.HashName(), OsmRoute::kOwnName);
         }},
        {"r as uint8", RouteWithClass({0xCC, 200}), true, [](const OsmRoute& r) { EXPECT_EQ(r.roadClass, 200); }},
        {"r as int8", RouteWithClass({0xD0, 0xFB}), true, [](const OsmRoute& r) { EXPECT_EQ(r.roadClass, -5); }},
        {"r as int16", RouteWithClass({0xD1, 0x80, 0x00}), true,
         [](const OsmRoute& r) { EXPECT_EQ(r.roadClass, -32768); }},
        {"r as uint64 in range", RouteWithClass({0xCF, 0, 0, 0, 0, 0, 0, 0, 9}), true,
         [](const OsmRoute& r) { EXPECT_EQ(r.roadClass, 9); }},
        {"r of 40000", RouteWithClass({0xCD, 0x9C, 0x40}), false, nullptr},
        {"r as a string", RouteWithClass({0xA1, '3'}), false, nullptr},
        {"r as a float", RouteWithClass({0xCA, 0x3F, 0xC0, 0x00, 0x00}), false, nullptr},
        {"a key twice keeps the later value", twice.Done(), true, [](const OsmRoute& r) { EXPECT_EQ(r.source, 2); }},
        {"nil", {0xC0}, true, nullptr},
        {"the encoder's own bytes", valid, true, [](const OsmRoute& r) { EXPECT_EQ(r.roadClass, 30000); }},
        {"truncated by one byte", Bytes(valid.begin(), valid.end() - 1), false, nullptr},
        {"truncated inside a key", Bytes(valid.begin(), valid.begin() + 3), false, nullptr},
        {"empty", {}, false, nullptr},
        {"no map header", {0x92, 0x01, 0x02}, false, nullptr},
        {"a nil key", {0x81, 0xC0, 0x01}, false, nullptr},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = TileCodec::DecodeMessagePack<OsmRoute>(c.bytes);
        EXPECT_EQ(result.ok(), c.decodes) << result.error;
        if (!c.decodes) {
            // A refusal must not hand out a half-filled record.
            EXPECT_EQ(result.record, nullptr);
        }
        // Refused cases and some accepted ones carry no check. The nil case is one of these: it
        // has to decode without error, and nothing is asked about its record.
        if (c.check) {
            ASSERT_NE(result.record, nullptr);
            c.check(*result.record);
        }
    }
    EXPECT_TRUE(log.Records().empty()) << "the loader logs a failed tile, not the codec";
}

TEST_F(TileCodecTest, HolesArePlainShapesAndTrianglesMayAddressThem) {
    Pack p;
    // Triangle indices run on from the outer ring into the holes. The ring has vertices 0 to 2 and
    // the first hole adds one, so 3 is the highest valid index.
    p.Map(4)
        .Str("x").Array(3).Float(0).Float(1).Float(1)
        .Str("y").Array(3).Float(0).Float(0).Float(1)
        .Str("holes").Array(2)
            .Map(3).Str("meta").Array(1).Str("inner=yes").Str("x").Array(1).Float(5).Str("y").Array(1).Float(6)
            .Nil()
        .Str("tri").Array(3).Int(0).Int(2).Int(3);  // 3 is the hole's first vertex
    auto result = TileCodec::DecodeMessagePack<OsmPolygon>(p.Done());
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_TRUE(result.record->holes);
    // Unlike the city lists, where an absent element keeps its place, the hole list drops a nil.
    ASSERT_EQ(result.record->holes->size(), 1u) << "a nil hole holds no vertex";
    EXPECT_EQ((*result.record->holes)[0].x, std::vector<float>{5});
    EXPECT_EQ(result.record->tri, (std::vector<int>{0, 2, 3}));
}

// Bytes from the network: each refused before it can crash, hang or allocate.
TEST_F(TileCodecTest, HostileTilesAreRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The array headers always match the vectors given, so the bytes are well formed and only the
    // values can be the reason for a refusal.
    auto shapeWith = [](std::vector<float> x, std::vector<float> y, std::vector<int> tri) {
        Pack p;
        p.Map(3).Str("x").Array(static_cast<std::uint32_t>(x.size()));
        for (float v : x) p.Float(v);
        p.Str("y").Array(static_cast<std::uint32_t>(y.size()));
        for (float v : y) p.Float(v);
        p.Str("tri").Array(static_cast<std::uint32_t>(tri.size()));
        for (int v : tri) p.Int(v);
        return p.Done();
    };
    Bytes deep;
    // The bytes are complete: one key, 100000 arrays of one element each, and a nil at the core.
    // Only the depth can be refused, and a reader that recursed once per level could run out of
    // stack.
    deep.insert(deep.end(), {0x81, 0xA3, 'z', 'z', 'z'});
    deep.insert(deep.end(), 100000, 0x91);  // unknown value nested 100000 deep
    deep.push_back(0xC0);
    // A nil row takes one byte, so this tile is small and the number of rows alone has to be
    // refused. The next helper does the same for the width of a single row.
    auto bigRows = [] {
        Pack p;
        p.Map(1).Str("f").Array(1025);
        for (int i = 0; i < 1025; ++i) p.Nil();
        return p.Done();
    };
    auto longRow = [] {
        Pack p;
        p.Map(1).Str("hasWater").Array(1).Array(2000);
        for (int i = 0; i < 2000; ++i) p.Int(0);
        return p.Done();
    };
    struct Case {
        const char* name;
        Bytes bytes;
        bool asGrid;
    };
    // The first cases announce far more than follows. DD FF FF FF FF promises 4294967295 elements
    // with one byte behind it, so a count has to be held against the bytes left before memory is
    // reserved for it. The same goes for the unknown key "q", whose value is skipped and not
    // stored. 0xC1 is the one code that MessagePack never uses.
    const Case cases[] = {
        {"array claiming 2^32-1 elements", Ascii({0x81, 0xA1, "x", 0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0xCA}), false},
        {"map claiming 2^32-1 pairs", {0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xA1, 'x'}, false},
        {"skipped array claiming 2^32-1 elements", Ascii({0x81, 0xA1, "q", 0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}),
         false},
        {"skipped map claiming 2^32-1 pairs", Ascii({0x81, 0xA1, "q", 0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}), false},
        {"string longer than the tile", Ascii({0x81, 0xA4, "name", 0xDB, 0x7F, 0xFF, 0xFF, 0xFF, 'a'}), false},
        {"skipped string longer than the tile", Ascii({0x81, 0xA1, "q", 0xDB, 0x7F, 0xFF, 0xFF, 0xFF, 'a'}), false},
        {"unknown value nested too deep", deep, false},
        {"a byte that is no MessagePack", Ascii({0x81, 0xA1, "q", 0xC1}), false},
        {"infinite x", shapeWith({inf}, {0}, {}), false},
        {"NaN y", shapeWith({0}, {nan}, {}), false},
        {"x and y of unequal length", shapeWith({0, 1}, {0}, {}), false},
        {"triangle index past the vertices", shapeWith({0, 1, 2}, {0, 1, 2}, {0, 1, 3}), false},
        {"negative triangle index", shapeWith({0, 1, 2}, {0, 1, 2}, {0, -1, 2}), false},
        {"id past int64", Ascii({0x81, 0xA2, "id", 0xCF, 0xFF, 0, 0, 0, 0, 0, 0, 0}), false},
        {"1025 grid rows", bigRows(), true},
        {"a grid row of 2000 cells", longRow(), true},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two cases are decoded as a grid, since their keys belong to that record type.
        const std::string error = c.asGrid ? TileCodec::DecodeMessagePack<MinigridData>(c.bytes).error
                                           : TileCodec::DecodeMessagePack<OsmPolygon>(c.bytes).error;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(log.Records().empty());
    // The same helper with proper values passes, which shows that the refusals above come from the
    // changed values.
    EXPECT_TRUE(TileCodec::DecodeMessagePack<OsmPolygon>(shapeWith({0, 1, 2}, {0, 1, 2}, {0, 1, 2})).ok());

    // A tile of many empty records would make far more than its size: refused.
    Pack flood;
    // Each empty map is one byte in the tile but would become a whole building record in memory.
    // The tile is only about 60 KB and well formed, so looking at the input size is not enough.
    flood.Map(1).Str("b").Array(60000);
    for (int i = 0; i < 60000; ++i) flood.Map(0);
    EXPECT_NE(TileCodec::DecodeCityDataTile(flood.Done(), DataFormat::MSGPACK).error, "");
}

Bytes HostileTile(const std::string& name) {
    std::ifstream in(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/hostile/" + name, std::ios::binary);
    // A file that cannot be opened gives an empty result and no error. Callers therefore assert
    // that there are bytes, because an empty tile is refused as well and the test would pass for
    // nothing.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(TileCodecTest, FuzzedTilesWhoseJsonFormCouldNotBeWrittenOrReadAreRefused) {
    for (const char* name : {"city-nan-lengthM-no-json-form.bytes", "city-road-name-not-utf8-json-writer-throws.bytes"}) {
        SCOPED_TRACE(name);
        const Bytes bytes = HostileTile(name);
        ASSERT_FALSE(bytes.empty());
        const auto tile = TileCodec::DecodeCityDataTile(bytes, DataFormat::MSGPACK);
        EXPECT_FALSE(tile.ok());
        EXPECT_FALSE(tile.record);
    }
    const Bytes beach = HostileTile("water-beach-point-1e30-plane-index.bytes");
    ASSERT_FALSE(beach.empty());
    const auto water = TileCodec::DecodeWaterTile(beach);
    EXPECT_FALSE(water.ok());
    // Checks the reason too, so that a refusal over something else does not count.
    EXPECT_NE(water.error.find("outside the world"), std::string::npos) << water.error;
}

TEST_F(TileCodecTest, EveryNumberIsFiniteEveryPositionInTheWorldAndEveryStringUtf8) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Writes a route with a single pair. The value comes from a callback, so a case can also put
    // in raw bytes.
    auto route = [](std::function<void(Pack&)> value, const char* key) {
        Pack p;
        p.Map(1).Str(key);
        value(p);
        return p.Done();
    };
    auto text = [&](std::string s) { return route([s](Pack& p) { p.Str(s); }, "n"); };
    auto length = [&](float v) { return route([v](Pack& p) { p.Float(v); }, "lengthM"); };
    // y stays at 0, so x alone decides. The edge itself is allowed: 20037508 is even and floats of
    // this size are 2 apart, so the value is stored exactly and rounding cannot push it over.
    auto point = [](float x) {
        Pack p;
        p.Map(2).Str("x").Array(1).Float(x).Str("y").Array(1).Float(0);
        return p.Done();
    };
    // The refused texts break different UTF-8 rules. C0 AF spells the slash in two bytes, ED A0 80
    // would be U+D800, and F4 90 80 80 would be U+110000, one past the last code point. The float
    // 64 is finite by itself but exceeds the float limit of about 3.4e38, so it would turn
    // infinite when narrowed.
    const struct {
        const char* name;
        Bytes bytes;
        bool ok;
    } cases[] = {
        {"NaN length", length(nan), false},
        {"infinite length", length(-inf), false},
        {"a float 64 beyond the float range (1e39)",
         route([](Pack& p) { p.Raw({0xcb, 0x48, 0x07, 0x82, 0x87, 0xf4, 0x9c, 0x4a, 0x1d}); }, "lengthM"), false},
        {"a finite length", length(12.5f), true},
        {"a lone continuation byte", text("\x9f"), false},
        {"a sequence cut short", text("ab\xc3"), false},
        {"an overlong slash", text("\xc0\xaf"), false},
        {"a surrogate", text("\xed\xa0\x80"), false},
        {"beyond U+10FFFF", text("\xf4\x90\x80\x80"), false},
        {"UTF-8 road name", text("Krak\xc3\xb3w \xe2\x82\xac \xf0\x9f\x9a\x92"), true},
        {"a point at 1e30", point(1e30f), false},
        {"a point beyond the world's edge", point(2.1e7f), false},
        {"a point on the world's edge", point(20037508.0f), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TileCodec::DecodeMessagePack<OsmRoute>(c.bytes).ok(), c.ok)
            << TileCodec::DecodeMessagePack<OsmRoute>(c.bytes).error;
    }
    // The JSON form has no NaN, but a number beyond the float range.
    EXPECT_FALSE(TileCodec::DecodeJson<OsmRoute>(R"({"lengthM": 1e39})").ok());
    // Just under the float limit and accepted: a length has to be finite but is not held to the
    // bounds of a position.
    EXPECT_TRUE(TileCodec::DecodeJson<OsmRoute>(R"({"lengthM": 1e38})").ok());
}

TEST_F(TileCodecTest, RecordsSurviveBothFormsAndTheJsonFormUsesFieldNames) {
    const auto city = tilesamples::City();
    // These bytes are the yardstick. Both decoded tiles are encoded again and compared with them,
    // which covers the written fields without naming each one.
    const Bytes packed = TileCodec::EncodeMessagePack(city.get());
    const std::string json = TileCodec::EncodeJson(city.get());
    // Tiles other tests of the process still hold stay registered.
    const std::size_t registeredBefore = CityData::AllCityData().size();

    auto fromPack = TileCodec::DecodeCityDataTile(packed, DataFormat::MSGPACK);
    ASSERT_TRUE(fromPack.ok()) << fromPack.error;
    auto fromJson = TileCodec::DecodeCityDataTile(
        std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()), DataFormat::JSON);
    ASSERT_TRUE(fromJson.ok()) << fromJson.error;
    EXPECT_EQ(TileCodec::EncodeMessagePack(fromPack.record.get()), packed) << "MessagePack round trip";
    EXPECT_EQ(TileCodec::EncodeMessagePack(fromJson.record.get()), packed) << "JSON gives the same records";
    EXPECT_EQ(CityData::AllCityData().size(), registeredBefore + 2) << "decoded tiles are registered";

    const CityData& c = *fromJson.record;
    ASSERT_EQ(c.buildings.size(), 3u);
    EXPECT_EQ(c.buildings[1], nullptr) << "an absent element stays in place";
    EXPECT_EQ(c.buildings[0]->address, "Avenue de la Costa 7");
    EXPECT_FLOAT_EQ(c.buildings[0]->height, 12.5f);
    // Needs more than 32 bits; an int on the way would turn it into another number.
    EXPECT_EQ(c.highways[1]->source, 1000000000042);
    EXPECT_EQ(c.highways[0]->roadClass, 30000);
    EXPECT_TRUE(c.poi[0]->isBuilding);
    EXPECT_EQ(c.minigridData->fireFuel[1][2], 13.5);
    // This is 2^32, which would become 0 if it passed through 32 bits.
    EXPECT_EQ(c.intersectingAreas[1], 4294967296LL);

    // A hand-written tile with the field names; unknown members are ignored.
    const std::string hand = R"({"highways":[{"id":4,"source":1,"target":2,"isBridge":true,"roadClass":-1,
        "name":"Quai Antoine 1er","x":[1,2],"y":[3,4],"tri":null,"lengthM":2.5,"comment":{"any":[1]}}],
        "minigridData":{"resolution":8,"fireFuel":[[1.5,2]],"fireInitEnergy":null,"hasWater":[[0,1]]},
        "buildings":null,"intersectingAreas":[9]})";
    // A JSON null for tri and fireInitEnergy gives empty lists, just as nil does in MessagePack.
    auto handTile = TileCodec::DecodeJson<CityData>(hand);
    ASSERT_TRUE(handTile.ok()) << handTile.error;
    const OsmRoute& road = *handTile.record->highways.at(0);
    EXPECT_EQ(road.name, "Quai Antoine 1er");
    EXPECT_TRUE(road.isBridge);
    EXPECT_EQ(road.roadClass, -1);
    EXPECT_EQ(handTile.record->minigridData->resolution, 8);
    EXPECT_TRUE(handTile.record->minigridData->fireInitEnergy.empty());

    // JSON is held to the same rules as MessagePack. In the triangle case there is one vertex, so
    // 0 is the only valid index and 1 is refused. The text null parses as JSON but holds no city,
    // so it is an error too.
    const std::pair<const char*, std::string> refused[] = {
        {"roadClass 40000", R"({"highways":[{"roadClass":40000}]})"},
        {"a fractional id", R"({"buildings":[{"id":1.5}]})"},
        {"unequal x and y", R"({"poi":[{"x":[1,2],"y":[1]}]})"},
        {"a huge coordinate", R"({"poi":[{"x":[1e300],"y":[1]}]})"},
        {"a triangle past the vertices", R"({"constructionAreas":[{"x":[1],"y":[1],"tri":[0,0,1]}]})"},
        {"a string for a bool", R"({"poi":[{"isBuilding":"yes"}]})"},
        {"malformed text", R"({"buildings":[)"},
        {"null", "null"},
        {"nested too deep", std::string(5000, '[') + std::string(5000, ']')},
    };
    for (const auto& [name, text] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TileCodec::DecodeCityDataTile(
                         std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), DataFormat::JSON)
                         .ok());
    }

    const auto water = tilesamples::Water();
    auto waterBack = TileCodec::DecodeWaterTile(TileCodec::EncodeMessagePack(water.get()));
    ASSERT_TRUE(waterBack.ok()) << waterBack.error;
    // Both sides are turned into JSON, so a mismatch shows up with readable field names.
    EXPECT_EQ(TileCodec::EncodeJson(waterBack.record.get()), TileCodec::EncodeJson(water.get()));
    EXPECT_EQ(waterBack.record->rivers[0]->name, "Le Vallon");
}

TEST(TileFormattersTest, MapRecordsNeedTheInstalledResolver) {
    // Puts the process back to the state before installation. This is a plain TEST, since the
    // SetUp of TileCodecTest would install the default first.
    MessagePackOptions::ResetDefaultForTests();
    const CityData empty;
    // Encoded while nothing is installed and decoded both before and after installation, so the
    // resolver is what makes the difference between the two results.
    const Bytes bytes = TileCodec::EncodeMessagePack(&empty);
    auto before = TileCodec::DecodeCityDataTile(bytes, DataFormat::MSGPACK);
    EXPECT_NE(before.error.find("no MessagePack formatter for CityData"), std::string::npos) << before.error;

    EXPECT_EQ(GeneratedResolver::Instance().GetFormatter(typeid(CityData)), 8);
    EXPECT_EQ(GeneratedResolver::Instance().GetFormatter(typeid(WaterData)), 20);
    // -1 means that a resolver does not know the type. Map records and plain strings are each
    // known to only one of the two, so a lookup that asks both finds a clear owner.
    EXPECT_EQ(GeneratedResolver::Instance().GetFormatter(typeid(std::string)), -1);
    EXPECT_EQ(StandardResolver::Instance().GetFormatter(typeid(CityData)), -1);

    MessagePackOptions::InstallDefault();
    EXPECT_TRUE(MessagePackOptions::DefaultInstalled());
    EXPECT_EQ(MessagePackOptions::Default().Resolve(typeid(CityData)), &GeneratedResolver::Instance());
    EXPECT_EQ(MessagePackOptions::Default().Resolve(typeid(std::string)), &StandardResolver::Instance());
    EXPECT_TRUE(TileCodec::DecodeCityDataTile(bytes, DataFormat::MSGPACK).ok());
    EXPECT_EQ(TileCodec::DecodeCityDataTile({}, DataFormat::MSGPACK).ok(), false);
    // A lone nil is valid MessagePack and decodes without error for a route, but for a city tile
    // it is an error, so success there means that a record came back.
    EXPECT_EQ(TileCodec::DecodeCityDataTile(Bytes{0xC0}, DataFormat::MSGPACK).error, "the tile holds no city data");
    EXPECT_STREQ(ExtForFormat(DataFormat::JSON), "json");
    EXPECT_STREQ(ExtForFormat(DataFormat::MSGPACK), "bytes");
    // The decode that succeeded registered its tile, and no fixture cleans up here. The resolver
    // stays installed.
    CityData::CleanStatic();
}

}  // namespace
