// The key/value settings store: small texts, numbers and switches that survive restarts (the chosen language, the
// sound switches, the push token). Kept in one file, private to the user, replaced whole on every change.
// Safe from any thread.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // The store in "settings.txt" of the writable path, read on first use; so the program sets the writable path
    // before anything reads a setting.
    static Settings& shared();

    // Reads the file. A missing one (the first start) is an empty store. Of a damaged one every line that reads is
    // kept (a last line without its line end may be cut, so it is not), and one warning says what was lost; before
    // the next change replaces it, the file as it was is kept beside it ("settings.txt.damaged"), and while that
    // cannot be done the file is not written over. One that cannot be read is left as it is: the values are kept
    // in memory only, as with an empty path.
    explicit Settings(std::string filePath);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool contains(std::string_view key) const;

    // The fallback when the key holds nothing, or (with a warning) something that is not of the type asked for.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    // Each change that alters a value writes the file at once; false when that failed (the value is kept and the
    // next change or flush() tries again).
    bool setString(std::string_view key, std::string_view value);
    bool setInt(std::string_view key, int value);
    bool setBool(std::string_view key, bool value);
    // Forgets the key and writes the file when it held something; false when that write failed.
    bool remove(std::string_view key);

    // Writes what an earlier change could not.
    bool flush();
    // Drops what is held and reads the file again, as at the first use: for a file emptied or replaced meanwhile.
    void reload();

private:
    // What must go aside before the file is first written over: nothing, or the bytes read; a file that could not
    // be read is never written over.
    enum class Aside { none, copy, unreadable };

    void read();
    std::string asidePath() const;
    bool keepAsideLocked();
    bool set(std::string_view key, std::string value);
    bool writeLocked();

    const std::string m_filePath;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_values;
    bool m_unwritten = false;
    Aside m_aside = Aside::none;
    std::string m_damagedContent;
};

}  // namespace engine
