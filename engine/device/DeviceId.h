#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// The device's identifier: 32 random hexadecimal digits made on first use and kept in the
// data folder, so it is the same on every run and says nothing about the hardware.
class DeviceId {
public:
    static constexpr const char* FileName = "device-id";

    // Reads the identifier kept in `folder`, or makes and keeps one. Several processes racing
    // on an empty folder all get the same one. A damaged file is replaced (with a warning);
    // a file that cannot be read throws: silently making a new id would lose the account.
    static std::string LoadOrCreate(const std::filesystem::path& folder);

    static bool IsValid(const std::string& id);
};

} // namespace Engine
