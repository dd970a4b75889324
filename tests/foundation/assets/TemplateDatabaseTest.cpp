#include "foundation/assets/TemplateDatabase.h"

#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/collections/TemplatePool.h"

namespace {

class Wheel : public engine::Component {
public:
    void Awake() override { ++awakened; }
    int awakened = 0;
};
class Siren : public engine::Component {};

// A template whose root carries a Wheel and one child.
std::shared_ptr<TemplateSetItem> CarTemplate(const char* name, int* builds = nullptr) {
    return std::make_shared<TemplateSetItem>(name, [builds](engine::GameObject& root) {
        if (builds) ++*builds;
        root.AddComponent<Wheel>();
        engine::GameObject::Create("body", root.transform());
    });
}

std::shared_ptr<TemplateSet> SetOf(std::vector<std::shared_ptr<TemplateSetItem>> items) {
    auto set = std::make_shared<TemplateSet>();
    set->Templates = std::move(items);
    return set;
}

class TemplateDatabaseTest : public engine::testing::EngineFixture {
protected:
    TemplateDatabase* MakeDatabase(std::vector<std::shared_ptr<TemplateSet>> sources) {
        return engine::GameObject::Create("database")->AddComponent<TemplateDatabase>(std::move(sources));
    }
    engine::LogCapture log;
};

TEST_F(TemplateDatabaseTest, SpawnIgnoresCaseAndMakesActiveCopiesNamedLikeTheTemplate) {
    int builds = 0;
    TemplateDatabase* database = MakeDatabase({SetOf({CarTemplate("Car", &builds)})});
    EXPECT_FALSE(database->gameObject()->activeSelf());

    auto first = database->Spawn("car");
    auto second = database->Spawn("CAR");
    ASSERT_TRUE(first.IsAlive());
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->name, "Car");
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform()->parent(), nullptr);
    EXPECT_EQ(first->transform()->childCount(), 1);
    EXPECT_EQ(first->GetComponent<Wheel>()->awakened, 1);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(database->Exists("Car"));
    EXPECT_FALSE(database->Exists("car"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TemplateDatabaseTest, RegistrationRulesAndLookupFailures) {
    auto lower = CarTemplate("car");
    auto duplicate = CarTemplate("Car");
    auto empty = std::make_shared<TemplateSetItem>();
    TemplateDatabase* database = MakeDatabase({SetOf({CarTemplate("Car"), empty, lower}), nullptr,
                                               SetOf({nullptr, duplicate, CarTemplate("Truck")})});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);  // the missing set, the duplicate
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing source in prefab sources. Ignoring"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to add second game object with name Car"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);  // the entry without template

    // Both case variants are entries; lookups find the one registered first.
    EXPECT_TRUE(database->Exists("car"));
    EXPECT_NE(database->GetItem("CAR"), lower.get());
    EXPECT_NE(database->GetItem("CAR"), duplicate.get());
    EXPECT_EQ(database->GetItem("truck")->templateName, "Truck");

    log.Clear();
    EXPECT_FALSE(database->Spawn("Bus").IsAlive());
    EXPECT_FALSE(database->Spawn("").IsAlive());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"Prefab database don't contain key : Bus, default value will be returned",
                                        "PREFAB DATABASE Spawn return null prefabId=Bus",
                                        "Prefab database don't contain key : , default value will be returned",
                                        "PREFAB DATABASE Spawn return null prefabId="}));

    log.Clear();
    database->StartLoading();  // registration already ran
    EXPECT_EQ(log.Records().size(), 0u);
}

TEST_F(TemplateDatabaseTest, TemplateObjectAndItsComponents) {
    TemplateDatabase* database = MakeDatabase({SetOf({CarTemplate("Car")})});
    engine::GameObject* carTemplate = database->GetTemplate("car");
    ASSERT_NE(carTemplate, nullptr);
    EXPECT_EQ(database->GetTemplate("Car"), carTemplate);
    EXPECT_FALSE(carTemplate->activeInHierarchy());
    Wheel* wheel = database->GetTemplate<Wheel>("CAR");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->awakened, 0);  // a template never wakes

    EXPECT_EQ(database->GetTemplate<Siren>("car"), nullptr);
    // The full type name follows.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Prefab Car with defId car doesn't contain component (anonymous namespace)::Siren"));
}

