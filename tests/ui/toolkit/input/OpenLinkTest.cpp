// Links in a label open only web addresses, through the system's opener
// (a recording fake here: no browser starts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "ui/toolkit/input/OpenLink.h"

namespace {

// Puts a recorder in place of the system's opener and sends clicks through a laid-out label, so a
// link travels the whole way from its markup to the address handed over. Start comes after the
// label is set, since it works on that label. The cases then check both sides of a refusal:
// nothing is opened and a warning is logged.
struct OpenLinkTest : ::testing::Test {
    void SetUp() override {
        engine::SystemInfo::openUrlHandler = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        canvas = std::make_shared<engine::Canvas>();
        link.text = canvas->AddChild<engine::Text>("Label");
        link.text->SetAnchors({0, 0}, {0, 0});
        link.text->SetPivot({0, 0});
        link.text->SetSizeDelta({600, 40});
        link.Start();
    }
    // The handler is static and captures the fixture, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override { engine::SystemInfo::openUrlHandler = nullptr; }
    // A click a little inside the label's first line.
    void ClickOn(const std::string& href) {
        link.text->SetText("<link=\"" + href + "\">Read more</link> and nothing here");
        // The new text has to be laid out before the click, because the link is found by position.
        // The label is 40 high from the bottom, so y 30 falls in its upper part and x 10 on the
        // linked words.
        canvas->Layout({1280, 720});
        engine::PointerEventData click;
        click.position = {10, 30};
        link.text->OnPointerEvent(engine::PointerEventType::Click, click);
    }
    std::shared_ptr<engine::Canvas> canvas;
    OpenLink link;
    std::vector<std::string> opened;
};

TEST_F(OpenLinkTest, AWebAddressOpensAndAnythingElseIsRefusedWithALogLine) {
    struct Case {
        const char* href;
        // The upper-case scheme is accepted and handed over unchanged, while an http address with
        // nothing after the slashes is refused.
        bool opens;
    } cases[] = {
        {"https://example.org/help", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"--help", false},
        {"http://", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        // A fresh capture for each case keeps a refusal's warning from being counted for the next
        // address.
        engine::LogCapture log;
        ClickOn(c.href);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.href;
        if (c.opens) {
            EXPECT_EQ(opened[0], c.href);
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "OpenURL refused: not an http or https address"), !c.opens)
            << c.href;
    }
}

TEST_F(OpenLinkTest, AClickBesideTheLinkOpensNothing) {
    link.text->SetText("<link=\"https://example.org\">Go</link>");
    canvas->Layout({1280, 720});
    // The address itself would be accepted; only the point, far right of the two letters but still
    // inside the 600 wide label, makes it miss.
    EXPECT_FALSE(link.OpenAt({590, 30}));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
