// Cut and damaged copies of valid tiles must decode or be refused: never a
// crash, a hang, undefined behaviour or a huge allocation (run under the
// sanitizers).
#include <gtest/gtest.h>

#include <random>

#include "engine/log/Log.h"
#include "mapdata/tiles/TileCodec.h"
#include "../TileSamples.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each variant goes through both binary decoders, whichever kind of tile it was cut from, so each
// decoder is also fed the other's layout.
class TileFuzzTest : public ::testing::Test {
protected:
    void SetUp() override { MessagePackOptions::InstallDefault(); }
    void TearDown() override { CityData::CleanStatic(); }

    // A decoded variant re-encodes in both forms, and its JSON form reads
    // back: whatever it holds passed the checks.
    static void Decode(const Bytes& bytes, int& decoded) {
        auto city = TileCodec::DecodeCityDataTile(bytes, DataFormat::MSGPACK);
        // A refused tile must leave no record behind, and an accepted one must carry it; the code
        // below relies on this before it uses the pointer.
        EXPECT_EQ(city.ok(), city.record != nullptr);
        if (city.ok()) {
            ++decoded;
            (void)TileCodec::EncodeMessagePack(city.record.get());
            JsonFormReadsBack(city.record.get());
        }
        auto water = TileCodec::DecodeWaterTile(bytes);
        if (water.ok()) {
            (void)TileCodec::EncodeMessagePack(water.record.get());
            JsonFormReadsBack(water.record.get());
        }
    }
    template <class T>
    static void JsonFormReadsBack(const T* record) {
        std::string json;
        EXPECT_NO_THROW(json = TileCodec::EncodeJson(record));
        EXPECT_TRUE(TileCodec::DecodeJson<T>(json).ok()) << json.substr(0, 200);
    }
};

TEST_F(TileFuzzTest, TruncatedAndBitFlippedTilesNeverFault) {
    const auto city = tilesamples::City();
    const Bytes tiles[] = {TileCodec::EncodeMessagePack(city.get()),
                           TileCodec::EncodeMessagePack(tilesamples::Water().get())};
    // The fixed seed makes a failure repeatable. Plain remainders are used because the standard
    // fixes the output of mt19937 but not that of the distribution classes.
    std::mt19937 random(20240611);
    engine::LogCapture log;
    int variants = 0, decoded = 0;
    for (const Bytes& tile : tiles) {
        // Starts with the empty input and stops one byte short of the whole tile.
        for (std::size_t cut = 0; cut < tile.size(); ++cut) {
            Decode(Bytes(tile.begin(), tile.begin() + cut), decoded);
            ++variants;
        }
        for (int i = 0; i < 2500; ++i) {
            Bytes damaged = tile;
            // One to four hits. They may fall on the same byte, and flipping one bit twice
            // restores it.
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int f = 0; f < flips; ++f) {
                const std::size_t at = random() % damaged.size();
                if (random() % 4 == 0)
                    damaged[at] = static_cast<std::uint8_t>(random());  // a whole new byte (length headers)
                else
                    damaged[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            }
            // Every fifth variant is also cut, to a length from 0 to one less than its size.
            if (i % 5 == 0) damaged.resize(random() % damaged.size());
            Decode(damaged, decoded);
            ++variants;
        }
    }
    // The damage loop alone gives 2 x 2500 = 5000 variants, so the cuts must add at least one
    // more.
    EXPECT_GT(variants, 5000);
    EXPECT_GT(decoded, 0) << "some flips land in values and still decode";
    EXPECT_TRUE(log.Records().empty());

    // The JSON form, cut and damaged.
    const std::string json = TileCodec::EncodeJson(city.get());
    for (int i = 0; i < 600; ++i) {
        std::string damaged = json;
        // The string holds 15 characters that matter to JSON syntax, numbers and literals; the
        // remainder by 15 leaves out its terminating zero.
        damaged[random() % damaged.size()] = "{}[],:\"0-e.9nul"[random() % 15];
        if (i % 3 == 0) damaged.resize(random() % damaged.size());
        auto result = TileCodec::DecodeCityDataTile(
            std::span(reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size()), DataFormat::JSON);
        EXPECT_EQ(result.ok(), result.record != nullptr);
    }
}

}  // namespace
