/*
 * Converts between currency units and whole cents. FromConfig relies on ExactCents for the
 * conversion and adds its own range check, while ParseClientAmount only validates text and returns
 * units, not cents.
 */
#include "server/Money.h"

#include "engine/json/ShortestFloat.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Tesselle::GameServer {

// The float 1234.56f really holds about 1234.56006, some 0.006 cents off, which ExactCents would
// refuse if it were given the raw value.
Cents Money::FromConfig(float amount, std::string_view what) {
    // Through the float's shortest text, so 0.3f counts as the 0.3 it was written as.
    const std::optional<Cents> cents = ExactCents(Engine::Json::ShortestFloat(amount));
    if (!cents || *cents < 0 || *cents > MaxCents) {
        throw std::invalid_argument(std::string(what) + " must be whole cents between 0 and " +
                                    std::to_string(MaxCents / 100));
    }
    return *cents;
}

std::optional<double> Money::ParseClientAmount(std::string_view text) {
    double value = 0;
    // from_chars also reads "nan" and "inf"; the range check below turns those away.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking `end` refuses trailing text, so "1.5x" is not read as 1.5.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value) || value < 0 || value * 100 > static_cast<double>(MaxCents)) {
        return std::nullopt;
    }
    return value;
}

std::optional<Cents> Money::ExactCents(double units) {
    // Bounding the size first keeps the cast to an integer in range. Negative amounts pass here.
    if (!std::isfinite(units) || std::fabs(units) * 100 > static_cast<double>(MaxCents) * 2) {
        return std::nullopt;
    }
    const double scaled = units * 100;
    const double rounded = std::round(scaled);
    // 0.30000001 scales to 30.000001 and gives 30, while 0.305 scales to 30.5 and is refused.
    if (std::fabs(scaled - rounded) > 1e-3) {
        return std::nullopt;
    }
    return static_cast<Cents>(rounded);
}

float Money::ToFloat(Cents cents) {
    return static_cast<float>(static_cast<double>(cents) / 100.0);
}

} // namespace Tesselle::GameServer
