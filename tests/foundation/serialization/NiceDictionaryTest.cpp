/*
 * Checks the insertion-ordered Dictionary and NiceDictionary, which adds log lines to its
 * failures. Reading a missing key logs and throws, a duplicate Add logs and keeps the old value,
 * and a null key fails every keyed call. Used through a reference to the plain Dictionary, the
 * same object throws without logging, so the static type decides which behaviour a caller gets.
 * LogCapture objects collect the messages that the tests compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/serialization/NiceDictionary.h"

using engine::LogCapture;
using engine::LogLevel;

namespace colour {
enum class Colour { RED, GREEN };
// The dictionary's messages find this function through the enum's own namespace, which is why
// GREEN appears in the log instead of a number.
inline const char* ToString(Colour c) { return c == Colour::RED ? "RED" : "GREEN"; }
}  // namespace colour

TEST(NiceDictionary, MissingKeyLogsTwoLinesAndRaisesWithTheKey) {
    struct Case {
        std::string key;
        std::string label;
    };
    // An empty string is a valid key that happens to be missing. The first log line shows it as it
    // is, the second replaces it with a label.
    for (const Case& c : {Case{"a", "a"}, Case{"", "(empty key/ID)"}}) {
        NiceDictionary<std::string, int> dict;
        LogCapture log;
        try {
            dict.Item(c.key);
            FAIL() << "expected a failure";
        } catch (const NiceKeyNotFoundException<std::string>& e) {
            EXPECT_EQ(e.Key(), c.key);
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            EXPECT_EQ(e.ToString().rfind(c.key + " - ", 0), 0u) << e.ToString();
            EXPECT_EQ(e.InnerException(), nullptr);
        }
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  (std::vector<std::string>{"nice dictionary catch1 key=" + c.key,
                                            "Key/ID Not Found: '" + c.label + "'"}));
    }
}

TEST(NiceDictionary, KeysOfOtherTypesAreNamedInMessages) {
    LogCapture log;
    NiceDictionary<colour::Colour, int> byColour;
    EXPECT_THROW(byColour.Item(colour::Colour::GREEN), KeyNotFoundException);
    NiceDictionary<int, int> byNumber;
    EXPECT_THROW(byNumber.Item(-42), NiceKeyNotFoundException<int>);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nice dictionary catch1 key=GREEN"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Key/ID Not Found: '-42'"));
}

TEST(NiceDictionary, AbsentKeyFailsEveryKeyedOperation) {
    // Shared pointers as keys make it possible to pass a null key.
    NiceDictionary<std::shared_ptr<int>, int> dict;
    {
        LogCapture log;
        try {
            dict.Item(nullptr);
            FAIL() << "expected a failure";
        } catch (const KeyNotFoundException&) {
            FAIL() << "an absent key is not a missing key";
        } catch (const std::exception& e) {
            // Reading with a null key raises neither the missing-key type nor invalid_argument,
            // whereas Add with a null key does raise invalid_argument.
            EXPECT_EQ(dynamic_cast<const std::invalid_argument*>(&e), nullptr);
        }
        auto errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0], "nice dictionary catch2 key=");
    }
    {
        LogCapture log;
        try {
            dict.Item(nullptr, 1);
            FAIL() << "expected a failure";
        } catch (const NiceArgumentException<std::shared_ptr<int>>& e) {
            EXPECT_EQ(e.Key(), nullptr);
        }
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"Argument Exception (Key/ID problem): (null)"});
    }
    EXPECT_THROW(dict.Add(nullptr, 1), std::invalid_argument);
    // None of the failed writes may leave an entry behind.
    EXPECT_EQ(dict.Count(), 0);
}

TEST(NiceDictionary, WritesAndDuplicateAdds) {
    NiceDictionary<std::string, int> dict;
    LogCapture log;
    dict.Add("x", 1);
    dict.Item("x", 2);  // a keyed write replaces silently
    dict.Item("y", 3);  // and adds a new key
    EXPECT_EQ(dict.Item("x"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Unlike the keyed write above, Add does not replace: 2 stays, 99 is dropped, and one error is
    // logged instead of an exception.
    dict.Add("x", 99);
    EXPECT_EQ(dict.Item("x"), 2);
    EXPECT_EQ(dict.Count(), 2);
    auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Key/ID already exists error: 'x' \n", 0), 0u) << errors[0];

    log.Clear();
    dict.Add("", 1);
    dict.Add("", 2);
    EXPECT_EQ(dict.Item(""), 1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Key/ID already exists error: '(empty key/ID)' "));
}

TEST(NiceDictionary, PlainInterfaceStaysSilent) {
    StringNiceDictionary nice;
    // The calls below go through the base type, where a duplicate Add throws rather than logs.
    Dictionary<std::string, std::string>& plain = nice;
    LogCapture log;
    EXPECT_THROW(plain.Item("nope"), KeyNotFoundException);
    plain.Add("k", "v");
    EXPECT_THROW(plain.Add("k", "w"), std::invalid_argument);
    EXPECT_EQ(plain.Find("nope"), nullptr);
    EXPECT_FALSE(plain.ContainsKey("nope"));
    EXPECT_EQ(log.Records().size(), 0u);
}

TEST(Dictionary, EnumeratesInAddingOrderAndReusesRemovedSlots) {
    Dictionary<std::string, int> d;
    // Each value is the count before its key is added, so c, a, b and d get 0, 1, 2 and 3.
    for (const char* k : {"c", "a", "b", "d"}) d.Add(k, static_cast<int>(d.Count()));
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("a"));
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"c", "b", "d"}));
    // The new key takes the slot that a left free, second in line, so adding order holds only
    // until something is removed.
    d.Add("e", 9);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"c", "e", "b", "d"}));
    EXPECT_EQ(d.Values(), (std::vector<int>{0, 9, 2, 3}));

    Dictionary<std::string, int> copy;
    // Assignment copies the entries, so the later write to d must not show in the copy.
    copy = d;
    d.Item("c", 100);
    EXPECT_EQ(copy.Item("c"), 0);
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.begin(), copy.end());
}
