// A scroll view that lines its items up, one after another in its direction, with a margin between them. New
// items are clones of an item model. It lays out again at once whenever items come or go.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
public:
    // Where items sit across the list's direction.
    enum class Gravity { left, right, centerHorizontal, top, bottom, centerVertical };

    static Ref<ListView> create() { return make<ListView>(); }
    ~ListView() override;

    // The widget that default items are cloned from; the list keeps a copy of its own.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return m_model; }

    // Nothing without a model.
    void pushBackDefaultItem();
    void insertDefaultItem(std::size_t index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();

    Widget* getItem(std::size_t index) const;
    const std::vector<Ref<Widget>>& getItems() const { return m_items; }
    std::size_t getItemCount() const { return m_items.size(); }
    // The item's place in the list, or -1.
    std::ptrdiff_t getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }

    // Lays the items out now: after a change of their sizes, which the list does not see.
    void refreshView();

    // A widget child becomes the last item.
    void addChild(Node* child, int z = 0) override;
    using Node::addChild;

protected:
    template <typename>
    friend class Ref;
    ListView() = default;

    Ref<Widget> createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;
    void prepareInnerSize() override { refreshView(); }

private:
    Ref<Widget> m_model;
    std::vector<Ref<Widget>> m_items;
    float m_margin = 0;
    Gravity m_gravity = Gravity::centerHorizontal;
};

}  // namespace engine
