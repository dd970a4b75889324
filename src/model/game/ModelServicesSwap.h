#pragma once
// Swaps every part of the model's services for a test's objects at once:
// each part goes to the given object that answers it, the parts none answers
// get their null forms (the model's own part its own form), and everything
// installed before comes back when the swap ends, whatever way the test leaves.
#include <memory>
#include <tuple>
#include <type_traits>

#include "model/game/ModelServices.h"

template <class... Parts>
class ModelServicesSwap {
public:
    explicit ModelServicesSwap(std::shared_ptr<Parts>... parts)
        : parts_(std::move(parts)...),
          city_(ModelSeams::city.get()),
          units_(ModelSeams::units.get()),
          dispatchers_(ModelSeams::dispatchers.get()),
          toasts_(ModelSeams::toasts.get()),
          screens_(ModelSeams::screens.get()) {
        ModelSeams::city = Find<IModelCity>();
        ModelSeams::units = Find<IModelUnits>();
        ModelSeams::dispatchers = Find<IModelDispatchers>();
        ModelSeams::toasts = Find<IModelToasts>();
        ModelSeams::screens = Find<IModelScreens>();
        std::shared_ptr<IModelServices> own;
        std::apply([&own](const auto&... p) { ((own = Own(p, own)), ...); }, parts_);
        model_ = SetModelServices(own);
    }
    ~ModelServicesSwap() {
        ModelSeams::city = city_;
        ModelSeams::units = units_;
        ModelSeams::dispatchers = dispatchers_;
        ModelSeams::toasts = toasts_;
        ModelSeams::screens = screens_;
        SetModelServices(model_);
    }
    ModelServicesSwap(const ModelServicesSwap&) = delete;
    ModelServicesSwap& operator=(const ModelServicesSwap&) = delete;

private:
    // The first given object that answers part I, else none.
    template <class I>
    I* Find() const {
        I* found = nullptr;
        std::apply([&found](const auto&... p) { ((found = found ? found : As<I>(p.get())), ...); }, parts_);
        return found;
    }
    template <class I, class P>
    static I* As(P* part) {
        if constexpr (std::is_base_of_v<I, P>)
            return part;
        else
            return nullptr;
    }
    template <class P>
    static std::shared_ptr<IModelServices> Own(const std::shared_ptr<P>& part, std::shared_ptr<IModelServices> found) {
        if constexpr (std::is_base_of_v<IModelServices, P>)
            return found ? found : std::shared_ptr<IModelServices>(part);
        else
            return found;
    }

    std::tuple<std::shared_ptr<Parts>...> parts_;
    IModelCity* city_;
    IModelUnits* units_;
    IModelDispatchers* dispatchers_;
    IModelToasts* toasts_;
    IModelScreens* screens_;
    std::shared_ptr<IModelServices> model_;
};
