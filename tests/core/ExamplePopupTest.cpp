// A small popup written the way every screen is: its widgets bound by name, its buttons by onClick, its channel
// on the broadcast list, its request sent through the network channel, and its own close.
#include <gtest/gtest.h>

#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "core/ScreenFixture.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/ProtoSend.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Shows one mine id, kept in m_mineId. It comes from the opening parameter, a later broadcast can
// replace it, and confirming sends whichever id is current.
class ExamplePopup : public BaseLayer {
public:
    // Names the layout and is also what a LayerPush asks for. The fixture supplies the layout
    // under the same path with the ending .xml.
    static constexpr std::string_view getKey() { return "csd/ExamplePopup.csb"; }

    ExamplePopup() : BaseLayer(std::string(getKey())) {}

    bool init() override {
        // Has to succeed before the widgets below are looked up by name.
        if (!BaseLayer::init()) return false;
        // Opened without a chain it shows mine 0.
        Param::read(getParam(), m_mineId);
        // Comes after the read, so the first text already shows the id that was passed in.
        showMine();
        onClick("btn_confirm", [this] { confirm(); });
        onClick("btn_close", [this] { UIManager::getInstance()->removePopupSelf(this); });
        // Being on the broadcast list is what brings broadcasts to handleEvent; the name leaves
        // the list again when the popup closes.
        setEventName("ExamplePopup", Broadcasts::yes);
        return true;
    }

    void handleEvent(BaseMessage& message) override {
        // Gives null for a message of another kind, so both the kind and the type are checked
        // before param is touched.
        const auto* note = message.as<LayerMessage>();
        if (!note || note->type != LayerMessage::MT_mine_detail) return;
        // Redraws only when an id could be read; otherwise the text stays as it was.
        if (Param::read(note->param, m_mineId)) showMine();
    }

private:
    void showMine() { widget<engine::Text>("word_id").setString(std::to_string(m_mineId)); }

    void confirm() {
        MsgProto::MsgC2SReqMineDetail request;
        request.set_m_id(static_cast<unsigned>(m_mineId));
        // The flag arrives as showLoading in the ProtoSend that the fixture listens for.
        sendRequest(std::move(request), true);
        // Stands last, after the id has gone into the request, so nothing here uses the popup once
        // it has been removed.
        UIManager::getInstance()->removePopupSelf(this);
    }

    int m_mineId = 0;
};

constexpr auto kExampleLayout = R"(<layout size="640,960">
  <panel name="panel_root" size="100%,100%" touch="true">
    <panel name="panel_middle" size="560,360" pos="40,300" touch="true">
      <text name="word_id" pos="280,260"/>
      <button name="btn_confirm" caption="confirm.common" size="200,64" pos="160,60"/>
      <button name="btn_close" caption="close.common" size="200,64" pos="400,60"/>
    </panel>
  </panel>
</layout>)";

class ExamplePopupTest : public ScreenFixture {
protected:
    // The base fixture comes first because files and the director are used below; layout, class
    // and running scene must all be in place before a popup is pushed.
    void SetUp() override {
        ScreenFixture::SetUp();
        files.write("csd/ExamplePopup.xml", kExampleLayout);
        UIFactory::getInstance()->registerLayer<ExamplePopup>();
        director().runWithScene(engine::Scene::create());
        // Takes the place of the network and copies out what the checks need, so nothing depends
        // on the message after its dispatch. The subscription is a member so that it lasts for the
        // whole test.
        requests = EventManager::getInstance()->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) {
            if (auto* send = message.as<ProtoSend>()) {
                sent = send->message->GetTypeName();
                withLoading = send->showLoading;
                // For any other request sentId keeps its -1.
                if (auto* mine = dynamic_cast<MsgProto::MsgC2SReqMineDetail*>(send->message.get())) {
                    sentId = static_cast<int>(mine->m_id());
                }
            }
        });
    }

    // Opens the popup by its key through the UI channel instead of constructing it here; a null
    // chain means no parameter.
    static void openPopup(engine::Ref<Param> chain) {
        LayerPush push{std::string(ExamplePopup::getKey())};
        push.param = std::move(chain);
        push.showBanner = false;
        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
    }
    void tap(const char* name) {
        const auto& button = ui().getPopups().at(0)->widget(name);
        // Half the button's size is its centre in its own coordinates, (100, 32) for a 200 by 64
        // button, then turned into scene coordinates for the dispatcher.
        const engine::Vec2 centre =
            button.convertToWorldSpace({button.getContentSize().width / 2, button.getContentSize().height / 2});
        director().getTouchDispatcher().touchBegan(1, centre);
        // Same touch id and same point as the begin, so the pair counts as a click.
        director().getTouchDispatcher().touchEnded(1, centre);
    }

    engine::Subscription requests;
    std::string sent;
    bool withLoading = false;
    int sentId = -1;
};

TEST_F(ExamplePopupTest, ShowsItsChainFollowsBroadcastsAndSendsItsRequest) {
    Localization::getInstance()->addLocalization("confirm.common", "Confirm");
    openPopup(Param::createParam(4));
    ASSERT_EQ(ui().getPopups().size(), 1u);
    // Must not be used after the tap on btn_confirm, which removes the popup.
    BaseLayer* popup = ui().getPopups()[0];
    EXPECT_EQ(popup->widget<engine::Text>("word_id").getString(), "4");
    EXPECT_EQ(popup->widget<engine::Button>("btn_confirm").getTitleText(), "Confirm");

    Utils::broadcastLayerMessage(LayerMessage::MT_mine_detail, Param::createParam(9));
    EXPECT_EQ(popup->widget<engine::Text>("word_id").getString(), "9");

    tap("btn_confirm");
    EXPECT_EQ(sent, "MsgProto.MsgC2SReqMineDetail");
    // The broadcast's 9, not the 4 it was opened with: the request takes the id at the moment of
    // the tap.
    EXPECT_EQ(sentId, 9);
    EXPECT_TRUE(withLoading);
    EXPECT_TRUE(ui().getPopups().empty());
    EXPECT_FALSE(EventManager::getInstance()->isOnBroadcastList("ExamplePopup"));
    EXPECT_TRUE(files.warnings.empty()) << warningLines();
}

TEST_F(ExamplePopupTest, ClosesByItsOwnButtonAndOpensWithoutAChain) {
    openPopup(nullptr);
    ASSERT_EQ(ui().getPopups().size(), 1u);
    EXPECT_EQ(ui().getPopups()[0]->widget<engine::Text>("word_id").getString(), "0");
    tap("btn_close");
    EXPECT_TRUE(ui().getPopups().empty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(ExamplePopupTest, ALayoutWithoutItsButtonDoesNotOpen) {
    std::string layout = kExampleLayout;
    // Both names have nine characters, and the layout holds btn_close once, so just the name that
    // init binds goes missing.
    layout.replace(layout.find("btn_close"), 9, "btn_gone");
    files.write("csd/ExamplePopup.xml", layout);
    openPopup(nullptr);
    EXPECT_TRUE(ui().getPopups().empty());
    // A popup that fails to open leaves nothing behind in the scene.
    EXPECT_EQ(director().getRunningScene()->getChildrenCount(), 0u);
    ASSERT_EQ(files.warnings.size(), 1u) << warningLines();
    EXPECT_NE(files.warnings[0].find("csd/ExamplePopup.csb: no widget \"btn_close\""), std::string::npos);
}

}  // namespace
