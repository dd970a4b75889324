/*
 * Checks the ordering of records by how deeply they are blocked. Small chains are built from ids,
 * turned into plain pointers and handed to the sort, which returns each record with its depth. The
 * walk behind it is also called directly to pin its step limit on cycles. The results point into
 * the built records, so these must outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "onsite/rules/OnsiteLogic.h"

namespace {

std::vector<std::unique_ptr<WorkRecord>> Records(const std::vector<std::pair<std::string, std::vector<std::string>>>& chains) {
    std::vector<std::unique_ptr<WorkRecord>> records;
    for (const auto& [id, blockers] : chains) {
        records.push_back(std::make_unique<WorkRecord>());
        records.back()->id = id;
        records.back()->blockedBy = blockers;
    }
    return records;
}

// The pointers do not own anything and become invalid as soon as the records vector is replaced.
std::vector<OnsiteItemRecord*> Pointers(const std::vector<std::unique_ptr<WorkRecord>>& records) {
    std::vector<OnsiteItemRecord*> result;
    for (const auto& r : records) result.push_back(r.get());
    return result;
}

TEST(SortItems, ARecordComesBeforeItsBlockersWithItsDepth) {
    auto records = Records({{"A", {"b"}}, {"B", {}}});  // ids match ignoring case
    auto sorted = OnsiteLogic::SortItems(Pointers(records));
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].onsiteItem->id, "A");
    EXPECT_EQ(sorted[0].blockDepth, 1);
    EXPECT_EQ(sorted[1].onsiteItem->id, "B");
    EXPECT_EQ(sorted[1].blockDepth, 0);

    // A chain C -> A -> B: the last pushed first, depths counting the records with blockers.
    records = Records({{"A", {"B"}}, {"B", {}}, {"C", {"A", "missing"}}, {"", {"A"}}});
    // Replacing the records destroyed the ones the earlier result pointed to, so it is sorted anew
    // before being read. C has depth 2 because C and A have blockers and B has none; "missing"
    // matches no record and adds nothing.
    sorted = OnsiteLogic::SortItems(Pointers(records));
    std::vector<std::pair<std::string, int>> got;
    for (const auto& s : sorted) got.emplace_back(s.onsiteItem->id, s.blockDepth);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"", 2}, {"C", 2}, {"A", 1}, {"B", 0}}));
}

TEST(SortItems, ACycleEndsAfterElevenStepsAndALongChainNeedsNoDeepStack) {
    auto records = Records({{"A", {"B"}}, {"B", {"A"}}});
    int depth = 0, counter = 0;
    OnsiteLogic::BlockedByDepth(Pointers(records), records[0].get(), depth, counter);
    EXPECT_EQ(depth, 11);
    EXPECT_EQ(counter, 12);
    auto sorted = OnsiteLogic::SortItems(Pointers(records));
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].blockDepth, 11);

    // A record blocking itself stops its own walk.
    records = Records({{"S", {"S", "T"}}, {"T", {}}});
    // Both are running totals passed by reference, so they must start at 0 for each walk.
    depth = counter = 0;
    OnsiteLogic::BlockedByDepth(Pointers(records), records[0].get(), depth, counter);
    EXPECT_EQ(depth, 1);

    // 1500 records, each blocked by the next: sorted without recursion.
    std::vector<std::pair<std::string, std::vector<std::string>>> chain;
    for (int i = 0; i < 1500; ++i) chain.push_back({"r" + std::to_string(i), {"r" + std::to_string(i + 1)}});
    records = Records(chain);
    sorted = OnsiteLogic::SortItems(Pointers(records));
    ASSERT_EQ(sorted.size(), 1500u);
    EXPECT_EQ(sorted.front().onsiteItem->id, "r0");
    // Depths stop at 11, so r0 to r1489 all share that value and the depth alone does not put r0
    // first.
    EXPECT_EQ(sorted.front().blockDepth, 11);
    // The last record names r1500, which does not exist, yet still has depth 1: having a blocker
    // listed is what counts.
    EXPECT_EQ(sorted.back().blockDepth, 1);
}

}  // namespace
