#pragma once
// The weather tab of the management screen: the current values of the
// duty's forecast, its alert banner and the three forecast charts.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "foundation/updates/SceneSingleton.h"
#include "ui/toolkit/weather/WeatherInfo.h"

class WeatherTab : public SceneSingleton<WeatherTab> {
public:
    WeatherInfo info;
    WeatherInfoPanel current;

    void Awake() override;
    void OnDestroy() override;
    // The tab opened: the banner shines while it warns.
    void OnShown();
    // What the tab shows, for scripts.
    std::string Describe() const;

    static WeatherTab* Build(engine::GameObject& host, engine::Widget& frame);

private:
    engine::Subscription shown_;
};
