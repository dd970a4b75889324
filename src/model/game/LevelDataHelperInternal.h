#pragma once
// Shared by the facade's source files: the raise-when-heard helper and the
// current game of operations that need one.
#include <memory>
#include <stdexcept>
#include <utility>

#include "model/game/LevelDataHelper.h"

namespace LevelDataHelperInternal {

template <class... T, class... A>
void Raise(const ChangeEvent<T...>& e, A&&... data) {
    if (e.HasListeners()) e.Invoke(std::forward<A>(data)...);
}

// Operations other than the documented no-game ones are called only while a
// game is loaded; a call without one is a caller's fault.
inline std::shared_ptr<LevelData> Game() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) throw std::logic_error("No game state is loaded");
    return game;
}

}  // namespace LevelDataHelperInternal
