/*
 * Checks a seam, a named static slot that holds a pointer to an installed service and answers with
 * a default object while it is empty. GreeterServices wraps one such seam as callers see it, and
 * Listed asks the shared registry whether it still waits for an installation.
 */
#include "foundation/Seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    // Not abstract: this body is the answer callers get while no service is installed.
    virtual std::string Greet() const { return "default"; }
};

class Greeter : public IGreeter {
public:
    std::string Greet() const override { return "installed"; }
};

struct GreeterServices {
    static IGreeter& Greeting() { return greeter.Get(); }
    static inline Seam<IGreeter> greeter{"GreeterServices::greeter"};
};

bool Listed(const std::string& name) {
    const std::vector<std::string> left = SeamBase::NotInstalled();
    return std::find(left.begin(), left.end(), name) != left.end();
}

TEST(SeamTest, AnswersTheDefaultUntilInstalledAndSaysWhichItIs) {
    EXPECT_EQ(GreeterServices::Greeting().Greet(), "default");
    EXPECT_FALSE(GreeterServices::greeter.Installed());
    EXPECT_TRUE(Listed("GreeterServices::greeter"));

    Greeter greeter;
    GreeterServices::greeter = &greeter;  // the install functions' form
    EXPECT_EQ(GreeterServices::Greeting().Greet(), "installed");
    EXPECT_TRUE(GreeterServices::greeter.Installed());
    EXPECT_FALSE(Listed("GreeterServices::greeter"));
    // It reads like the pointer it holds.
    IGreeter* held = GreeterServices::greeter;
    EXPECT_EQ(held, &greeter);
    EXPECT_TRUE(GreeterServices::greeter == &greeter);
    EXPECT_EQ(GreeterServices::greeter->Greet(), "installed");
    EXPECT_NE(dynamic_cast<Greeter*>(GreeterServices::greeter.get()), nullptr);

    // The seam is static and outlives the local greeter, so it must be emptied before the test
    // returns or it would keep a dangling pointer.
    GreeterServices::greeter = nullptr;
    EXPECT_EQ(GreeterServices::Greeting().Greet(), "default");
    EXPECT_FALSE(GreeterServices::greeter);
    EXPECT_TRUE(Listed("GreeterServices::greeter"));
}

TEST(SeamTest, EverySeamIsListedOnceByName) {
    int found = 0;
    for (const SeamBase* seam : SeamBase::All())
        if (seam->Name() == "GreeterServices::greeter") ++found;
    EXPECT_EQ(found, 1);
}

}  // namespace
