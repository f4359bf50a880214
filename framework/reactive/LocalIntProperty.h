#pragma once

#include "framework/reactive/LocalProperty.h"

namespace KorvoFramework::LocalReactiveProperty {

// A persistent observable int (see LocalProperty).
class LocalIntProperty : public LocalProperty<int> {
public:
    using LocalProperty::LocalProperty;
};

} // namespace KorvoFramework::LocalReactiveProperty
