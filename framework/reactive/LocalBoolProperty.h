#pragma once

#include "framework/reactive/LocalProperty.h"

namespace KorvoFramework::LocalReactiveProperty {

// A persistent observable bool (see LocalProperty).
class LocalBoolProperty : public LocalProperty<bool> {
public:
    using LocalProperty::LocalProperty;
};

} // namespace KorvoFramework::LocalReactiveProperty
