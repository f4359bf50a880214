#pragma once

#include "framework/reactive/LocalProperty.h"

namespace KorvoFramework::LocalReactiveProperty {

// A persistent observable float (see LocalProperty).
class LocalFloatProperty : public LocalProperty<float> {
public:
    using LocalProperty::LocalProperty;
};

} // namespace KorvoFramework::LocalReactiveProperty
