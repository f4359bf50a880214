/*
 * Converts time stamps, formats numbers for display, and hands Base64, MD5 and device id requests
 * to the engine. The helpers hold no state of their own; the device id comes from the current main
 * loop's Device service.
 */
#include "framework/utility/Utility.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/device/Device.h"

#include <cmath>

namespace KorvoFramework {

// The argument's type picks the unit: 1000 as a 64-bit value is one second after Epoch, as a
// 32-bit value 1000 seconds.
DateTime Utility::UnixTimeStampToDateTime(std::int64_t milliseconds) {
    return Epoch + std::chrono::milliseconds(milliseconds);
}

DateTime Utility::UnixTimeStampToDateTime(std::int32_t seconds) {
    return Epoch + std::chrono::seconds(seconds);
}

std::int32_t Utility::DateTimeToUnixTimeStamp(DateTime time) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time - Epoch).count();
    return static_cast<std::int32_t>(seconds);
}

std::string Utility::Base64Encode(std::string_view text) {
    return Engine::Base64::Encode(text);
}

std::string Utility::Base64Dncode(std::string_view base64) {
    return Engine::Base64::Decode(base64);
}

std::optional<std::string> Utility::GetMd5Hash(std::optional<std::string_view> input) {
    // Missing input gives no hash, while an empty text is still hashed.
    if (!input)
        return std::nullopt;
    return Engine::Md5::HexDigest(*input);
}

std::string Utility::GetDeviceId() {
    return Engine::MainLoop::Get().Service<Engine::Device>().DeviceId();
}

std::string Utility::GetNumberWithDot(double number, bool showFloatValue) {
    return GetNumberWithDot(number, showFloatValue, NumberFormat::User());
}

std::string Utility::GetNumberWithDot(double number, bool showFloatValue, const NumberFormat& format) {
    // 1234.5 exceeds its floor 1234 and shows two decimals; 1234 shows none unless showFloatValue
    // is set.
    if (number > std::floor(number) || showFloatValue)
        return format.Format(number, 2);
    return format.Format(std::floor(number), 0);
}

} // namespace KorvoFramework
