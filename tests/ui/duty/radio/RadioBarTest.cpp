#include <gtest/gtest.h>

#include "ui/duty/radio/RadioBar.h"
#include "app/CameraManager.h"
#include "calls/radio/RadioTooltip.h"
#include "city/area/District.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"
#include "ui/duty/radio/DispatcherPortraits.h"
#include "ui/duty/radio/RadioNewsPanel.h"
#include "ui/toolkit/pictures/PersonSprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"

namespace {

class RadioBarTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bar = RadioBar::Build();
        RunFrames(1);
        RadioBar::follow = [this](engine::GameObject& unit) { followed.push_back(unit.name); };
    }
    void TearDown() override {
        RadioBar::follow = nullptr;
        EngineFixture::TearDown();
    }
    RadioMessage Message(const std::string& id) {
        RadioMessage m;
        m.id = id;
        return m;
    }
    RadioBar* bar = nullptr;
    std::vector<std::string> followed;
    engine::LogCapture log;
};

// The bar keeps the newest reports first, at most its limit; each report is
// a copy with only the id and its text.
TEST_F(RadioBarTest, KeepsTheNewestReportsUpToItsLimit) {
    EXPECT_TRUE(bar->_noRadioMassageObj->activeSelf());
    for (const auto& p : bar->previews) EXPECT_FALSE(p.row->activeSelf());
    RadioMessage go = Message("go");
    go.useTooltip = true;
    for (int i = 0; i < 11; ++i) bar->NewReport(go, "rvoice_go_" + std::to_string(i), {});
    ASSERT_EQ(bar->radioMessages.size(), 10u);
    EXPECT_EQ(bar->list.HowMuchElemnts(), 10);
    EXPECT_EQ(bar->radioMessages.front()->messageText, "") << "no texts loaded in the test";
    EXPECT_FALSE(bar->radioMessages.front()->useTooltip) << "a report copies only the id";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "need key =text.radio.rvoice_go_10_short"));
    EXPECT_EQ(bar->radioMessages.front()->id, "go");
    bar->ClearBar();
    EXPECT_TRUE(bar->radioMessages.empty());
    EXPECT_EQ(bar->list.HowMuchElemnts(), 0);
}

TEST_F(RadioBarTest, RowsLongerThanThirteenCharactersGetATooltip) {
    bar->NewReport(Message("go"), "rvoice_go_1", {});
    RadioMessageLabel* row = bar->list.RowOf(bar->radioMessages.front());
    ASSERT_NE(row, nullptr);
    row->SetText("1234567890123");
    EXPECT_FALSE(row->_tooltipTrigger.enabled);
    row->SetText("12345678901234");
    EXPECT_TRUE(row->_tooltipTrigger.enabled);
    ASSERT_TRUE(row->_tooltipTrigger.tooltip);
    EXPECT_EQ(row->_tooltipTrigger.tooltip->text, "12345678901234");
}

// Two reports show previews 1 and 2; the third preview button does nothing,
// the others make the camera follow their sender.
TEST_F(RadioBarTest, PreviewsShowTheNewestAndFollowTheirSenders) {
    auto first = engine::GameObject::Create("Police 1");
    auto second = engine::GameObject::Create("Medic 2");
    bar->NewReport(Message("go"), "rvoice_go_1", first);
    bar->NewReport(Message("rtb"), "rvoice_rtb_1", second);
    EXPECT_FALSE(bar->_noRadioMassageObj->activeSelf());
    EXPECT_TRUE(bar->previews[0].row->activeSelf());
    EXPECT_TRUE(bar->previews[1].row->activeSelf());
    EXPECT_FALSE(bar->previews[2].row->activeSelf());
    // The drop panel is as tall as its two rows and as dark as the bar: no
    // white box where the third would be.
    EXPECT_FLOAT_EQ(bar->_radioTooltipAll->sizeDelta.y, 2 * bar->previews[0].row->sizeDelta.y);
    const engine::Color panel = bar->_radioTooltipAll->color;
    EXPECT_LT(panel.r + panel.g + panel.b, 0.6f) << "a light panel behind the light report texts";
    bar->FindSource3();
    EXPECT_TRUE(followed.empty());
    bar->FindSource1();
    bar->FindSource2();
    EXPECT_EQ(followed, (std::vector<std::string>{"Medic 2", "Police 1"}));
    bar->FindSource();
    EXPECT_TRUE(bar->_radioTooltipAll->activeSelf());
    bar->HideMessages();
    EXPECT_FALSE(bar->_radioTooltipAll->activeSelf());
}

