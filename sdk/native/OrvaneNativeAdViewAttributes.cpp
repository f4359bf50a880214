/*
 * Converts the layout and colours of a native ad to JSON text and back. Two tables pair a JSON key
 * with a pointer to the member it stands for, and both toJSON() and FromJSON() loop over them, so
 * the two directions cannot drift apart. A new field needs its member and a table row; a colour
 * also needs a setter.
 */
#include "sdk/native/OrvaneNativeAdViewAttributes.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Orvane::Sdk {
namespace {

// The colour fields in the order toJSON() writes them.
using ColorField = std::optional<std::string> OrvaneNativeAdViewAttributes::*;
// The strings are the JSON keys, so changing one makes FromJSON() miss that field in text written
// earlier.
constexpr std::pair<const char*, ColorField> ColorFields[] = {
    {"backgroundColorHex", &OrvaneNativeAdViewAttributes::backgroundColorHex},
    {"titleTextColorHex", &OrvaneNativeAdViewAttributes::titleTextColorHex},
    {"descriptionTextColorHex", &OrvaneNativeAdViewAttributes::descriptionTextColorHex},
    {"buttonColorHex", &OrvaneNativeAdViewAttributes::buttonColorHex},
    {"buttonTextColorHex", &OrvaneNativeAdViewAttributes::buttonTextColorHex},
    {"buttonBorderColorHex", &OrvaneNativeAdViewAttributes::buttonBorderColorHex},
    {"advertiserNameColorHex", &OrvaneNativeAdViewAttributes::advertiserNameColorHex},
    {"adChoicesForegroundColorHex", &OrvaneNativeAdViewAttributes::adChoicesForegroundColorHex},
};

using IntField = int OrvaneNativeAdViewAttributes::*;
// Height comes first and width fourth, as in the class; the order of the rows is the order of the
// keys in the text.
constexpr std::pair<const char*, IntField> IntFields[] = {
    {"heightPixel", &OrvaneNativeAdViewAttributes::heightPixel},
    {"upperLeftCornerX", &OrvaneNativeAdViewAttributes::upperLeftCornerX},
    {"upperLeftCornerY", &OrvaneNativeAdViewAttributes::upperLeftCornerY},
    {"widthPixel", &OrvaneNativeAdViewAttributes::widthPixel},
    {"refScreenWidth", &OrvaneNativeAdViewAttributes::refScreenWidth},
    {"refScreenHeight", &OrvaneNativeAdViewAttributes::refScreenHeight},
};

} // namespace

// Arguments come as corner, size, reference screen, not in field order: (10, 20, 300, 250, 1080,
// 1920) gives x 10, y 20, width 300 and height 250.
OrvaneNativeAdViewAttributes::OrvaneNativeAdViewAttributes(int upperLeftCornerX, int upperLeftCornerY,
                                                           int widthPixel, int heightPixel,
                                                           int refScreenWidth, int refScreenHeight)
    : heightPixel(heightPixel), upperLeftCornerX(upperLeftCornerX), upperLeftCornerY(upperLeftCornerY),
      widthPixel(widthPixel), refScreenWidth(refScreenWidth), refScreenHeight(refScreenHeight) {}

// Writes one setter per colour; returning *this is what lets the calls chain. The text is stored
// without checking that it is hexadecimal.
#define TESSELLE_COLOR_SETTER(setter, field)                                                                 \
    OrvaneNativeAdViewAttributes& OrvaneNativeAdViewAttributes::setter(std::string hex) {                    \
        field = std::move(hex);                                                                              \
        return *this;                                                                                        \
    }
TESSELLE_COLOR_SETTER(setBackgroundColor, backgroundColorHex)
TESSELLE_COLOR_SETTER(setTitleTextColor, titleTextColorHex)
TESSELLE_COLOR_SETTER(setDescriptionTextColor, descriptionTextColorHex)
TESSELLE_COLOR_SETTER(setButtonColor, buttonColorHex)
TESSELLE_COLOR_SETTER(setButtonTextColor, buttonTextColorHex)
TESSELLE_COLOR_SETTER(setButtonBorderColor, buttonBorderColorHex)
TESSELLE_COLOR_SETTER(setAdvertiserNameColor, advertiserNameColorHex)
TESSELLE_COLOR_SETTER(setAdChoicesForegroundColor, adChoicesForegroundColorHex)
#undef TESSELLE_COLOR_SETTER

std::string OrvaneNativeAdViewAttributes::toJSON() const {
    // ordered_json keeps keys in the order of insertion; plain nlohmann::json would sort them by
    // name.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [name, field] : IntFields)
        json[name] = this->*field;
    // Integers are written first, then colours. An unset colour still gets its key.
    for (const auto& [name, field] : ColorFields)
        json[name] = (this->*field).value_or("");
    return json.dump();
}

OrvaneNativeAdViewAttributes OrvaneNativeAdViewAttributes::FromJSON(const std::string& text) {
    // Sorted keys do no harm here, as fields are looked up by name.
    const nlohmann::json json = nlohmann::json::parse(text);
    OrvaneNativeAdViewAttributes attributes;
    // A missing key gives 0, the same as the field's default. A value that is not a number throws,
    // and so does text whose top level is not an object.
    for (const auto& [name, field] : IntFields)
        attributes.*field = json.value(name, 0);
    for (const auto& [name, field] : ColorFields) {
        const std::string value = json.value(name, std::string());
        // An empty text means unset, which undoes the "" that toJSON() writes. A colour explicitly
        // set to "" therefore comes back as unset.
        if (!value.empty())
            attributes.*field = value;
    }
    return attributes;
}

} // namespace Orvane::Sdk
