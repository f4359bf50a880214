#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace Engine {

// Bounds-checked reads of little- and big-endian integers from a file held in memory: a header
// parser asks for what it needs and gets nothing back, never a read past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}

    std::size_t Size() const { return m_Bytes.size(); }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= m_Bytes.size() && count <= m_Bytes.size() - offset;
    }
    bool Matches(std::size_t offset, std::string_view text) const {
        return Has(offset, text.size()) &&
               std::memcmp(m_Bytes.data() + offset, text.data(), text.size()) == 0;
    }

    std::optional<std::uint8_t> U8(std::size_t offset) const {
        if (!Has(offset, 1))
            return std::nullopt;
        return m_Bytes[offset];
    }
    std::optional<std::uint64_t> LittleEndian(std::size_t offset, std::size_t count) const {
        if (!Has(offset, count))
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = count; i-- > 0;)
            value = (value << 8) | m_Bytes[offset + i];
        return value;
    }
    std::optional<std::uint64_t> BigEndian(std::size_t offset, std::size_t count) const {
        if (!Has(offset, count))
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value = (value << 8) | m_Bytes[offset + i];
        return value;
    }

private:
    std::span<const std::uint8_t> m_Bytes;
};

} // namespace Engine
