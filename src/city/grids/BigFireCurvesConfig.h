#pragma once
// The fire grid's five response curves: three overlay curves over a cell's
// fire energy, the spread factor over the forecast's rain (mm per hour; 1
// spreads fully, 0 stops) and the share of fire energy a cell keeps per
// second over its fuel. Packaged as "Config/BigFireCurvesConfig".
#include <memory>
#include <optional>
#include <string>

#include "city/view/AnimationCurve.h"

class BigFireCurvesConfig {
public:
    static constexpr const char* kResource = "Config/BigFireCurvesConfig";

    AnimationCurve fireCurve;
    AnimationCurve burningOutCurve;
    AnimationCurve burnedOutCurve;
    AnimationCurve fireDecayOnRain;
    AnimationCurve fireDecayOnFuel;

    float EvaluateFire(float fire) const { return fireCurve.Evaluate(fire); }
    float EvaluateBurningOut(float fire) const { return burningOutCurve.Evaluate(fire); }
    float EvaluateBurnedout(float fire) const { return burnedOutCurve.Evaluate(fire); }
    float EvaluateDecayRain(float rainMM) const { return fireDecayOnRain.Evaluate(rainMM); }
    float EvaluateDecayFuel(float fuelUnits) const { return fireDecayOnFuel.Evaluate(fuelUnits); }

    // The curves of a JSON document: an object with the five curve names,
    // each a list of [time, value] keys in increasing time. Throws on a
    // malformed document (a missing curve, a key that is not two finite
    // numbers, times out of order).
    static BigFireCurvesConfig Parse(const std::string& json);
    // The packaged curves; none (with the error logged) when the file is
    // missing or broken.
    static std::shared_ptr<BigFireCurvesConfig> LoadPackaged();
};
