// Values read from a property list in its XML form: dictionaries, arrays, strings, numbers and booleans.
// Sprite sheets and particle effects are stored this way.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class PropertyList {
public:
    enum class Kind { none, string, number, boolean, dictionary, array };

    // The root value of the file at the full path. Nothing, with one warning that names the file, when it is
    // missing or is no property list.
    static std::optional<PropertyList> load(const std::string& path);
    static std::optional<PropertyList> parse(std::string_view xml, const std::string& nameForLog);

    Kind kind() const { return m_kind; }
    // A missing key gives a value of kind none, whose readers give their defaults.
    const PropertyList& operator[](std::string_view key) const;
    const std::map<std::string, PropertyList, std::less<>>& entries() const { return m_entries; }
    const std::vector<PropertyList>& items() const { return m_items; }

    const std::string& text() const { return m_text; }
    double number(double fallback = 0) const;
    bool boolean(bool fallback = false) const;
    // Strings of the forms "{x,y}" and "{{x,y},{w,h}}".
    Vec2 point() const;
    Rect rect() const;

private:
    friend struct PropertyListReader;
    Kind m_kind = Kind::none;
    std::string m_text;
    std::map<std::string, PropertyList, std::less<>> m_entries;
    std::vector<PropertyList> m_items;
};

}  // namespace engine
