/*
 * Works on strings byte by byte, changing them in place or appending to the caller's vector.
 * compareVersion builds on splitString and leadingNumber, and replace_all falls back on
 * replace_all_distinct.
 */
#include "core/util/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>

#include "core/util/Md5.h"

namespace Utils {
namespace {

// A piece's number as atoi reads its leading digits; a piece without any counts 0, a huge one saturates.
long long leadingNumber(const std::string& piece) {
    long long number = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9') break;
        // Tested before multiplying, because signed overflow is undefined: the next step fits
        // exactly when `number` is not above this bound.
        if (number > (LLONG_MAX - (c - '0')) / 10) return LLONG_MAX;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

void splitString(const std::string& text, char separator, std::vector<std::string>& out) {
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator)) out.push_back(piece);
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty() || to.find(from) != std::string::npos) {
        replace_all_distinct(text, from, to);
        return;
    }
    // Searching from the start also finds matches that a replacement has formed: with "aa" to "a",
    // "aaaa" shrinks to "a", where replace_all_distinct stops at "aa".
    for (auto found = text.find(from); found != std::string::npos; found = text.find(from)) {
        text.replace(found, from.size(), to);
    }
}

void replace_all_distinct(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (auto found = text.find(from); found != std::string::npos; found = text.find(from, found + to.size())) {
        text.replace(found, from.size(), to);
    }
}

void removeAllMatchedStr(std::string& text, char c) {
    // std::remove only moves the kept bytes forward; erase then cuts the leftover tail.
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

bool isAllDigit(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool checkStr(const std::string& text, bool digits, bool lower, bool upper) {
    return std::all_of(text.begin(), text.end(), [&](char c) {
        if (c >= '0' && c <= '9') return digits;
        if (c >= 'a' && c <= 'z') return lower;
        if (c >= 'A' && c <= 'Z') return upper;
        return false;
    });
}

int compareVersion(const std::string& a, const std::string& b) {
    if (a.empty()) return b.empty() ? 0 : 1;
    if (b.empty()) return 0;
    std::vector<std::string> left;
    std::vector<std::string> right;
    splitString(a, '.', left);
    splitString(b, '.', right);
    const std::size_t shared = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < shared; ++i) {
        const long long mine = leadingNumber(left[i]);
        const long long theirs = leadingNumber(right[i]);
        // The first differing piece decides, by number and not by text: "1.10" against "1.9" gives
        // 1. A result of 0 means older or equal, so it cannot be used as a test for equality.
        if (mine != theirs) return mine > theirs ? 1 : 0;
    }
    return 0;
}

std::string getMemoryAddress(const void* object) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", object);
    return text;
}

std::string getFileMd5(const std::string& path) {
    return md5file(path.c_str());
}

}  // namespace Utils
