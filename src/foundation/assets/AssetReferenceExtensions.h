#pragma once
// Checks on references to addressable assets.
#include "engine/assets/Addressables.h"

namespace AssetReferenceExtensions {

// False for a missing reference, else whether its address can be loaded from.
inline bool IsNotNullAndValid(const engine::AssetReference* assetReference) {
    return assetReference != nullptr && assetReference->RuntimeKeyIsValid();
}

}  // namespace AssetReferenceExtensions
