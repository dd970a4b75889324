/*
 * Lets developer-command tests run against a console, user folder, model settings and current game
 * that belong to the test. SetUp starts the engine, switches to the temporary folder and only then
 * registers the commands; the fixtures built on it call it first and create the command set they
 * test afterwards. Members at the end of the class put this console and this game into global
 * slots, which is how code outside the test reaches them. Commands and TableNames give the two
 * sides of a comparison between what is registered and what a class lists in its table.
 */
#pragma once
// A console of the test's own, a temporary per-user folder with the
// configuration read afresh from it, a current game the test can set, and the
// gameplay set's commands the other libraries add in their installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/config/Config.h"
#include "app/console/ConfigCommands.h"
#include "calls/audio/AudioCommands.h"
#include "calls/dispatchers/DispatcherCommands.h"
#include "calls/radio/RadioCommands.h"
#include "calls/window/CallCommands.h"
#include "citybuilder/loading/TileCommands.h"
#include "citybuilder/traffic/TrafficCommands.h"
#include "city/area/AreaCommands.h"
#include "city/area/DistrictPoiCommands.h"
#include "city/grids/GridCommands.h"
#include "incidents/console/IncidentCommands.h"
#include "mapdata/poi/PoiCommands.h"
#include "mapdata/roads/RoadCommands.h"
#include "model/console/GameStateCommands.h"
#include "onsite/console/OnsiteCommands.h"
#include "services/credits/CreditsCommands.h"
#include "services/cutscenes/CutsceneCommands.h"
#include "services/errors/ErrorCommands.h"
#include "services/launcher/LauncherCommands.h"
#include "services/timeline/ScreenEffectCommands.h"
#include "ui/duty/root/ListRowCommands.h"
#include "ui/management/summary/SummaryCommands.h"
#include "ui/menu/districts/DistrictCommands.h"
#include "ui/menu/play/PlayCommands.h"
#include "ui/menu/room/RoomCommands.h"
#include "ui/tutorials/manager/TutorialCommands.h"
#include "start/SaveCommands.h"
#include "story/console/EventCommands.h"
#include "units/movement/MovementCommands.h"
#include "ui/toolkit/lists/ListCommands.h"
#include "ui/toolkit/popup/NotificationCommands.h"
#include "devtools/PublicCommandHandler.h"
#include "engine/console/Console.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelSettings.h"
#include "tests/app/UserFolderConfig.h"

class DevtoolsFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        user = folder.string();
        // A fatal failure inside the helper ends only the helper, so this macro is what makes
        // SetUp return before any command is registered.
        ASSERT_NO_FATAL_FAILURE(apptest::UseUserFolder(user));
        ConfigCommands::Register();
        RoadCommands::Register();
        PoiCommands::Register();
        GameStateCommands::Register();
        IncidentCommands::Register();
        OnsiteCommands::Register();
        GridCommands::Register();
        AreaCommands::Register();
        DistrictPoiCommands::Register();
        RadioCommands::Register();
        CallCommands::Register();
        AudioCommands::Register();
        DispatcherCommands::Register();
        MovementCommands::Register();
        TrafficCommands::Register();
        TileCommands::Register();
        NotificationCommands::Register();
        ListCommands::Register();
        CreditsCommands::Register();
        SaveCommands::Register();
        EventCommands::Register();
        ErrorCommands::Register();
        ScreenEffectCommands::Register();
        CutsceneCommands::Register();
        LauncherCommands::Register();
        DistrictCommands::Register();
        RoomCommands::Register();
        PlayCommands::Register();
        ListRowCommands::Register();
        SummaryCommands::Register();
        TutorialCommands::Register();
    }
    void TearDown() override {
        EngineFixture::TearDown();  // destroys the command sets while the console still exists
        // The temporary folder is a member, so it still exists here and goes only when the fixture
        // object is destroyed.
        engine::Paths::Reset();
    }

    // The commands registered, without the console's own.
    std::vector<std::string> Commands() const {
        // No order is promised for this list; pass it through Sorted before comparing it with
        // TableNames.
        std::vector<std::string> names = console.CommandNames();
        std::erase_if(names, [](const std::string& n) { return n == "help" || n == "quit"; });
        return names;
    }

    // Takes its own copy, so the caller's list keeps its order.
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    // T needs a static ConsoleCommands() whose entries have a name that converts to a string. The
    // names come from that table, not from the console.
    template <class T>
    static std::vector<std::string> TableNames() {
        std::vector<std::string> names;
        for (const auto& entry : T::ConsoleCommands()) names.push_back(entry.name);
        return Sorted(names);
    }

    engine::testing::TemporaryFolder folder{"devtools"};
    std::string user;
    engine::Console console;
    // Null until a test or a derived SetUp assigns it.
    std::shared_ptr<LevelData> game;

private:
    // The slots are reached through references, hence remove_reference_t to get the type to store.
    // Each call here builds default settings, so a change made to one result does not show in the
    // next.
    SeamSwap<std::remove_reference_t<decltype(ModelSettings::Source())>> settingsSource_{
        ModelSettings::Source(), [] { return ModelSettings{}; }};
    // Holds the address of the console member, so it must stay declared after it: members are
    // destroyed in reverse order, and the swap then goes first.
    SeamSwap<engine::Console*> commandConsole_{PublicCommandHandler::console, &console};
    // Captures this and reads game at each call, so a game assigned after construction is the one
    // handed out.
    SeamSwap<std::remove_reference_t<decltype(LevelDataHelper::levelDataProvider())>> currentGame_{
        LevelDataHelper::levelDataProvider(), [this] { return game; }};
};
