/*
 * Turns bytes into MD5 digests and the digests into text. Data in memory goes through md5bin in
 * one call, while a file is fed to an OpenSSL context chunk by chunk, so its size does not matter
 * for memory. Both ways end in toHex, except the short form, which maps digest bytes to its own
 * alphabet.
 */
#include "core/util/Md5.h"

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr std::size_t kReadChunk = 1024;
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kShortAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The minus one leaves out the literal's closing zero, which must not be picked as a character.
constexpr unsigned kShortAlphabetSize = sizeof kShortAlphabet - 1;
constexpr int kShortLength = 6;

// Frees the context on every way out of md5file, the early returns included.
struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

std::string toHex(const unsigned char digest[kMd5Length]) {
    std::string text;
    text.reserve(kMd5Length * 2);
    for (unsigned i = 0; i < kMd5Length; ++i) {
        text += kHexDigits[digest[i] >> 4];
        text += kHexDigits[digest[i] & 0x0f];
    }
    return text;
}

}  // namespace

void md5bin(const void* data, unsigned length, unsigned char out[kMd5Length]) {
    unsigned written = 0;
    EVP_Digest(data, length, out, &written, EVP_md5(), nullptr);
}

std::string md5(const void* data, unsigned length) {
    unsigned char digest[kMd5Length];
    md5bin(data, length, digest);
    return toHex(digest);
}

std::string md5(const std::string& text) {
    return md5(text.data(), static_cast<unsigned>(text.size()));
}

std::string md5sum6(const void* data, unsigned length) {
    unsigned char digest[kMd5Length];
    md5bin(data, length, digest);
    std::string text;
    // A byte of 200 gives 200 % 62 = 14, the character 'e'. The order of the alphabet is part of
    // the result, so changing it changes every short form.
    for (int i = 0; i < kShortLength; ++i) text += kShortAlphabet[digest[i] % kShortAlphabetSize];
    return text;
}

std::string md5sum6(const std::string& text) {
    return md5sum6(text.data(), static_cast<unsigned>(text.size()));
}

std::string md5file(std::FILE* stream) {
    if (!stream) return {};
    const Context context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return {};
    unsigned char chunk[kReadChunk];
    // The last chunk may be short, so the count read is digested, not the buffer's size. A count
    // of 0 means either the end or an error, which the check after the loop tells apart.
    while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, stream)) {
        EVP_DigestUpdate(context.get(), chunk, read);
    }
    // A read error is no end of file: a digest of part of the file must not pass for the whole one's.
    if (std::ferror(stream)) return {};
    unsigned char digest[kMd5Length];
    unsigned written = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &written) != 1) return {};
    return toHex(digest);
}

std::string md5file(const char* path) {
    if (!path) return {};
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // Binary mode keeps line ends from being translated, which would change the digest. A failed
    // open leaves the pointer null, and the closer is then not called.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) return {};
    return md5file(file.get());
}
