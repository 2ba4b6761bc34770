// Byte-string helpers: splitting, replacing, removing and classifying characters, comparing dotted versions and
// printing an object's address. They keep no state and may run on any thread.
#pragma once

#include <string>
#include <vector>

namespace Utils {

// Appends the pieces of `text` between separators to `out` (not cleared first): "a..b" gives a, "" and b; a
// trailing separator adds no empty piece, and the empty text adds nothing.
void splitString(const std::string& text, char separator, std::vector<std::string>& out);
// Replaces `from` until none is left, searching again from the start each time. An empty `from`, or a `to` that
// holds `from`, would never end: then each occurrence is replaced once, as replace_all_distinct does.
void replace_all(std::string& text, const std::string& from, const std::string& to);
// Replaces every occurrence left to right; text put in by a replacement is not searched again. An empty `from`
// changes nothing.
void replace_all_distinct(std::string& text, const std::string& from, const std::string& to);
// Removes every byte equal to `c`, keeping the order of the rest.
void removeAllMatchedStr(std::string& text, char c);
// Whether every byte is an ASCII digit (true for the empty text).
bool isAllDigit(const std::string& text);
// Whether every byte is a digit, a lower-case or an upper-case ASCII letter of a class whose flag is set.
bool checkStr(const std::string& text, bool digits, bool lower, bool upper);
// 1 when the dotted version `a` is newer than `b`, else 0. Only the pieces both have are compared (1.2 is not newer
// than 1.2.5); each piece counts by its leading digits. An empty `a` gives 1 against any non-empty `b`, and an
// empty `b` always gives 0.
int compareVersion(const std::string& a, const std::string& b);
// The address as "%p" prints it.
std::string getMemoryAddress(const void* object);
// The hexadecimal MD5 digest of the file's bytes, or the empty text when it cannot be opened.
std::string getFileMd5(const std::string& path);

}  // namespace Utils
