#pragma once

#include "engine/core/MainLoop.h"
#include "framework/core/TypeCatalog.h"
#include "framework/utility/NumberFormat.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvoFramework {

// A point in UTC time.
using DateTime = std::chrono::system_clock::time_point;

// General helpers: time stamps, Base64, MD5, number formatting, the device id.
class Utility {
public:
    static constexpr DateTime Epoch{}; // 1970-01-01 00:00:00 UTC

    static DateTime UnixTimeStampToDateTime(std::int64_t milliseconds);
    static DateTime UnixTimeStampToDateTime(std::int32_t seconds);
    // Whole seconds since Epoch, truncated toward zero, as a 32-bit integer.
    static std::int32_t DateTimeToUnixTimeStamp(DateTime time);

    // Base64 of the text's UTF-8 bytes.
    static std::string Base64Encode(std::string_view text);
    // The text of the decoded bytes; Engine::CryptoError for anything that is not strict Base64.
    static std::string Base64Dncode(std::string_view base64);

    // 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes; none for no input.
    static std::optional<std::string> GetMd5Hash(std::optional<std::string_view> input);

    // The device's unique identifier as the engine keeps it (the login sends it as the device id).
    static std::string GetDeviceId();

    // Money and counts for display: two decimals when the number has a fraction or when
    // `showFloatValue` asks for them, else none; digits grouped in the user's culture.
    static std::string GetNumberWithDot(double number, bool showFloatValue);
    static std::string GetNumberWithDot(double number, bool showFloatValue, const NumberFormat& format);

    // The names of the registered classes (see TypeCatalog) that derive from Base.
    template <class Base> static std::vector<std::string> GetSubClassName() {
        return Engine::MainLoop::Get().Service<TypeCatalog>().NamesDerivedFrom<Base>();
    }
};

} // namespace KorvoFramework
