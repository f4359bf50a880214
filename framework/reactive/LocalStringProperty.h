#pragma once

#include "framework/reactive/LocalProperty.h"

#include <string>

namespace KorvoFramework::LocalReactiveProperty {

// A persistent observable string (see LocalProperty).
class LocalStringProperty : public LocalProperty<std::string> {
public:
    using LocalProperty::LocalProperty;
};

} // namespace KorvoFramework::LocalReactiveProperty