TEST_F(TemplateDatabaseTest, DespawnCases) {
    TemplateDatabase* database = MakeDatabase({SetOf({CarTemplate("Car")})});
    auto copy = database->Spawn("Car");
    TemplateDatabase::Despawn(copy.Get());
    EXPECT_FALSE(copy.IsAlive());

    TemplateDatabase::Despawn(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't despawn object which is null"));

    auto parked = database->Spawn("Car");
    parked->transform()->SetParent(database->gameObject()->transform());
    log.Clear();
    TemplateDatabase::Despawn(parked.Get());
    EXPECT_TRUE(parked.IsAlive());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{"Object already in pool: Car"}));

    // Without a registered database the copy is destroyed silently.
    auto orphan = database->Spawn("Car");
    engine::Object::Destroy(database->gameObject());
    RunFrames(1);
    log.Clear();
    TemplateDatabase::Despawn(orphan.Get());
    EXPECT_FALSE(orphan.IsAlive());
    EXPECT_EQ(log.Records().size(), 0u);
}

TEST_F(TemplateDatabaseTest, PoolResizesLastInFirstOut) {
    auto pooled = CarTemplate("Car");
    pooled->isPooled = true;
    pooled->initialPool = 5;
    pooled->maxPool = 8;
    EXPECT_EQ(pooled->Name(), "Car (Pooled : initial 5, max 8)");
    EXPECT_EQ(TemplateSetItem().Name(), "EMPTY");
    TemplateDatabase* database = MakeDatabase({SetOf({pooled, CarTemplate("Truck")})});

    TemplatePool pool(database);
    ASSERT_EQ(pool.GetObjectCount("Car"), 5);
    EXPECT_EQ(pool.GetObjectCount("Truck"), 0);
    std::vector<engine::Handle<engine::GameObject>> parked = pool.objects["Car"];
    for (auto& copy : parked) {
        EXPECT_EQ(copy->transform()->parent(), database->gameObject()->transform());
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->GetComponent<Wheel>()->awakened, 0);
    }

    pool.SetAmount(pooled.get(), 3);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(parked[n].IsAlive(), n < 3) << n;
    pool.SetAmount(pooled.get(), 0);
    EXPECT_EQ(pool.GetObjectCount("Car"), 0);
    EXPECT_EQ(pool.objects.count("Car"), 0u);
}

TEST_F(TemplateDatabaseTest, PoolHandOutAndExpansion) {
    TemplateDatabase* database = MakeDatabase({SetOf({CarTemplate("Car")})});
    TemplatePool pool(database);
    auto a = TemplateDatabase::BuildCopy(*database->GetItem("Car"), nullptr, false);
    auto b = TemplateDatabase::BuildCopy(*database->GetItem("Car"), nullptr, false);
    pool.AddToPool(a.Get());
    pool.AddToPool(b.Get());
    EXPECT_EQ(pool.GetFromPool("Car", true).Get(), b.Get());
    auto last = pool.GetFromPool("Car", true);
    EXPECT_EQ(last.Get(), a.Get());
    EXPECT_FALSE(last->activeSelf());
    EXPECT_EQ(pool.objects.count("Car"), 1u);  // the empty stack stays
    EXPECT_FALSE(pool.GetFromPool("Car", true).IsAlive());
    EXPECT_FALSE(pool.GetFromPool("Bus", false).IsAlive());

    TemplatePool withoutDatabase(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pool not initialized, but still usable"));
    withoutDatabase.AddToPool(a.Get());
    EXPECT_EQ(withoutDatabase.GetObjectCount("Car"), 1);
    EXPECT_EQ(a->transform()->parent(), database->gameObject()->transform());  // keeps its parent
}

TEST_F(TemplateDatabaseTest, FailingBuilderStopsTheResizeWhereItWas) {
    int builds = 0;
    auto fragile = std::make_shared<TemplateSetItem>("Fragile", [&builds](engine::GameObject&) {
        if (++builds == 3) throw std::runtime_error("builder failed");
    });
    fragile->isPooled = true;
    fragile->initialPool = 4;
    TemplateDatabase* database = MakeDatabase({SetOf({fragile})});
    TemplatePool pool(database);
    EXPECT_EQ(pool.GetObjectCount("Fragile"), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing object with amount 4"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "builder failed"));
}

}  // namespace
