/*
 * Runs the avatar picker: a row of recycled pages to drag or tap, and a stage where the chosen
 * avatar appears. A page's tag is its index in m_avatarRows, and indices grow from right to left.
 * Touches and actions move the pages, while update() recycles and realigns them each frame. A new
 * touch clears the stage; a tap or a finished drag then leads to turnToPage(), which makes
 * m_targetIndex the shown one. Delayed steps run as actions on the layer itself, so clearStage()
 * can cancel them together.
 */
#include "player/screens/PlayerImageLayer.h"

#include <algorithm>
#include <cmath>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlayerImageItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "net/connection/ErrorManager.h"
#include "player/state/BagProxy.h"
#include "player/state/BatchUsePopupData.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kItemPopup = "csd/ItemPopup.csb";
// Name given to the passing copy of a page, by which turnToPage() and clearStage() find and remove
// it.
constexpr const char* kTurnClone = "turn_CurAniPanel";
constexpr const char* kFrontRing = "DizuoUI_1";
constexpr const char* kBackGlow = "DizuoUI_2";
constexpr const char* kAppear = "JuesechuxianUI";
// A page turns by one degree for every 16 points off the centre, at most 20 degrees either way.
constexpr float kTurnPerPoint = 1.0f / 16;
// Turn, scale and height offset all reach their limits at the same distance, 320 points: 320 / 16
// = 20 degrees, 320 * 0.00015625 = 0.05 on top of 0.9, and 320 / 32 = 10 points.
constexpr float kMaxTurn = 20;
// Pages grow a little away from the centre, up to 0.95, and sink up to 10 points.
constexpr float kBaseScale = 0.9f;
constexpr float kScalePerPoint = 0.00015625f;
constexpr float kMaxScale = 0.95f;
constexpr float kSinkPerPoint = 1.0f / 32;
constexpr float kMaxSink = 10;
// A page this far past two pages from the centre moves to the other end.
constexpr float kRecycleMargin = 10;
constexpr float kSnapSeconds = 0.3f;
constexpr float kSlideSeconds = 0.075f;
// Time from the start of a slide until the state is idle again. It equals the slide of 0.075 s
// plus the 0.1 s wait and 0.1 s fade of the current page in turnToPage(), so changing one of those
// calls for a look at this one.
constexpr float kSlideSettle = 0.275f;
// Starting value for the search for the nearest page, larger than any distance on screen, so the
// first page compared is taken.
constexpr float kFarAway = 1e10f;
constexpr float kBackGlowDrop = 56;
constexpr float kFrontRingDrop = 69;
constexpr float kAppearDrop = 280;
constexpr std::uint8_t kCloneOpacity = 150;
constexpr float kStageStartX = 100;

// Delays one action; the delay and the action form a single sequence, so stopping it during the
// wait also drops the action.
engine::Ref<engine::ActionInterval> after(float delay, engine::Ref<engine::ActionInterval> action) {
    return engine::Sequence::create({engine::DelayTime::create(delay), std::move(action)});
}

engine::Ref<engine::ActionInterval> call(std::function<void()> function) {
    return engine::CallFunc::create(std::move(function));
}

// The picture shown for an avatar row; empty without a picture row.
std::string pictureOf(const PlayerImageItem* row) {
    if (!row) return {};
    const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, row->m_picture);
    return Utils::getImagePath(picture ? picture->m_Image : std::string());
}

std::uint32_t currentAvatar() {
    return RoleProxy::getInstance()->m_roleInfo.m_avatar;
}

}  // namespace

const std::string& PlayerImageLayer::getKey() {
    static const std::string key(Res::path_PlayerImageLayer);
    return key;
}

PlayerImageLayer::PlayerImageLayer() : BaseLayer(getKey()) {}

// The map holds plain pointers to rows of the item table, so clearing it frees no row.
PlayerImageLayer::~PlayerImageLayer() {
    unscheduleUpdate();
    m_avatarRows.clear();
}

