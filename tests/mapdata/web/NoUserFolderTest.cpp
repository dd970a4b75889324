// Without a per-user folder the map caches are off: no cache path is made
// (it would name a file at the root) and nothing is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "../FixtureWebService.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "mapdata/web/DataLoadStrategy.h"
#include "mapdata/web/DataLoaderRoutine.h"
#include "mapdata/web/GraphicDownloader.h"
#include "mapdata/web/WaterLoadStrategy.h"

namespace {

class NoUserFolderTest : public fixture::UserFolderFixture {
protected:
    void SetUp() override {
        UserFolderFixture::SetUp();
        // Comes after the base set-up, which makes a user folder. From here on UserDir() is empty,
        // as the test asserts before anything else.
        engine::Paths::Reset();
        GraphicDownloader::CleanStatic();
    }
    void TearDown() override {
        GraphicDownloader::CleanStatic();
        UserFolderFixture::TearDown();
    }
    const GeoTile tile{8527, 5972, 0, 0, 0, 0, 14};
};

TEST_F(NoUserFolderTest, MapCachesNameNoPathAndWriteNothing) {
    ASSERT_TRUE(engine::Paths::UserDir().empty());
    DataLoadStrategy city(DataFormat::MSGPACK, std::make_shared<LoadedData<CityData>>());
    WaterLoadStrategy water([](std::shared_ptr<WaterArea>) {}, false);
    DataLoader loader(1, 1, tile, DataFormat::MSGPACK);
    GraphicDownloader pictures(TileStyle::Quorvane_Shader);
    EXPECT_EQ(city.FilePathDisk(tile), "");
    EXPECT_EQ(water.FilePathDisk(tile), "");
    EXPECT_EQ(loader.FilePathDisk(tile), "");
    EXPECT_EQ(pictures.CachePath(tile), "");

    // Opened after the objects are built, so the check for warnings covers the cache calls alone.
    engine::LogCapture log;
    city.CacheResponse(tile, "bytes");
    water.CacheResponse(tile, "bytes");
    WebServiceManagerRoutines::Response answer;
    answer.request = std::make_shared<WebServiceManagerRoutines::FinishedRequest>();
    // The answer needs a body, because one without bytes is not queued in any case and the count
    // of 0 would prove nothing about the absent folder.
    answer.request->body = "png";
    pictures.CacheResponse(tile, answer);
    // Pictures are written later from the pending list, so an empty list is what shows that no
    // write will follow.
    EXPECT_EQ(GraphicDownloader::PendingFileWrites(), 0u);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty()) << "no write was even tried";
    EXPECT_FALSE(std::filesystem::exists("/Maps"));
}

}  // namespace
