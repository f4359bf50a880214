#pragma once

#include <locale>
#include <string>

namespace KorvoFramework {

// The separators of a culture for grouped numbers ("1,234.50" in English).
struct NumberFormat {
    char decimalPoint = '.';
    char thousandsSeparator = ',';
    // Group sizes from the right, as std::numpunct gives them ("\3" for thousands); empty: no groups.
    std::string grouping = "\3";

    static NumberFormat English() { return {}; }
    // The locale's separators; the classic locale (which says nothing about groups) reads as English.
    static NumberFormat FromLocale(const std::locale& locale);
    // The user's locale from the environment (LC_ALL, LC_NUMERIC, LANG), read once per process;
    // English when none is set or it cannot be loaded.
    static const NumberFormat& User();

    // `number` with `decimals` decimals and grouped integer digits.
    std::string Format(double number, int decimals) const;
};

} // namespace KorvoFramework
