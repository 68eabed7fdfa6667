#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tsl::fuzz {

// Hands out the fuzzer's bytes one field at a time; zeros once they run out.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_bytes(data, size) {}

    bool empty() const { return m_pos >= m_bytes.size(); }
    std::uint8_t byte() { return empty() ? 0 : m_bytes[m_pos++]; }
    std::span<const std::uint8_t> take(std::size_t count) {
        const std::size_t n = std::min(count, m_bytes.size() - std::min(m_pos, m_bytes.size()));
        const auto part = m_bytes.subspan(m_pos, n);
        m_pos += n;
        return part;
    }
    std::span<const std::uint8_t> rest() { return take(m_bytes.size()); }

  private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

}  // namespace tsl::fuzz
