/*
 * Writes the layout of a native ad as JSON text, the item through the JSON library and the view
 * around it by joining strings.
 */
#include "sdk/native/OrvaneNativeView.h"

#include <nlohmann/json.hpp>

namespace Orvane::Sdk {

std::string OrvaneNativeItemProperty::toJSON() const {
    const nlohmann::ordered_json json = {{"x", x},
                                         {"y", y},
                                         {"width", width},
                                         {"height", height},
                                         {"usesPixel", usesPixel},
                                         {"backgroundColor", backgroundColor},
                                         {"textColor", textColor},
                                         {"textSize", textSize}};
    return json.dump();
}

std::string OrvaneNativeView::toJSON() const {
    std::string text = "{";
    // The item's text is already JSON and goes in unquoted, giving {"parent":{...}, at this point.
    if (config.parentProperty)
        text += std::string("\"") + parentKey + "\":" + config.parentProperty->toJSON() + ",";
    // Drops the trailing comma; without a parent the last character is the opening brace, and the
    // result is {}.
    if (text.back() == ',')
        text.pop_back();
    return text + "}";
}

} // namespace Orvane::Sdk
