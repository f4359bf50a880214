#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tesselle::GameServer {

using Cents = std::int64_t;

// Money crosses the wire as floats in currency units; inside the server it is whole cents,
// so sums never drift and a balance check is an integer comparison.
class Money {
public:
    // No balance, price or reward above this (one million units) is credible.
    static constexpr Cents MaxCents = 100'000'000;

    // A config amount in currency units; throws std::invalid_argument (naming `what`) unless it
    // is whole cents between 0 and MaxCents.
    static Cents FromConfig(float amount, std::string_view what);
    // An amount sent by the client as form text. Empty for anything but a finite number
    // between 0 and MaxCents: NaN, infinities, negatives, huge values and junk credit nothing.
    static std::optional<double> ParseClientAmount(std::string_view text);
    // Cents within 1/1000 of a cent of `units`, else empty: the client's float text of a
    // server amount ("0.3", "0.30000001") maps back to exactly that amount.
    static std::optional<Cents> ExactCents(double units);
    static float ToFloat(Cents cents);
};

} // namespace Tesselle::GameServer
