// The journal's fields as bytes: little-endian integers and length-prefixed
// strings, written onto the end of a buffer and read back with every read
// checked against the bytes left, so that a garbled length or count fails
// the read rather than running past the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void U8(std::uint8_t v) { m_out.push_back(v); }
    void U16(std::uint16_t v) { Unsigned(v, 2); }
    void U32(std::uint32_t v) { Unsigned(v, 4); }
    void I32(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
    void I64(std::int64_t v) { Unsigned(static_cast<std::uint64_t>(v), 8); }
    void Bytes(const std::uint8_t* data, std::size_t size) {
        m_out.insert(m_out.end(), data, data + size);
    }
    // Longer strings are cut at 65,535 bytes; the names written here are short.
    void String(const std::string& text) {
        std::size_t size = text.size() < 0xFFFF ? text.size() : 0xFFFF;
        U16(static_cast<std::uint16_t>(size));
        Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), size);
    }

private:
    void Unsigned(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    std::vector<std::uint8_t>& m_out;
};

// Failures are sticky: once a read ran short, every later read gives 0 and
// Ok stays false.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}

    bool Ok() const { return m_ok; }
    std::size_t Left() const { return m_left; }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Unsigned(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(Unsigned(8)); }
    // Null when fewer than size bytes are left.
    const std::uint8_t* Bytes(std::size_t size) {
        if (!Take(size))
            return nullptr;
        const std::uint8_t* start = m_data;
        m_data += size;
        m_left -= size;
        return start;
    }
    std::string String() {
        std::uint16_t size = U16();
        const std::uint8_t* text = Bytes(size);
        return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
    }

private:
    bool Take(std::size_t size) {
        if (!m_ok || size > m_left)
            m_ok = false;
        return m_ok;
    }
    std::uint64_t Unsigned(int bytes) {
        const std::uint8_t* p = Bytes(static_cast<std::size_t>(bytes));
        std::uint64_t v = 0;
        for (int i = 0; p && i < bytes; ++i)
            v |= std::uint64_t{p[i]} << (8 * i);
        return v;
    }

    const std::uint8_t* m_data;
    std::size_t m_left;
    bool m_ok = true;
};
