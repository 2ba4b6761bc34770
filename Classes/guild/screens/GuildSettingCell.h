// One foldable row of the guild settings: a header that a touch unfolds or folds, and a detail panel below it that
// is built the first time it unfolds and filled with the current value on every unfold. The row wraps a row layout
// of the settings list, which owns it; the subclasses build and fill the detail of one setting.
#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {
class Widget;
enum class TouchEventType;
}  // namespace engine

// The setting a row edits; equal to its row layout's tag in the settings list.
enum GuildSettingType : int {
    GST_short_name = 0,
    GST_declaration = 1,
    GST_language = 2,
    GST_approval = 3,
    GST_count = 4,
};

class GuildSettingCell : public engine::Object {
public:
    // A drag this far from where the touch began no longer toggles the row.
    static constexpr float kTouchSlop = 8.0f;

    static engine::Ref<GuildSettingCell> create(const GuildSettingType& type, engine::Widget* layout);
    ~GuildSettingCell() override;

    // False for a null layout or one without its header, detail panel or background.
    virtual bool init(const GuildSettingType& type, engine::Widget* layout);
    // Builds the detail panel's controls; run once, on the first unfold.
    virtual void initInset();
    virtual void fold();
    virtual void unfold();
    // Builds the detail on the first call; the subclasses then fill in the current value.
    virtual void updDetailInset();
    virtual bool getIsUnfoldState() const { return m_unfolded; }
    virtual GuildSettingType getSettingType() const { return m_type; }
    virtual engine::Widget* getRootLayout() const { return m_root; }

    void setClickCallback(std::function<void(GuildSettingType)> callback) { m_clickCallback = std::move(callback); }
    // The header's touches: a press that ends without drifting `kTouchSlop` calls the click callback.
    void onTouchCellHandler(engine::Widget* sender, engine::TouchEventType type);

protected:
    template <typename>
    friend class engine::Ref;
    GuildSettingCell() = default;

    template <typename Cell>
    static engine::Ref<GuildSettingCell> createCell(const GuildSettingType& type, engine::Widget* layout) {
        engine::Ref<Cell> cell = engine::make<Cell>();
        if (!cell->init(type, layout)) return nullptr;
        return cell;
    }
    // The widget of that name below `parent`, as a T; null, with a warning naming the row, when it is missing.
    template <typename T>
    T* require(engine::Widget* parent, std::string_view name) const {
        T* found = parent ? dynamic_cast<T*>(findIn(parent, name)) : nullptr;
        if (!found) warnMissing(name);
        return found;
    }
    engine::Widget* getDetailPanel() const { return m_hide; }

private:
    static engine::Widget* findIn(engine::Widget* parent, std::string_view name);
    void warnMissing(std::string_view name) const;
    // Gives the row `height` and places its header and background for it.
    void layOut(float height, float bottomMargin);

    engine::Widget* m_root = nullptr;
    GuildSettingType m_type = GST_short_name;
    std::function<void(GuildSettingType)> m_clickCallback;
    bool m_detailBuilt = false;
    bool m_pressed = false;
    bool m_unfolded = false;
    engine::Widget* m_back = nullptr;
    engine::Widget* m_show = nullptr;
    engine::Widget* m_hide = nullptr;
};
