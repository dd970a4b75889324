#pragma once
// A per-user folder of its own for each test, a current game in it, the save
// menu's statics as a fake, and helpers to plant and read files. The readers
// wait for the saves queued on the save writer's worker, as the game's own do.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/saves/SaveWriter.h"
#include "engine/core/testing/SeamSwap.h"
#include "start/GameSaves.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelSettings.h"

class FakeSaveMenu : public ISaveMenu {
public:
    bool signedIn = true;
    bool signInThrows = false;
    bool CheckGooglePlayServiceWasLogged() override {
        if (signInThrows) throw std::runtime_error("no platform services");
        return signedIn;
    }
};

// A free game in a city of one district (id 42).
inline std::shared_ptr<LevelData> MakeGame(int dutyNumber = 7) {
    auto game = std::make_shared<LevelData>();
    game->dutyNumber = dutyNumber;
    auto city = std::make_shared<DistrictsData>();
    city->name = "Monaco";
    city->lat = 43.73f;
    city->lon = 7.42f;
    auto district = std::make_shared<DistrictBounds>();
    district->id = 42;
    district->name = "Monte-Carlo";
    district->country = "Monaco";
    district->region = "Monaco region";
    district->isoCode = "MC";
    city->areas.push_back(district);
    game->districtsData = city;
    return game;
}

// While held, no file this process writes may grow beyond `bytes`: a write
// past it fails with EFBIG, as a full disk fails with ENOSPC (the signal the
// kernel sends for it is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldSignal_ = SIG_DFL;
};

class SaveFolderTest {
public:
    SaveFolderTest() {
        user = root / "user";
        EXPECT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
        folder = GameSaves::GetSaveDirectory();
        ModelSettings::Source() = [] { return ModelSettings{}; };
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        GameSaves::menu = &menu;
        game = MakeGame();
    }
    ~SaveFolderTest() {
        SaveWriter::Hold(false);
        SaveWriter::Wait();
        engine::Paths::Reset();
    }

    std::string PathOf(const std::string& fileName) const { return folder + "/" + fileName; }
    bool Exists(const std::string& fileName) const {
        SaveWriter::Wait();
        return std::filesystem::exists(PathOf(fileName));
    }

    static std::string Read(const std::string& path) {
        SaveWriter::Wait();
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Sets a file's last write time (seconds since 1970).
    static void SetFileTime(const std::string& path, int64_t unixSeconds) {
        struct timespec times[2] = {{unixSeconds, 0}, {unixSeconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    // A summary file as the save list reads it.
    void WriteSummary(const std::string& name, int64_t ticks, const std::string& version,
                      const std::string& fileName = {}) {
        SavesData::SaveData s;
        s.fileName = fileName.empty() ? name : fileName;
        s.dateTimestamp = ticks;
        s.saveVersion = version;
        Write(PathOf(name + ".info.json"), Serializer::ObjectToJsonFast(s, false));
    }
    std::shared_ptr<SavesData::SaveData> ReadSummary(const std::string& name) const {
        return Serializer::ParseJsonFast<SavesData::SaveData>(Read(PathOf(name + ".info.json")));
    }
    std::shared_ptr<LevelData> ReadGame(const std::string& name) const {
        SaveWriter::Wait();
        return Serializer::LoadObjectGraph<LevelData>(PathOf(name + ".json"));
    }
    // Writes a game file directly, as an earlier run left it.
    void PlantGame(const std::string& fileName, const std::shared_ptr<LevelData>& g) const {
        std::filesystem::create_directories(folder);
        Serializer::SaveObjectGraph(PathOf(fileName), g);
    }

    engine::testing::TemporaryFolder temporary{"saves"};
    std::filesystem::path root = temporary.path(), user;
    std::string folder;
    FakeSaveMenu menu;
    std::shared_ptr<LevelData> game;
    engine::LogCapture log;
    // The slots the constructor fills, given back when the folder goes.
    SeamSwap<std::remove_reference_t<decltype(ModelSettings::Source())>> keptSettings_{ModelSettings::Source()};
    SeamSwap<std::remove_reference_t<decltype(LevelDataHelper::levelDataProvider())>> keptGame_{
        LevelDataHelper::levelDataProvider()};
    SeamSwap<decltype(GameSaves::menu)> keptMenu_{GameSaves::menu};
};
