#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/serialization/Crc32.h"
#include "foundation/serialization/Rot13.h"
#include "foundation/collections/Tuple.h"
#include "foundation/maths/UnionFindNode.h"

namespace {
std::uint32_t Crc(std::vector<std::uint8_t> bytes) { return Crc32::CountCrcNoZeros(bytes); }
}  // namespace

TEST(Crc32, SkipsZeroBytesAfterTheFirst) {
    EXPECT_EQ(Crc({'1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0xCBF43926u);
    EXPECT_EQ(Crc({}), 0u);
    EXPECT_EQ(Crc({0x41, 0x00, 0x42, 0x00}), Crc({0x41}));
    EXPECT_EQ(Crc({0x00, 0x41}), Crc({0x00}));
    EXPECT_NE(Crc({0x00}), 0u);
}

TEST(Rot13, RotatesAsciiLettersOnly) {
    EXPECT_EQ(Rot13::Transform("Hello, World!"), "Uryyb, Jbeyq!");
    EXPECT_EQ(Rot13::Transform("AMNZamnz09"), "NZAMnzam09");
    const std::string accented = "Zo\xc3\xab";
    EXPECT_EQ(Rot13::Transform(Rot13::Transform(accented)), accented);
    EXPECT_EQ(Rot13::Transform(accented), "Mb\xc3\xab");
}

TEST(UnionFindNode, JoinsSetsAndSumsWeights) {
    for (int order = 0; order < 3; ++order) {
        UnionFindNode a(1), b(2), c(3);
        UnionFindNode* nodes[] = {&a, &b, &c};
        EXPECT_TRUE(nodes[order]->Union(nodes[(order + 1) % 3]));
        EXPECT_TRUE(nodes[(order + 2) % 3]->Union(nodes[order]));
        EXPECT_EQ(a.Find(), c.Find());
        EXPECT_EQ(a.Find()->Weight(), 6.0f);
        EXPECT_FALSE(b.Union(&c));
        EXPECT_EQ(a.Find()->Weight(), 6.0f);
        EXPECT_TRUE(b.IsUnionedWith(&a));
    }
    UnionFindNode lone(5);
    EXPECT_EQ(lone.Find(), &lone);
    EXPECT_THROW(lone.Union(nullptr), std::invalid_argument);
    EXPECT_THROW(lone.IsUnionedWith(nullptr), std::invalid_argument);
}

TEST(UnionFindNode, FindCompressesTheWholePath) {
    UnionFindNode a(1), b(1), c(1), d(1);
    a.Union(&b);  // a root, rank 1
    c.Union(&d);  // c root, rank 1
    a.Union(&c);  // c under a, a rank 2: d -> c -> a
    EXPECT_EQ(a.Rank(), 2);
    EXPECT_EQ(d.Find(), &a);
    UnionFindNode e(1);
    e.Union(&d);  // joins e under a; d must already point at a directly
    EXPECT_EQ(a.Weight(), 5.0f);
}

TEST(Tuple, HashTextAndEquality) {
    Tuple<int, int> a(1, 2), b(1, 2), c(2, 1);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != c);
    EXPECT_EQ(a.GetHashCode(), 9018);
    EXPECT_EQ(a.ToString(), "Tuple(1, 2)");
    EXPECT_EQ(a.x(), 1);
    EXPECT_EQ(a.y(), 2);

    Tuple<std::shared_ptr<std::string>, int> emptyFirst(nullptr, 5);
    EXPECT_EQ(emptyFirst.GetHashCode(), 8998);
    EXPECT_EQ(emptyFirst.ToString(), "Tuple(, 5)");
    Tuple<std::shared_ptr<std::string>, int> presentFirst(std::make_shared<std::string>("x"), 5);
    EXPECT_FALSE(emptyFirst == presentFirst);
    EXPECT_FALSE(presentFirst == emptyFirst);
    Tuple<std::shared_ptr<int>, std::shared_ptr<int>> none1(nullptr, nullptr), none2(nullptr, nullptr);
    EXPECT_TRUE(none1 == none2);

    EXPECT_EQ((Tuple<std::string, bool>("on", true).ToString()), "Tuple(on, True)");
    EXPECT_TRUE(a.Equals(std::any(b)));
    EXPECT_FALSE(a.Equals(std::any(Tuple<int, bool>(1, true))));
    EXPECT_FALSE(a.Equals(std::any()));
}

TEST(Tuple, LongerFormsHashAndUnpack) {
    Tuple<int, int, int> three(1, 2, 3);
    EXPECT_EQ(three.GetHashCode(), (8993 + 23 * 1 + 2) * 23 + 3);
    Tuple<int, int, int, int> four(1, 2, 3, 4);
    EXPECT_EQ(four.GetHashCode(), (8993 + 23 * 1 + 2) * 529 + 23 * 3 + 4);
    EXPECT_EQ(four.Item4(), 4);
    int sum = 0;
    four.Unpack([&sum](int w, int x, int y, int z) { sum = w * 1000 + x * 100 + y * 10 + z; });
    EXPECT_EQ(sum, 1234);

    // Wraps around instead of overflowing.
    const int big = std::numeric_limits<int>::max();
    Tuple<int, int> wrapping(big, big);
    std::uint32_t expected = (17u * 23u + static_cast<std::uint32_t>(big)) * 23u + static_cast<std::uint32_t>(big);
    EXPECT_EQ(wrapping.GetHashCode(), static_cast<std::int32_t>(expected));
}