// Takes indices from the target upward and, where the table ends too soon, puts the ones just
// below the target in front, so the result is always ascending without gaps. With five pages,
// target 8 of 10 rows would give 5, 6, 7, 8, 9. A table shorter than the row of pages yields
// negative indices: 3 rows and target 0 would give -2, -1, 0, 1, 2. Such pages stay, and
// loadPhoto() hides their photo.
std::array<int, PlayerImageLayer::kPageCount> PlayerImageLayer::firstIndices(int target, int avatarCount) {
    std::array<int, kPageCount> indices{};
    int upward = 0;
    for (int index = target; index < avatarCount && upward < kPageCount; ++index) indices[upward++] = index;
    // At the end of the table the rest come from below the target, in front.
    const int missing = kPageCount - upward;
    std::array<int, kPageCount> result{};
    for (int k = 0; k < missing; ++k) result[k] = target - missing + k;
    for (int k = 0; k < upward; ++k) result[missing + k] = indices[k];
    return result;
}

// Zero means that there is no avatar at this index, either because it lies outside the table or
// because its row is null. Callers test for it before they use the id.
int PlayerImageLayer::avatarIdAt(int index) const {
    const auto found = m_avatarRows.find(index);
    return found == m_avatarRows.end() || !found->second ? 0 : found->second->m_id;
}

bool PlayerImageLayer::init() {
    if (!BaseLayer::init()) return false;
    // The pages have to exist before updates are scheduled, since update() uses them without a
    // null check, and before openAnimation() moves them.
    initPanel();
    listenToBroadcastsOnly();
    // The carousel lays its pages out every frame, whatever moves them.
    scheduleUpdate();
    openAnimation();
    return true;
}

void PlayerImageLayer::initPanel() {
    const auto rows = ItemManager::getInstance()->getSortedTableWithId(Item::IT_playerimage);
    // Index 0 remains the target if the player's avatar is not in the table.
    m_targetIndex = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto* row = dynamic_cast<const PlayerImageItem*>(rows[i]);
        // A row of another type is stored as null so that the indices stay dense; avatarIdAt() and
        // loadPhoto() both allow for it.
        m_avatarRows[static_cast<int>(i)] = row;
        if (row && static_cast<std::uint32_t>(row->m_id) == currentAvatar()) m_targetIndex = static_cast<int>(i);
    }
    const std::array<int, kPageCount> indices = firstIndices(m_targetIndex, getAvatarCount());

    m_pagePanel = &widget("panel_page");
    engine::Widget& model = widget(m_pagePanel, "panel_pageitem");
    // The distance between neighbouring pages, taken from the template at its own scale. The scale
    // that updateLayout() gives a page does not change this spacing.
    m_pageWidth = model.getContentSize().width * model.getScale();
    model.setVisible(false);
    const float midY = m_pagePanel->getContentSize().height / 2;
    for (int k = 0; k < kPageCount; ++k) {
        // Page 0 rests one width to the right of the centre, page 1 at the centre, page 2 one
        // width to the left, and so on. As the indices ascend with k, a higher index always lies
        // further left.
        m_pageHomeX[k] = kCentreX + m_pageWidth - static_cast<float>(k) * m_pageWidth;
        engine::Ref<engine::Widget> page = model.clone();
        page->setVisible(true);
        page->setName("page_" + std::to_string(k));
        // The pages start three widths to the left of their places, and openAnimation() brings
        // them in from there.
        page->setPosition({m_pageHomeX[k] - 3 * m_pageWidth, midY});
        // From here on the tag is the page's index into m_avatarRows. Recycling, tapping and
        // snapping all read it, so it must change together with the photo.
        page->setTag(indices[k]);
        m_pagePanel->addChild(page);
        m_pages[k] = page.get();
        loadPhoto(page.get(), indices[k]);
    }

    m_pagePanel->setTouchEnabled(true);
    m_pagePanel->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { onTouch(sender, type); });
    engine::Widget& namePanel = widget("panel_changename");
    namePanel.setTouchEnabled(true);
    onClick(namePanel, [this] { onChangeNameClick(); });
    onClick("btn_changeimage", [this] { onChangeAvatarClick(); });
    // Stays hidden until turnToPage() has an avatar on stage that is not the player's current one.
    widget("btn_changeimage").setVisible(false);
    setPlayerName();
}

// An index without a row hides the photo but leaves the page itself in place, so the spacing of
// the row does not suffer. A recycled page gets its photo made visible again here.
void PlayerImageLayer::loadPhoto(engine::Widget* page, int index) const {
    auto* photo = page ? findWidget<engine::ImageView>(page, "photo") : nullptr;
    if (!photo) return;
    const auto found = m_avatarRows.find(index);
    const bool hasRow = found != m_avatarRows.end() && found->second;
    photo->setVisible(hasRow);
    if (hasRow) photo->loadTexture(pictureOf(found->second), engine::ImageSource::frame);
}

