// The shared styles file: named sets of attributes that layout elements take by style="name". A style may extend
// another (extends="name"); its own attributes win over the base's, and an element's own win over its style's.
//   <styles>
//     <style name="body" font="DejaVuSans" fontsize="22" textcolor="#DCE6F5"/>
//     <style name="caption" extends="body" fontsize="18"/>
//   </styles>
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/layout/LayoutDocument.h"

namespace engine::layout {

class LayoutStyles {
public:
    // Null, with the reason in `error`, for a file that is not well formed, names a style twice, extends a style
    // that does not exist, extends in a circle, or sets an attribute that no element takes or in a wrong form.
    static std::shared_ptr<const LayoutStyles> parse(std::string_view xml, std::string& error);

    // The style's attributes with those of its bases folded in; null for an unknown name.
    const Attributes* find(std::string_view name) const;

private:
    std::map<std::string, Attributes, std::less<>> m_styles;
};

}  // namespace engine::layout
