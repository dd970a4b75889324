#include "ui/toolkit/looks/UiTemplateDatabase.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

TEST(UiTemplateDatabase, ExactNamesLookupIgnoringCaseFirstRegistrationWins) {
    UiTemplateDatabase db;
    db.Add("Row", [] { return std::make_shared<engine::Widget>("first"); });
    db.Add("ROW", [] { return std::make_shared<engine::Widget>("second"); });
    EXPECT_TRUE(db.Exists("Row"));
    EXPECT_FALSE(db.Exists("row"));
    auto a = db.Spawn("row");
    auto b = db.Spawn("Row");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "every spawn is a new tree";
    EXPECT_EQ(a->name, "Row") << "named like its template, from the first entry";
    auto parent = std::make_shared<engine::Widget>();
    parent->Attach(a);
    UiTemplateDatabase::Despawn(a.get());
    EXPECT_TRUE(a->destroyed());
    EXPECT_EQ(parent->childCount(), 0);
    engine::LogCapture log;
    EXPECT_EQ(db.Spawn("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UiTemplateDatabase no template Missing"));
}