engine::Widget* PlayerImageLayer::pageWithTag(int tag) const {
    for (engine::Widget* page : m_pages) {
        if (page && page->getTag() == tag) return page;
    }
    return nullptr;
}

// Derives turn, scale and height from the distance to the centre alone, so a page looks the same
// however it got to x. At 160 points to the right it is turned by -10 degrees, scaled to 0.925 and
// shifted by 5 points in y.
void PlayerImageLayer::updateLayout(engine::Widget* page, float x) {
    if (!page || !m_pagePanel) return;
    const float offset = x - kCentreX;
    page->setRotation3D({0, std::clamp(-offset * kTurnPerPoint, -kMaxTurn, kMaxTurn), 0});
    page->setScale(std::min(kBaseScale + std::abs(offset) * kScalePerPoint, kMaxScale));
    page->setPosition(
        {x, m_pagePanel->getContentSize().height / 2 + std::min(std::abs(offset) * kSinkPerPoint, kMaxSink)});
}

void PlayerImageLayer::update(float dt) {
    BaseLayer::update(dt);
    if (!m_pagePanel || m_pageWidth <= 0) return;
    // Pages change ends only while the row is dragged or turning. During the opening they come in
    // from far left, beyond the limit, and must keep their tags.
    if (m_galleryState == GS_dragging || m_galleryState == GS_turning) {
        for (engine::Widget* page : m_pages) {
            const float x = page->getPosition().x;
            const bool tooFarRight = x > kCentreX + 2 * m_pageWidth + kRecycleMargin;
            const bool tooFarLeft = x < kCentreX - 2 * m_pageWidth - kRecycleMargin;
            float newX = x;
            if (tooFarLeft || tooFarRight) {
                // A page leaving on the left goes to the right end, where indices are lower, hence
                // -1; one leaving on the right gets the index after the leftmost page's.
                const int direction = tooFarLeft ? -1 : 1;
                // The new neighbour of the rightmost page (for a page leaving on the left) or of the leftmost.
                engine::Widget* reference = m_pages[0];
                for (engine::Widget* other : m_pages) {
                    const bool further = direction < 0 ? other->getPosition().x > reference->getPosition().x
                                                       : other->getPosition().x < reference->getPosition().x;
                    if (further) reference = other;
                }
                const int newIndex = reference->getTag() + direction;
                // At either end of the table there is no further avatar, so the page keeps its tag
                // and position instead of wrapping around.
                if (newIndex >= 0 && newIndex < getAvatarCount() && avatarIdAt(newIndex) != 0) {
                    page->setTag(newIndex);
                    // One width beyond the reference: for direction -1 the subtraction adds a
                    // width and puts the page to its right, for 1 to its left.
                    newX = reference->getPosition().x - static_cast<float>(direction) * m_pageWidth;
                    loadPhoto(page, newIndex);
                }
            }
            updateLayout(page, newX);
        }
    }
    // The pages keep their spacing behind whichever page moves.
    engine::Widget* rightmost = m_pages[0];
    for (engine::Widget* page : m_pages) {
        if (page->getPosition().x > rightmost->getPosition().x) rightmost = page;
    }
    const float rightX = rightmost->getPosition().x;
    const int rightTag = rightmost->getTag();
    for (int i = 0; i < kPageCount; ++i) {
        if (engine::Widget* page = pageWithTag(rightTag + i))
            updateLayout(page, rightX - static_cast<float>(i) * m_pageWidth);
    }
}

