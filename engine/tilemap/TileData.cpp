/*
 * Turns a layer's text into tile numbers, and numbers back into such text. readCsv parses in a
 * single pass, while readBase64 first decodes to bytes and then inflates them or copies them into
 * the output. Both readers return false with a text in problem on failure and may leave out partly
 * filled, so its contents count only after true. compressZlib followed by encodeBase64 gives text
 * that readBase64 accepts as zlib.
 */
#include "engine/tilemap/TileData.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

namespace engine::tiledata {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotBase64 = 0xFF;

// Maps a byte to its 6-bit value: 'A' gives 0 and '/' gives 63. The marker 0xFF lies outside that
// range, so it cannot be mistaken for a value. The index goes through unsigned char because a
// plain char may be negative.
constexpr std::array<std::uint8_t, 256> decodingTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotBase64);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Gathers 6 bits a character and emits a byte once 8 are held. For "TWE=", 19 and 22 make 1238;
// its upper 8 bits give 77 and the lower 4 (a 6) stay. The next value, 4, makes 388, which gives
// 97.
bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes, std::string& problem) {
    static constexpr auto table = decodingTable();
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (const char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::uint8_t value = table[static_cast<unsigned char>(c)];
        // After the first '=' only blanks and more '=' may follow.
        if (value == kNotBase64 || padding > 0) {
            problem = "the base64 data holds a stray character";
            return false;
        }
        group = (group << 6) | value;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(group >> bits));
            group &= (1u << bits) - 1;
        }
    }
    // 0, 2 or 4 bits may be left after whole bytes; 6 mean a lone last character that cannot fill
    // one. Missing padding is accepted.
    if (padding > 2 || bits >= 6) {
        problem = "the base64 data is cut short";
        return false;
    }
    return true;
}

// The file's numbers are little-endian.
void fromLittleEndian(std::vector<std::uint32_t>& numbers) {
    if constexpr (std::endian::native == std::endian::big) {
        for (std::uint32_t& number : numbers) number = __builtin_bswap32(number);
    }
}

// Inflates straight into the numbers, so a large layer needs no second buffer; zlib or gzip by its header.
bool inflateInto(const std::vector<std::uint8_t>& packed, std::size_t count, std::vector<std::uint32_t>& out,
                 std::string& problem) {
    out.assign(count, 0);
    z_stream stream{};
    // 15 allows the largest window; adding 32 lets zlib tell a zlib header from a gzip one.
    constexpr int kAnyHeader = 15 + 32;
    if (inflateInit2(&stream, kAnyHeader) != Z_OK) {
        problem = "cannot start zlib";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    // Fits in uInt because readBase64 has bounded count.
    stream.avail_out = static_cast<uInt>(count * sizeof(std::uint32_t));
    const int result = inflate(&stream, Z_FINISH);
    const bool full = stream.avail_out == 0;
    inflateEnd(&stream);
    // Both conditions are needed: a stream that ends with room left holds too few tiles.
    // Z_BUF_ERROR means that the output filled up or the input stopped early.
    if (result != Z_STREAM_END || !full) {
        problem = result == Z_BUF_ERROR || result == Z_STREAM_END ? "the compressed data holds another number of tiles"
                                                                  : "the compressed data is damaged";
        return false;
    }
    fromLittleEndian(out);
    return true;
}

}  // namespace

// expectNumber tells whether a number or a comma is due. "1,,2" and a leading comma fail in
// from_chars, "1 2" fails for want of a comma, and a comma after the last number passes.
bool readCsv(std::string_view text, std::size_t count, std::vector<std::uint32_t>& out, std::string& problem) {
    out.clear();
    out.reserve(count);
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    bool expectNumber = true;
    while (at < end) {
        if (isSpace(*at)) {
            ++at;
        } else if (*at == ',' && !expectNumber) {
            expectNumber = true;
            ++at;
        } else if (expectNumber) {
            std::uint32_t number = 0;
            const auto [next, error] = std::from_chars(at, end, number);
            if (error != std::errc()) {
                problem = "the CSV data holds something other than a tile number";
                return false;
            }
            // Tested before the push, so out never grows past count.
            if (out.size() == count) {
                problem = "the CSV data holds more tiles than the layer";
                return false;
            }
            out.push_back(number);
            at = next;
            expectNumber = false;
        } else {
            problem = "the CSV data lacks a comma between numbers";
            return false;
        }
    }
    if (out.size() != count) {
        problem = "the CSV data holds fewer tiles than the layer";
        return false;
    }
    return true;
}

bool readBase64(std::string_view text, std::string_view compression, std::size_t count, std::vector<std::uint32_t>& out,
                std::string& problem) {
    // Keeps count * 4 within uInt, zlib's type for buffer lengths.
    if (count > std::numeric_limits<uInt>::max() / sizeof(std::uint32_t)) {
        problem = "the layer is too large";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!decodeBase64(text, bytes, problem)) return false;
    if (compression == "zlib" || compression == "gzip") return inflateInto(bytes, count, out, problem);
    if (!compression.empty()) {
        problem = "the compression " + std::string(compression) + " is not supported";
        return false;
    }
    // Uncompressed data must match to the byte: a 10 by 10 layer needs 400.
    if (bytes.size() != count * sizeof(std::uint32_t)) {
        problem = "the base64 data holds another number of tiles";
        return false;
    }
    out.assign(count, 0);
    std::memcpy(out.data(), bytes.data(), bytes.size());
    fromLittleEndian(out);
    return true;
}

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes count as zero and their characters become '='. The single byte 77 gives
        // 19, 16 and two pads: "TQ==".
        const std::uint32_t group =
            (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::vector<std::uint8_t> compressZlib(const std::vector<std::uint32_t>& numbers) {
    std::vector<std::uint8_t> plain(numbers.size() * sizeof(std::uint32_t));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Shifting writes the low byte first on any host, so no swap is needed here.
        for (int b = 0; b < 4; ++b) plain[i * 4 + b] = static_cast<std::uint8_t>(numbers[i] >> (8 * b));
    }
    // size goes in as the room available and comes back as the length used, hence the resize
    // below. An empty result means failure.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    packed.resize(size);
    return packed;
}

}  // namespace engine::tiledata
