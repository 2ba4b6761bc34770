/*
 * Stateless helpers that go through the singletons for sound, texts, messages and popups, so that
 * the guild screens behave alike. The way to the create form passes a level check that ends either
 * in a message or in the titled popup. The table helper creates, configures and attaches a list in
 * one call.
 */
#include "guild/screens/GuildSearchScreens.h"

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/InitialItem.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/util/Popups.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"
#include "player/state/RoleProxy.h"

namespace GuildSearchScreens {

namespace {

constexpr const char* kCreateKey = "csd/GuildEstablishLayer.csb";
constexpr float kMessageSeconds = 1.0f;
constexpr float kPressedScale = 0.95f;

}  // namespace

Localization& texts() {
    return *Localization::getInstance();
}

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

void showMessage(const std::string& text) {
    UIManager::getInstance()->showAutoPopMsg(text, kMessageSeconds);
}

void titledPopup(const std::string& key, const char* title, int mode) {
    Utils::createPopup(key, texts().getLocalization(title), nullptr, false, true, false, LayerPush::kDefaultBannerType,
                       mode, LayerPush::kDefaultZOrder, false, false);
}

void openCreateForm() {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, "Guild_NewLv");
    // Without the config row the needed level is 0, so the form is not held back. With a value of
    // 5, level 4 gets the message with 5 filled in and level 5 opens the form.
    const int needed = row ? row->m_Value : 0;
    if (static_cast<int>(RoleProxy::getInstance()->getCastleLevel()) < needed) {
        showMessage(texts().getLocalization("CreateGuildTip.Guild", "%d", needed));
        return;
    }
    titledPopup(kCreateKey, "GuildSearch.layerTitle");
}

void pressFeedback(engine::Widget& row) {
    row.addTouchEventListener([](engine::Widget* sender, engine::TouchEventType type) {
        if (type == engine::TouchEventType::began) sender->setScale(kPressedScale);
        // A cancelled touch must restore the scale too, or the row would stay at 0.95 when no
        // `ended` arrives. The listener works on its sender alone and captures nothing.
        if (type == engine::TouchEventType::ended || type == engine::TouchEventType::cancelled) sender->setScale(1.0f);
    });
}

engine::TableView* addVerticalTable(engine::Widget& list, engine::TableViewDataSource* source,
                                    engine::TableViewDelegate* delegate) {
    engine::Ref<engine::TableView> table = engine::TableView::create(source, list.getContentSize());
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    if (delegate) table->setDelegate(delegate);
    table->setPosition({0, 0});
    list.addChild(table);
    // The local reference ends here; the panel keeps the table as its child, so the pointer is
    // good only as long as the panel holds it.
    return table;
}

}  // namespace GuildSearchScreens