void PlayerImageLayer::onTouch(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender || !m_pagePanel) return;
    switch (type) {
        case engine::TouchEventType::began:
            m_touchBegan = true;
            // Kept in the panel's own space, because the bounding boxes it is tested against on
            // release are in the coordinates of the pages' parent.
            m_touchStart = m_pagePanel->convertToNodeSpace(sender->getTouchBeganPosition());
            clearStage();
            return;
        case engine::TouchEventType::moved: {
            const float x = sender->getTouchMovePosition().x;
            // Until the finger has moved kDragStart points sideways the touch still counts as a
            // tap. Once it has, m_touchBegan is dropped, so the release cannot select a page as
            // well.
            if (m_touchBegan && std::abs(x - sender->getTouchBeganPosition().x) >= kDragStart) {
                m_touchBegan = false;
                m_dragging = true;
                // The first step of a drag thus moves the pages by zero, and the row does not jump
                // by the distance covered before the threshold.
                m_lastTouchX = x;
                m_galleryState = GS_dragging;
                // clearStage() stops the layer's own actions but not those of the pages; a snap or
                // slide still running would pull against the finger.
                for (engine::Widget* page : m_pages) page->stopAllActions();
            }
            if (!m_dragging) return;
            for (engine::Widget* page : m_pages) updateLayout(page, page->getPosition().x + (x - m_lastTouchX));
            m_lastTouchX = x;
            return;
        }
        case engine::TouchEventType::ended:
            if (m_touchBegan) {
                // A tap beside the pages leaves m_targetIndex as it was, and turnToPage() then
                // brings back the stage that the start of the touch had cleared.
                for (engine::Widget* page : m_pages) {
                    if (page->getBoundingBox().containsPoint(m_touchStart)) {
                        m_targetIndex = page->getTag();
                        break;
                    }
                }
                turnToPage();
            } else if (m_dragging) {
                eventOnTouchEnd();
            }
            break;
        case engine::TouchEventType::cancelled:
            if (m_dragging) eventOnTouchEnd();
            break;
    }
    m_touchBegan = false;
    m_dragging = false;
}

// Snaps the row so that the page nearest the centre ends up on it. All pages move by the same
// shift: with the nearest one 40 points right of the centre, each moves by -40.
void PlayerImageLayer::eventOnTouchEnd() {
    // The turning state keeps recycling active, since the snap can carry a page over the limit.
    m_galleryState = GS_turning;
    engine::Widget* nearest = nullptr;
    float distance = kFarAway;
    for (engine::Widget* page : m_pages) {
        const float away = std::abs(kCentreX - page->getPosition().x);
        if (away < distance) {
            distance = away;
            nearest = page;
        }
    }
    if (!nearest) return;
    m_targetIndex = nearest->getTag();
    const float shift = kCentreX - nearest->getPosition().x;
    for (engine::Widget* page : m_pages)
        page->runAction(
            engine::Ease::create(engine::EaseCurve::BackOut, engine::MoveBy::create(kSnapSeconds, {shift, 0})));
    // The turn waits 0.1 s longer than the snap, so the target is already centred and turnToPage()
    // finds no shift worth a second slide. That matters because a slide stops the layer's actions,
    // this sequence included.
    runAction(engine::Sequence::create({engine::DelayTime::create(kSnapSeconds + 0.1f), call([this] { turnToPage(); }),
                                        engine::DelayTime::create(1.0f), call([this] { m_galleryState = GS_idle; })}));
}

