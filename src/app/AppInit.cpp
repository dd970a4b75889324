/*
 * Runs the start-up steps inside one try block while Step notes how far they got, so a failure can
 * log the last number reached. Subsystems join in through the functions in hooks(), which have to
 * be filled before the sequence runs to take part in it. The saved wasCleanExit flag links one run
 * to the next: the sequence reads it, clears it and saves, and Quit sets it again.
 */
#include "app/AppInit.h"

#include <exception>

#include "app/saves/SaveWriter.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DebugConfig.h"
#include "app/config/DevConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/state/LEManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/expressions/ExprNodes.h"
#include "foundation/expressions/ExprParsedOrRaw.h"
#include "foundation/serialization/FileReplacing.h"

namespace {
void RunHook(const SeamFn<void()>& hook) {
    if (hook) hook();
}
}  // namespace

AppInit::Hooks& AppInit::hooks() {
    static Hooks hooks;
    return hooks;
}

// Sets the number instead of adding to it, so a repeated run starts again at 1. Without
// VerifyEventHandlers the count goes from 7 straight to 10.
void AppInit::Step(int number) { CountOnBeforeSceneLoadRuntimeMethod = number; }

void AppInit::OnBeforeSceneLoadRuntimeMethod() {
    // A second run is recorded but not stopped: PublicOnBeforeSceneLoadRuntimeMethod needs the
    // steps to run again.
    if (OnBeforeSceneLoadRuntimeMethodWas) {
        OnBeforeSceneLoadRuntimeMethodSecondTimeWas = true;
        engine::Log::Warning("OnBeforeSceneLoadRuntimeMethodWas second time");
    }
    OnBeforeSceneLoadRuntimeMethodWas = true;
    try {
        engine::Log::Info("OnBeforeSceneLoadRuntimeMethod");
        Step(1);
        // A run killed while it wrote left its temporary files behind; the
        // process that made each is gone, so nothing will finish them.
        RemoveLeftTemporaryFiles(engine::Paths::UserDir());
        // The first request of the store makes and loads both documents.
        Config& config = Config::instance();
        LEManager::SetCurrentLocSet(config.playerConfig.preferredLanguage);
        Step(2);
        LEManager::ShowMissingKeys = DevSection<ValidationConfig>().showMissingLocalizationKeys;
        Step(3);
        RunHook(hooks().membersSettingsInit);
        Step(4);
        RunHook(hooks().onsiteLogicInitialize);
        Step(5);
        RunHook(hooks().modsBeforeTypes);
        RunHook(hooks().loadAllTypes);
        RunHook(hooks().modsAfterTypes);
        Step(6);
        // The level is copied once here, while the pre-parse setting is passed as a function that
        // reads the section whenever it is called.
        FuncCall::VerificationLevel = DevSection<ScriptingConfig>().funcCallVerification;
        ExprParsedOrRaw::SetPreparseSource(
            [] { return DevSection<OptimizationConfig>().preparseExpressions; });
        Step(7);
        if (DevSection<DebugConfig>().VerifyEventHandlers) {
            Step(8);
            RunHook(hooks().registerSceneChangedCheck);
            Step(9);
        }
        Step(10);
        // Must come before the flag is cleared below, or every run would report "dirty".
        lastExitStatus = Config::instance().playerConfig.wasCleanExit ? "clean" : "dirty";
        engine::Log::Info("Last exit " + lastExitStatus);
        Step(11);
        Config::instance().playerConfig.wasCleanExit = false;
        Step(12);
        // Saved at once, so a run that is killed leaves false on disk and the next start reports
        // "dirty"; after Quit has saved true it reports "clean".
        Config::instance().SavePlayerConfig();
        Step(13);
        engine::Engine::onApplicationQuit.Subscribe([] { Quit(); }).Release();
        Step(14);
    } catch (const std::exception& e) {
        engine::Log::Error("try catch app init");
        engine::Log::Error(std::string("try catch app init e.Message=") + e.what());
        ErrorOnBeforeSceneLoadRuntimeMethod = e.what();
        engine::Log::Exception(e);
        engine::Log::Error("try catch app init CountOnBeforeSceneLoadRuntimeMethod=" +
                           std::to_string(CountOnBeforeSceneLoadRuntimeMethod));
    }
    InitializeMessagePack();
}

void AppInit::PublicOnBeforeSceneLoadRuntimeMethod() {
    engine::Log::Info("PublicOnBeforeSceneLoadRuntimeMethod");
    OnBeforeSceneLoadRuntimeMethod();
}

void AppInit::InitializeMessagePack() {
    engine::Log::Info("Start InitializeMessagePack");
    // The flag is set only after the hook returns, so a hook that throws is tried again by the
    // next run, and one that succeeded is not repeated.
    if (!serializerRegistered) {
        RunHook(hooks().registerMessagePackResolvers);
        serializerRegistered = true;
    }
    engine::Log::Info("End InitializeMessagePack");
}

void AppInit::Quit() {
    // A save still being written is finished before the program ends.
    SaveWriter::Wait();
    Config::instance().playerConfig.wasCleanExit = true;
    Config::instance().SavePlayerConfig();
}

void AppInit::ResetForTests() {
    CountOnBeforeSceneLoadRuntimeMethod = 0;
    ErrorOnBeforeSceneLoadRuntimeMethod.clear();
    OnBeforeSceneLoadRuntimeMethodWas = false;
    OnBeforeSceneLoadRuntimeMethodSecondTimeWas = false;
    lastExitStatus = "unknown";
    serializerRegistered = false;
    hooks() = Hooks{};
}