// The bar's list button is the only way to the full list: a click shows it
// and tells the list's listeners (the radio lesson) first, the next hides it,
// and a hide tells nobody.
TEST_F(RadioBarTest, TheListButtonShowsTheFullListAndTellsItsListeners) {
    ASSERT_TRUE(bar->_uiToggler) << "nothing would open the full list";
    auto* button = dynamic_cast<engine::Button*>(engine::UiSystem::Main().FindShown("RadioBar/RadioListButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(bar->radioMessageFeed->activeSelf());
    std::vector<std::pair<engine::Widget*, bool>> shown;
    auto subscription = bar->OnListShown.Subscribe([&](engine::Widget* list) { shown.emplace_back(list, list->activeSelf()); });
    button->onClick.Invoke();
    EXPECT_TRUE(bar->radioMessageFeed->activeSelf());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, bar->radioMessageFeed.get());
    EXPECT_FALSE(shown[0].second) << "told before the list shows";
    button->onClick.Invoke();
    EXPECT_FALSE(bar->radioMessageFeed->activeSelf());
    EXPECT_EQ(shown.size(), 1u);
}

// A district's bubble shows its dispatcher's face as a world portrait (photo
// under headgear under mask at drawing orders 1 to 3), only while the bubble
// shows its dispatcher; a removed face leaves the map.
TEST_F(RadioBarTest, ADistrictBubbleShowsItsDispatchersFaceWhileShown) {
    DispatcherPortraits portraits;
    auto plain = engine::GameObject::Create("NoBubble");
    Dispatcher dispatcher;
    EXPECT_FALSE(portraits.SetFace(*plain, dispatcher)) << "an object without a bubble has no face holder";
    auto owner = engine::GameObject::Create("District");
    RadioTooltip* bubble = RadioTooltip::Create(*owner);
    dispatcher.appearance = std::make_shared<PersonDetails>();
    dispatcher.appearance->photo = std::make_shared<engine::Sprite>();
    dispatcher.appearance->hat = std::make_shared<engine::Sprite>();
    ASSERT_TRUE(portraits.SetFace(*bubble->gameObject(), dispatcher));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Dispatcher face on the radio bubble of District"));
    EXPECT_FALSE(DispatcherPortraits::FaceShown(*bubble->gameObject())) << "not shown until the bubble shows its dispatcher";
    bubble->ShowDispatcherFace();
    RunFrames(1);
    ASSERT_TRUE(DispatcherPortraits::FaceShown(*bubble->gameObject()));
    auto* portrait = bubble->gameObject()->GetComponentInChildren<PersonSprite>();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->HeadSprite->renderer->sprite, dispatcher.appearance->photo);
    EXPECT_EQ(portrait->HatSprite->renderer->sprite, dispatcher.appearance->hat);
    EXPECT_EQ(portrait->HeadSprite->renderer->sortingOrder, 1);
    EXPECT_EQ(portrait->MaskSprite->renderer->sortingOrder, 3);
    portraits.RemoveFace(*bubble->gameObject());
    RunFrames(1);
    EXPECT_FALSE(DispatcherPortraits::FaceShown(*bubble->gameObject()));
    EXPECT_EQ(bubble->gameObject()->GetComponentInChildren<PersonSprite>(true), nullptr) << "the face left the map";
}