// Puts the target avatar on stage, first sliding the row if the target is off-centre. The steps
// that follow start from delay, which is the length of that slide or zero, so one set of timings
// serves both cases.
void PlayerImageLayer::turnToPage() {
    engine::Widget* target = pageWithTag(m_targetIndex);
    // The target can be chosen only among the pages present; with none carrying its tag, state and
    // stage stay as they are.
    if (!target) return;
    m_galleryState = GS_turning;
    float delay = 0;
    const float shift = kCentreX - target->getPosition().x;
    // Distances up to a quarter of a page count as centred. With pages 200 points wide, a tapped
    // neighbour 200 away slides in, while a remainder of 30 after a snap does not.
    if (m_targetIndex != m_shownIndex && std::abs(shift) > m_pageWidth / 4) {
        for (engine::Widget* page : m_pages) {
            page->stopAllActions();
            page->runAction(
                engine::Ease::create(engine::EaseCurve::BackOut, engine::MoveBy::create(kSlideSeconds, {shift, 0})));
        }
        // Ends whatever sequence called this method, such as the opening, so its later idle step
        // cannot fall into a newer movement. The action started next sets the idle state in its
        // place.
        stopAllActions();
        runAction(after(kSlideSettle, call([this] { m_galleryState = GS_idle; })));
        delay = kSlideSeconds;
    }
    m_shownIndex = m_targetIndex;

    engine::Widget& current = widget("panel_curpage");
    engine::Node* stage = current.getParent();
    // Quick turns can arrive while the last copy is still fading, and it must go before a new one
    // takes the same name.
    if (stage) stage->removeChildByName(kTurnClone);
    engine::Ref<engine::Widget> clone = target->clone();
    clone->setName(kTurnClone);
    clone->setRotation3D({});
    clone->setScale(kBaseScale);
    clone->setVisible(true);
    clone->setPosition(current.getPosition());
    clone->setCascadeOpacityEnabled(true);
    if (stage) stage->addChild(clone, current.getLocalZOrder() - 1);
    // The copy grows from 0.9 to full size behind the current page, fades to partial opacity and
    // removes itself after 0.2 s, so a turn that runs to its end leaves nothing behind.
    clone->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::Spawn::create({engine::ScaleTo::create(0.2f, 1.0f), engine::FadeTo::create(0.2f, kCloneOpacity)}),
         engine::RemoveSelf::create()}));

    // Actions of an earlier turn are stopped before the starting values are set, or they would go
    // on changing opacity and scale under the new ones. The photo, button and light below are
    // treated alike.
    current.stopAllActions();
    current.setVisible(true);
    current.setCascadeOpacityEnabled(true);
    current.setOpacity(0);
    current.setScale(kMaxScale);
    current.runAction(after(
        delay + 0.1f, engine::Spawn::create({engine::ScaleTo::create(0.1f, 1.0f), engine::FadeIn::create(0.1f)})));

    engine::Widget& button = widget("btn_changeimage");
    const int avatarId = avatarIdAt(m_shownIndex);
    if (avatarId != 0) {
        auto& photo = widget<engine::ImageView>(&current, "photo");
        // The index operator would add an empty entry for an unknown index; the test for a nonzero
        // id above makes sure that the row exists.
        photo.loadTexture(pictureOf(m_avatarRows[m_shownIndex]), engine::ImageSource::frame);
        photo.stopAllActions();
        // The photo opens sideways from zero width, 0.1 s after the page around it starts to
        // appear.
        photo.setScaleX(0);
        photo.setOpacity(0);
        photo.runAction(after(
            delay + 0.2f, engine::Spawn::create({engine::ScaleTo::create(0.2f, 1.0f), engine::FadeIn::create(0.2f)})));
        button.stopAllActions();
        if (static_cast<std::uint32_t>(avatarId) == currentAvatar()) {
            button.setVisible(false);
        } else {
            button.setVisible(true);
            button.setCascadeOpacityEnabled(true);
            button.setOpacity(0);
            button.runAction(after(delay + 0.2f, engine::FadeIn::create(0.2f)));
        }
    }

    engine::Widget& light = widget("stage_light");
    light.stopAllActions();
    light.setVisible(true);
    light.setOpacity(0);
    // The stage animations start only once the light is fully up. A touch before that stops this
    // action in clearStage(), so they do not appear on a cleared stage.
    light.runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::FadeIn::create(0.3f), call([this] { showStageAnimations(); })}));
}

void PlayerImageLayer::showStageAnimations() {
    engine::Widget& light = widget("stage_light");
    engine::Widget& current = widget("panel_curpage");
    engine::Node* stage = light.getParent();
    if (!stage) return;
    const engine::Vec2 lightAt = light.getPosition();
    // Finds the animation by name or creates it on first use, and makes it visible again.
    // Position, depth and loop are set at creation alone, so later turns reuse a running loop. The
    // result is null if the animation could not be created.
    const auto place = [stage](const char* name, bool loop, engine::Vec2 at, int z) -> engine::SkeletonAnimation* {
        auto* existing = dynamic_cast<engine::SkeletonAnimation*>(stage->getChildByName(name));
        if (!existing) {
            engine::Ref<engine::SkeletonAnimation> created = Utils::createSkeletonAnimation(name);
            if (!created) return nullptr;
            created->setName(name);
            created->setAnchorPoint({0.5f, 0.5f});
            created->setPosition(at);
            if (loop) created->setAnimation(0, "idle", true);
            stage->addChild(created, z);
            existing = created.get();
        }
        existing->setVisible(true);
        return existing;
    };
    place(kBackGlow, true, {lightAt.x, lightAt.y - kBackGlowDrop}, light.getLocalZOrder() - 1);
    place(kFrontRing, true, {lightAt.x, lightAt.y - kFrontRingDrop}, current.getLocalZOrder() + 1);
    if (auto* appear = place(kAppear, false, {current.getPosition().x, current.getPosition().y - kAppearDrop},
                             current.getLocalZOrder() + 4))
        appear->setAnimation(0, "idle", false);
}

