/*
 * Shows an alert record as a dialog and routes its buttons to functions kept in AlertProxy. init
 * reads the record from the layer's parameter and calls initUI, which fills the texts, picks the
 * button row and registers the functions under m_name; an update message drops the unused
 * functions, replaces the record and runs initUI again. The action buttons ask for the dialog's
 * removal and then have AlertProxy run their function, while the close button calls its own
 * callback directly and shrinks the panel before removal.
 */
#include "core/popup/AlertLayer.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertProxy.h"
#include "core/util/Popups.h"
#include "core/util/RichTextMarkup.h"
#include "core/util/StringUtils.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

using AlertType = DataStruct::AlertData::AlertType;

// Which row of buttons a type shows, the captions of its buttons, and whether its two buttons are wired the other
// way round (the first function on "btn_quit").
struct TypeButtons {
    bool twoButtons = false;
    const char* confirmCaption = nullptr;  // one button: "btn_confirm"
    const char* retryCaption = nullptr;    // two buttons: "btn_retry" and "btn_quit"
    const char* quitCaption = nullptr;
    bool swapped = false;
};

// The entries are static because initUI works through the returned pointer. AT_none gives null,
// and initUI then leaves the captions and visibility of the three action buttons as they stand.
const TypeButtons* buttonsOf(AlertType type) {
    static const TypeButtons confirm{false, "confirm.common"};
    static const TypeButtons retryExit{true, nullptr, "retry.common", "exit.common"};
    static const TypeButtons exitOnly{false, "exit.common"};
    static const TypeButtons reloginExit{true, nullptr, "relogin.common", "exit.common"};
    static const TypeButtons restart{false, "restartgame.common"};
    static const TypeButtons updatePackage{false, "updatepackage.common"};
    // Here "confirm" sits on "btn_quit" and runs the first function, while "cancel" on "btn_retry"
    // runs the second, so the action to be confirmed still belongs in m_firstCallBack.
    static const TypeButtons cancelConfirm{true, nullptr, "cancel.common", "confirm.common", true};
    static const TypeButtons createGuild{false, "guildcreate.common"};
    static const TypeButtons confirmExit{true, nullptr, "confirm.common", "exit.common"};
    switch (type) {
        case AlertType::AT_confirm: return &confirm;
        case AlertType::AT_retry_exit: return &retryExit;
        case AlertType::AT_exit: return &exitOnly;
        case AlertType::AT_relogin_exit: return &reloginExit;
        case AlertType::AT_restart: return &restart;
        case AlertType::AT_update_package: return &updatePackage;
        case AlertType::AT_cancel_confirm: return &cancelConfirm;
        case AlertType::AT_create_guild: return &createGuild;
        case AlertType::AT_confirm_exit: return &confirmExit;
        default: return nullptr;
    }
}

void playClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

}  // namespace

const std::string& AlertLayer::getKey() {
    static const std::string key(Res::path_CommonPopup);
    return key;
}

// Two dialogs alive at once have different addresses, so their functions do not mix in AlertProxy.
AlertLayer::AlertLayer() : BaseLayer(getKey()), m_name(Utils::getMemoryAddress(this)) {}

// Nothing of the dialog stays in AlertProxy: its name is its address, which a later dialog may get. A button's
// function has run before this, since the button keeps the dialog alive until it returns.
AlertLayer::~AlertLayer() {
    const auto proxy = AlertProxy::getInstance();
    proxy->removeCallback(m_name, true);
    proxy->removeCallback(m_name, false);
}

bool AlertLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kEventName, Broadcasts::yes);
    Param::read(getParam(), m_data);
    // wireButtons and initUI dereference these four pointers, so the lookups have to come before
    // both calls.
    m_title = &widget<engine::Text>("word_title");
    m_content = &widget<engine::Text>("word_content");
    m_btnExit = &widget<engine::Button>("btn_exit");
    m_btnConfirm = &widget<engine::Button>("btn_confirm");
    wireButtons();
    initUI();
    engine::Panel* middle = getMiddlePanel();
    if (middle) {
        // The panel starts at nothing, so the action grows it to full size; BackOut carries it a
        // little past 1.0 before it settles.
        middle->setScale(0);
        middle->runAction(
            engine::Ease::create(engine::EaseCurve::BackOut, engine::ScaleTo::create(kOpenSeconds, 1.0f)));
    }
    return true;
}

void AlertLayer::wireButtons() {
    // Only the buttons whose meaning does not depend on the alert's type are bound here; initUI
    // binds the other two.
    onClick(*m_btnExit, [this] { onCloseBtnClick(); });
    onClick(*m_btnConfirm, [this] { onOneBtnClick(); });
}