// A district's bubble stands beside the district's centre (the district's
// object stays at the origin); its face stands left of it on the map, as
// many window pixels wide at any zoom.
TEST_F(RadioBarTest, ADistrictsFaceStandsLeftOfItsBubbleBesideTheDistrictsCentre) {
    engine::Camera::SetScreenSize(800, 600);
    auto cameraObject = engine::GameObject::Create("Cameras");
    auto* cameras = cameraObject->AddComponent<CameraManager>();
    auto gameCamera = engine::GameObject::Create("GameCamera", cameraObject->transform());
    cameras->gameCamera = gameCamera->AddComponent<CameraBase>();
    auto owner = engine::GameObject::Create("District");
    District* district = owner->AddComponent<District>();
    district->CenterPoint = {3, 0, -2};
    RadioTooltip* bubble = RadioTooltip::Create(*owner);
    const engine::Vector3 anchor = bubble->Anchor();
    EXPECT_NEAR(anchor.x, 3 + RadioTooltip::kDistrictOffset.x, 0.5f);
    EXPECT_NEAR(anchor.z, -2 + RadioTooltip::kDistrictOffset.z, 0.5f);
    DispatcherPortraits portraits;
    Dispatcher dispatcher;
    dispatcher.appearance = std::make_shared<PersonDetails>();
    dispatcher.appearance->photo = std::make_shared<engine::Sprite>();
    ASSERT_TRUE(portraits.SetFace(*bubble->gameObject(), dispatcher));
    bubble->ShowDispatcherFace();
    for (float height : {2.0f, 6.0f}) {
        cameras->gameCamera->cam = engine::Camera::TopDown(anchor, height, false);
        RunFrames(1);
        engine::Vector3 at;
        ASSERT_TRUE(DispatcherPortraits::FaceShown(*bubble->gameObject(), &at));
        const engine::Camera& cam = *cameras->gameCamera->Cam();
        const engine::Vector3 face = cam.WorldToScreenPoint(at), bubbleAt = cam.WorldToScreenPoint(anchor);
        EXPECT_LT(face.x, bubbleAt.x) << "left of the bubble at height " << height;
        auto* portrait = bubble->gameObject()->GetComponentInChildren<PersonSprite>();
        const float side = portrait->transform()->parent()->localScale().x;
        const float pixels = cam.WorldToScreenPoint(at + engine::Vector3{side, 0, 0}).x - face.x;
        EXPECT_NEAR(pixels, 28, 1) << "at height " << height;
    }
    bubble->HideDispatcherFace();
    RunFrames(1);
    EXPECT_FALSE(DispatcherPortraits::FaceShown(*bubble->gameObject()));
}

// The news panel starts closed and its button toggles it; each news after
// the first moves the shown one down the feed as its first entry.
TEST_F(RadioBarTest, TheNewsPanelStacksOlderNewsUnderTheNewest) {
    ASSERT_NE(bar->news, nullptr);
    RadioNewsPanel& news = *bar->news;
    EXPECT_FALSE(news.newsPanel->activeSelf());
    news.radioButton->Press();
    EXPECT_TRUE(news.newsPanel->activeSelf());
    news.radioButton->Press();
    EXPECT_FALSE(news.newsPanel->activeSelf());

    news.SpawnNews("first");
    EXPECT_TRUE(news.newsIcon->activeSelf());
    EXPECT_EQ(news.newsLabel->text, "first");
    EXPECT_TRUE(news.newsRoot->children().empty()) << "the first news only lights the icon";
    news.SpawnNews("second");
    news.SpawnNews("third");
    EXPECT_EQ(news.newsLabel->text, "third");
    std::vector<std::string> feed;
    for (const auto& child : news.newsRoot->children()) {
        EXPECT_EQ(child->name, RadioNewsPanel::kNewsTagName);
        feed.push_back(std::static_pointer_cast<engine::Text>(child)->text);
    }
    EXPECT_EQ(feed, (std::vector<std::string>{"second", "first"}));

    news.ClearNewsLabel();
    EXPECT_EQ(news.newsLabel->text, "");
    EXPECT_FALSE(news.newsIcon->activeSelf());
    news.SpawnNews("fourth");
    EXPECT_EQ(news.newsRoot->children().size(), 2u) << "after a clear the next news is the first again";
}

}  // namespace

// The clock reads the duty's share of twelve hours; a duty shortened to almost
// nothing has no clock time to show, and says so instead of converting hours
// past what a clock holds.
TEST_F(RadioBarTest, TheClockOfADutyShortenedToAlmostNothingIsEmptyWithItsError) {
    auto game = std::make_shared<LevelData>();
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    const float dutyTime = TimeController::DutyTime(), since = TimeController::TimeSinceDutyStart();
    TimeController::SetTimeSinceDutyStart(600);
    TimeController::SetDutyTime(1200);
    EXPECT_FALSE(RadioBar::ClockTime().empty());
    TimeController::SetDutyTime(1e-38f);
    EXPECT_TRUE(RadioBar::ClockTime().empty());
    EXPECT_TRUE(log.Contains("timeSpan problem"));
    TimeController::SetDutyTime(dutyTime);
    TimeController::SetTimeSinceDutyStart(since);
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}
