/*
 * Turns a double into text with a culture's separators. The separators come from a locale, with
 * English as the fallback, and Format combines them with the plain digits printed by snprintf.
 * Only the integer part goes through GroupDigits; the fraction just gets its decimal point
 * replaced.
 */
#include "framework/utility/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace KorvoFramework {
namespace {

// Works from the right, so an insertion never shifts the positions still to come. With "\3",
// "1234567" has end go 7, 4, 1 and becomes "1,234,567".
std::string GroupDigits(const std::string& digits, const NumberFormat& format) {
    std::string grouped = digits;
    std::size_t groupIndex = 0;
    std::size_t end = digits.size();
    while (!format.grouping.empty()) {
        // The last group size repeats for the remaining digits, as std::numpunct defines.
        int size = format.grouping[std::min(groupIndex++, format.grouping.size() - 1)];
        // Stopping at size >= end keeps a separator from landing before the first digit: "123"
        // stays whole.
        if (size <= 0 || static_cast<std::size_t>(size) >= end)
            break;
        end -= static_cast<std::size_t>(size);
        grouped.insert(end, 1, format.thousandsSeparator);
    }
    return grouped;
}

} // namespace

NumberFormat NumberFormat::FromLocale(const std::locale& locale) {
    const auto& punct = std::use_facet<std::numpunct<char>>(locale);
    if (punct.grouping().empty())
        return English();
    return {punct.decimal_point(), punct.thousands_sep(), punct.grouping()};
}

const NumberFormat& NumberFormat::User() {
    static const NumberFormat user = [] {
        try {
            return FromLocale(std::locale(""));
        } catch (const std::runtime_error&) {
            return English(); // the environment names a locale this machine does not have
        }
    }();
    return user;
}

std::string NumberFormat::Format(double number, int decimals) const {
    if (!std::isfinite(number))
        return std::isnan(number) ? "NaN" : (number < 0 ? "-Infinity" : "Infinity");
    // The largest double has 309 integer digits, which leaves room for 89 decimals; snprintf cuts
    // off the rest.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(number));
    std::string text = buffer;
    std::string::size_type point = text.find('.');
    std::string integral = GroupDigits(text.substr(0, point), *this);
    std::string fraction =
        point == std::string::npos ? "" : std::string(1, decimalPoint) + text.substr(point + 1);
    // The sign returns only if a nonzero digit survived rounding: -0.004 with two decimals gives
    // "0.00", not "-0.00".
    return (std::signbit(number) && text.find_first_not_of("0.") != std::string::npos ? "-" : "") + integral +
           fraction;
}

} // namespace KorvoFramework
