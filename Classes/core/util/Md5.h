// MD5 digests, by which the hot update checks what it downloaded: the 16 raw bytes, 32 lower-case hexadecimal
// digits, or a six-character short form. The digest itself is OpenSSL's.
#pragma once

#include <cstdio>
#include <string>

inline constexpr unsigned kMd5Length = 16;

// Writes the digest of `length` bytes at `data` into `out`.
void md5bin(const void* data, unsigned length, unsigned char out[kMd5Length]);
// 32 lower-case hexadecimal digits, high nibble first.
std::string md5(const void* data, unsigned length);
std::string md5(const std::string& text);
// Six characters: the first six digest bytes, each taken mod 62 into 0-9, a-z, A-Z.
std::string md5sum6(const void* data, unsigned length);
std::string md5sum6(const std::string& text);
// The hexadecimal digest of what is left to read in the stream (the stream stays open), or of the file at `path`;
// the empty text when the file cannot be opened or read.
std::string md5file(std::FILE* stream);
std::string md5file(const char* path);
