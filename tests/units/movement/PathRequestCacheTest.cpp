#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/path/PathModifier.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/PointGraph.h"
#include "engine/path/Seeker.h"
#include "units/movement/PathRequestCache.h"

using engine::Vector3;

namespace {

engine::Vector3Int P(float x, float z) { return engine::GraphNode::ToIntPosition({x, 0, z}); }

class NoModifier : public engine::PathModifier {
public:
    void Apply(engine::Path&) override {}
};

// A straight road from (0, 0) to (20, 0) with nodes every 0.01 units around
// the ends the cases use, behind the cache.
class PathRequestCacheTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto graph = std::make_unique<engine::PointGraph>();
        road = graph.get();
        for (float x : {0.0f, 5.0f, 10.0f, 10.01f, 20.0f}) nodes.push_back(road->AddNode(P(x, 0)));
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            engine::PointGraph::Connect(*nodes[i], *nodes[i + 1], 100);
            engine::PointGraph::Connect(*nodes[i + 1], *nodes[i], 100);
        }
        pf.AddGraph(std::move(graph));
        pf.Scan();
        PathRequestCache::ClearListAllPath();
        engine::Seeker::RequestEntry() =
            [](std::shared_ptr<engine::Path> p, bool front, bool use) { PathRequestCache::StartPath(p, front, use); };
        seeker = engine::GameObject::Create("agent")->AddComponent<engine::Seeker>();
    }
    void TearDown() override {
        engine::Seeker::RequestEntry() = nullptr;
        PathRequestCache::ClearListAllPath();
        EngineFixture::TearDown();
    }
    // A request through the seeker; answers land in `answers`.
    std::shared_ptr<engine::Path> Ask(Vector3 from, Vector3 to) {
        return seeker->StartPath(from, to, [this](const std::shared_ptr<engine::Path>& p) { answers.push_back(p); }, 1);
    }
    engine::Pathfinder pf{engine::Pathfinder::Mode::Synchronous};
    engine::PointGraph* road = nullptr;
    std::vector<engine::GraphNode*> nodes;
    engine::Seeker* seeker = nullptr;
    std::vector<std::shared_ptr<engine::Path>> answers;
};

}  // namespace

TEST_F(PathRequestCacheTest, OnlyRequestsLongerThanTenUnitsAreRemembered) {
    Ask({0, 0, 0}, {10, 0, 0});
    pf.Tick();
    EXPECT_TRUE(PathRequestCache::listAllPathDebug.empty());
    Ask({0, 0, 0}, {10.01f, 0, 0});
    pf.Tick();
    ASSERT_EQ(PathRequestCache::listAllPathDebug.size(), 1u);

    // The same request again is answered inside the call, without a search.
    const int hits = PathRequestCache::saveByAlredySearch;
    const std::size_t before = answers.size();
    std::shared_ptr<engine::Path> again = Ask({0, 0, 0}, {10.01f, 0, 0});
    ASSERT_EQ(answers.size(), before + 1);
    EXPECT_EQ(PathRequestCache::saveByAlredySearch, hits + 1);
    EXPECT_EQ(answers.back(), again);
    EXPECT_TRUE(again->IsDone());
    // A copy: rewriting it leaves the remembered answer as it was.
    const std::shared_ptr<engine::Path>& kept = PathRequestCache::listAllPathDebug.front().path;
    EXPECT_NE(again, kept);
    EXPECT_EQ(again->path, kept->path);
    again->path.clear();
    EXPECT_FALSE(kept->path.empty());

    PathRequestCache::ClearListAllPath();  // a duty's end
    Ask({0, 0, 0}, {10.01f, 0, 0});
    EXPECT_EQ(PathRequestCache::saveByAlredySearch, hits + 1);
    pf.Tick();
}

TEST_F(PathRequestCacheTest, APendingAnswerIsNotHandedOut) {
    Ask({0, 0, 0}, {20, 0, 0});
    Ask({0, 0, 0}, {20, 0, 0});  // before the first is answered: searched and kept too
    EXPECT_EQ(PathRequestCache::listAllPathDebug.size(), 2u);
    pf.Tick();
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(PathRequestCacheTest, RequestsUnderOtherSettingsAreNotAnsweredFromTheCache) {
    Ask({0, 0, 0}, {20, 0, 0});
    pf.Tick();
    const int hits = PathRequestCache::saveByAlredySearch;

    // Another tag penalty.
    seeker->tagPenalties[3] = 50;
    Ask({0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(PathRequestCache::saveByAlredySearch, hits);
    pf.Tick();
    seeker->tagPenalties[3] = 0;

    // Two modifiers: the seeker does not use the cache at all.
    NoModifier m1, m2;
    seeker->RegisterModifier(&m1);
    seeker->RegisterModifier(&m2);
    const std::size_t entries = PathRequestCache::listAllPathDebug.size();
    Ask({0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(PathRequestCache::listAllPathDebug.size(), entries);
    EXPECT_EQ(PathRequestCache::saveByAlredySearch, hits);
    pf.Tick();
    seeker->DeregisterModifier(&m1);
    seeker->DeregisterModifier(&m2);

    // A cheap request is a hit again.
    Ask({0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(PathRequestCache::saveByAlredySearch, hits + 1);
}

TEST_F(PathRequestCacheTest, TagChangesDropAnswersTheyWouldPriceDifferently) {
    seeker->tagPenalties[3] = 40;
    Ask({0, 0, 0}, {20, 0, 0});
    pf.Tick();
    const int hits = PathRequestCache::saveByAlredySearch;

    // Tag 0 to tag 1: both free for this seeker, the answer stands.
    nodes[1]->SetTag(1);
    Ask({0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(PathRequestCache::saveByAlredySearch, hits + 1);

    // A police mark (tag 3) costs this seeker more: searched again.
    nodes[2]->SetTag(3);
    Ask({0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(PathRequestCache::saveByAlredySearch, hits + 1);
    pf.Tick();

    // A node closed: every earlier answer is dropped.
    Ask({0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(PathRequestCache::saveByAlredySearch, hits + 2);
    nodes[2]->SetWalkable(false);
    Ask({0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(PathRequestCache::saveByAlredySearch, hits + 2);
    pf.Tick();
}

TEST_F(PathRequestCacheTest, DirectRequestsGoThroughTheCacheToo) {
    Ask({0, 0, 0}, {20, 0, 0});
    pf.Tick();
    int called = 0;
    auto direct = engine::Path::Create({0, 0, 0}, {20, 0, 0}, [&called](const std::shared_ptr<engine::Path>&) { ++called; });
    direct->graphMask = 1;
    direct->traversableTags = seeker->traversableTags;
    ASSERT_TRUE(engine::Seeker::EnterRequest(direct, false, true));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(direct->path.empty());
}
