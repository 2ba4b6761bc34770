// The desktop's protected storage: the user's keyring, through the Secret Service. Where no session bus is
// running nothing is stored at all, rather than a secret in the clear.
#pragma once

#include <optional>
#include <string>

class DesktopKeyring {
public:
    // Nothing when the key holds nothing or the keyring cannot be reached.
    static std::optional<std::string> read(const std::string& key);
    // False when the keyring cannot be reached.
    static bool store(const std::string& key, const std::string& value);
    static bool remove(const std::string& key);
};