void AlertLayer::initUI() {
    if (m_data.m_isRichText) {
        m_content->setString({});
        engine::Node* parent = m_content->getParent();
        if (parent) {
            // An earlier showing may have left its rich-text panel under this tag; without the
            // removal an update would stack a second message on the first.
            parent->removeChildByTag(kRichTextTag);
            // The emptied text widget still serves as the template for place and width: a content
            // width of 400 gives a message 386 wide.
            const float width = m_content->getContentSize().width - kRichTextMargin;
            engine::Ref<engine::Panel> message = Utils::createRichTextLayout(width, {0.5f, 0.5f}, m_data.m_content);
            message->setTag(kRichTextTag);
            message->setPosition(m_content->getPosition());
            parent->addChild(message);
        }
    } else {
        m_content->setString(m_data.m_content);
    }
    m_title->setString(m_data.m_title);

    m_btnExit->setVisible(m_data.m_showClose);
    auto& retry = widget<engine::Button>("btn_retry");
    auto& quit = widget<engine::Button>("btn_quit");
    const TypeButtons* buttons = buttonsOf(m_data.m_type);
    const auto localization = Localization::getInstance();
    const auto caption = [&](engine::Button& button, const char* key) {
        // The lookup starts at the button, since every button has a caption widget of the same
        // name.
        widget<engine::Text>(&button, "word_confirm").setString(localization->getLocalization(key));
    };
    if (buttons && !buttons->twoButtons) {
        m_btnConfirm->setVisible(true);
        retry.setVisible(false);
        quit.setVisible(false);
        caption(*m_btnConfirm, buttons->confirmCaption);
    } else if (buttons) {
        widget<engine::Widget>("panel_net").setVisible(true);
        retry.setVisible(true);
        quit.setVisible(true);
        m_btnConfirm->setVisible(false);
        caption(retry, buttons->retryCaption);
        caption(quit, buttons->quitCaption);
    }
    // Bound again on every showing: an update may change the type, and with it which way the row is wired.
    const bool swapped = buttons && buttons->swapped;
    // `swapped` is captured by value because the click comes long after this call has returned.
    onClick(retry, [this, swapped] { swapped ? onSecondBtnClick() : onOneBtnClick(); });
    onClick(quit, [this, swapped] { swapped ? onOneBtnClick() : onSecondBtnClick(); });

    const auto proxy = AlertProxy::getInstance();
    // The last argument picks the slot, true for the first function and false for the second, as
    // in removeCallback.
    if (m_data.m_firstCallBack) proxy->addCallback(m_name, m_data.m_firstCallBack, true);
    if (m_data.m_secondCallBack) proxy->addCallback(m_name, m_data.m_secondCallBack, false);
}

void AlertLayer::handleEvent(BaseMessage& message) {
    const auto* update = message.as<LayerMessage>();
    if (!update || update->type != LayerMessage::MT_alert_update) return;
    // This must run while the flags still describe the old record and before initUI registers the
    // new functions, which it would otherwise remove. It also keeps an old function from staying
    // behind when the new record has none for that button.
    removeUnusedCallbacks();
    // The new record's buttons have not been pressed: without this, the functions registered now would stay
    // behind in AlertProxy after the dialog has gone.
    m_isFirstUsed = false;
    m_isSecondUsed = false;
    Param::read(update->param, m_data);
    initUI();
}

void AlertLayer::removeUnusedCallbacks() {
    const auto proxy = AlertProxy::getInstance();
    if (!m_isFirstUsed) proxy->removeCallback(m_name, true);
    if (!m_isSecondUsed) proxy->removeCallback(m_name, false);
}

void AlertLayer::onOneBtnClick() {
    playClick();
    // Marks the first slot as spent, so removeUnusedCallbacks passes over it.
    m_isFirstUsed = true;
    // This dialog, not the newest popup, closes; it lives on until its function has run.
    const engine::Ref<AlertLayer> self(this);
    if (m_data.m_closeOnClick) Utils::removePopupSelf(this);
    // m_name is a member, so this line too relies on the reference held above once the popup has
    // been removed.
    AlertProxy::getInstance()->callBackOne(m_name);
}

void AlertLayer::onSecondBtnClick() {
    playClick();
    m_isSecondUsed = true;
    const engine::Ref<AlertLayer> self(this);
    if (m_data.m_closeOnClick) Utils::removePopupSelf(this);
    AlertProxy::getInstance()->callBackSecond(m_name);
}

void AlertLayer::onCloseBtnClick() {
    // This callback does not go through AlertProxy. When m_closeOnClick is false the dialog stays,
    // and a later press runs it again.
    if (m_data.m_closeCallBack) m_data.m_closeCallBack();
    playClick();
    if (m_data.m_closeOnClick) closeEffect();
}

void AlertLayer::closeEffect() {
    engine::Panel* middle = getMiddlePanel();
    // With no panel to shrink, the dialog closes at once.
    if (!middle) {
        effectComplete();
        return;
    }
    // The opening growth may still be running and would set the scale against the shrink.
    middle->stopAllActions();
    // The sequence calls effectComplete only after the shrink has ended, so the dialog is not
    // removed while it is still visible.
    middle->runAction(engine::Sequence::create(
        {engine::Ease::create(engine::EaseCurve::BackIn, engine::ScaleTo::create(kCloseSeconds, 0.0f)),
         engine::CallFunc::create([this] { effectComplete(); })}));
}

void AlertLayer::effectComplete() {
    Utils::removePopupSelf(this);
}