// Brings the stage back to empty: the copy is removed, while the skeleton animations are only
// hidden for showStageAnimations() to reuse. The change button is not touched here.
void PlayerImageLayer::clearStage() {
    m_galleryState = GS_idle;
    engine::Widget& current = widget("panel_curpage");
    current.stopAllActions();
    current.setVisible(false);
    if (engine::Node* stage = current.getParent()) stage->removeChildByName(kTurnClone);
    engine::Widget& light = widget("stage_light");
    light.stopAllActions();
    light.setVisible(false);
    if (engine::Node* stage = light.getParent()) {
        for (const char* name : {kFrontRing, kBackGlow, kAppear}) {
            if (engine::Node* animation = stage->getChildByName(name)) animation->setVisible(false);
        }
    }
    // Drops the delayed steps waiting on the layer, such as a pending turnToPage(), which would
    // otherwise light the stage in the middle of a new drag.
    stopAllActions();
}

void PlayerImageLayer::openAnimation() {
    // Has to come first, as it stops the layer's actions and would cancel the sequence started
    // below.
    clearStage();
    for (int k = 0; k < kPageCount; ++k) {
        engine::Widget* page = m_pages[k];
        if (!page) continue;
        page->runAction(after(0.1f, engine::MoveTo::create(0.2f, {m_pageHomeX[k], page->getPosition().y})));
    }
    // The pages are home after 0.3 s, the turn follows at 0.7 s and the idle state at 1.7 s,
    // unless the turn slides the row and sets its own idle step.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), call([this] { m_galleryState = GS_opening; }),
                                        engine::DelayTime::create(0.6f), call([this] { turnToPage(); }),
                                        engine::DelayTime::create(1.0f), call([this] { m_galleryState = GS_idle; })}));
    engine::Widget& background = widget("screem_bg");
    background.setScaleX(0);
    background.runAction(engine::ScaleTo::create(0.1f, 1.0f));
    engine::Widget& stage = widget("stage");
    const engine::Vec2 stageHome = stage.getPosition();
    stage.setPositionX(kStageStartX);
    stage.runAction(engine::MoveTo::create(0.2f, {kCentreX, stageHome.y}));
}

void PlayerImageLayer::setPlayerName() {
    widget<engine::Text>(&widget("panel_changename"), "word_name")
        .setString(RoleProxy::getInstance()->m_roleInfo.m_name);
}

void PlayerImageLayer::onChangeNameClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::createPopup(std::string(Res::path_PlayerChangeNamePopup), "", nullptr, true, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void PlayerImageLayer::onChangeAvatarClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const auto* item = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, kAvatarItem);
    // The popup works on the target's id as it is now. Without an avatar or an item row there is
    // nothing to offer, and no popup opens.
    const int avatarId = avatarIdAt(m_targetIndex);
    if (!item || avatarId == 0) return;
    DataStruct::BatchUsePopupData data;
    data.m_goodsId = kAvatarItem;
    data.m_quality = item->m_Level;
    data.m_iconId = item->m_Icon;
    data.m_targetValue = avatarId;
    data.m_showSlider = false;
    const DataStruct::PairData* held = BagProxy::getInstance()->getGoodsById(kAvatarItem);
    // No record of the item and a count of zero are treated alike: the popup then sells the item
    // instead of using it.
    data.m_isBuy = !held || held->m_second <= 0;
    // Bought first, the piece is then used on the chosen avatar.
    if (data.m_isBuy) data.m_onDone = [avatarId] { BagProxy::getInstance()->useItem(kAvatarItem, 1, avatarId, 0); };
    Utils::createPopup(kItemPopup, "", Param::createParam(data).get(), true, false, false,
                       LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// The screen changes its name and button on these broadcasts, not when a popup closes, so a change
// made elsewhere shows here too. Other kinds of message are ignored.
void PlayerImageLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    if (layerMessage->type == LayerMessage::MT_role_avatar_changed) {
        ErrorManager::getInstance()->showErrorPopup("changeavatarsucceeded.PlayerImageLayer");
        // The button is judged by the avatar on stage against the role's present one, so it
        // disappears when the shown avatar has just been put on.
        if (const int avatarId = avatarIdAt(m_shownIndex); avatarId != 0)
            widget("btn_changeimage").setVisible(static_cast<std::uint32_t>(avatarId) != currentAvatar());
    } else if (layerMessage->type == LayerMessage::MT_role_name_changed) {
        setPlayerName();
        ErrorManager::getInstance()->showErrorPopup("changenamesucceeded.PlayerImageLayer");
    }
}
