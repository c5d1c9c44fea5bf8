/*
 * Builds a card from a HostAnswer, lays it over the running scene and takes it away on a button or
 * a key. show creates the layer and adds it to the scene, after init has built the veil, the card,
 * the labels and the menu as its children. Button callbacks and key releases meet in accept and
 * dismiss, which both go through close. The closed_ flag lets only the first of them act, since
 * the layer outlives its removal until the frame ends.
 */
#include "HostAnswerLayer.h"

#include <algorithm>

#include "Utils/FontTable.h"
#include "Utils/GameViewHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kLogTag = "HostAnswerLayer";
// The result screen's detail card: in the sprite-frame cache from the start on every screen.
constexpr const char* kCardFrame = "ending_detailback.png";
constexpr engine::Color4B kVeil{0, 0, 0, 128};   // as the pause overlay's
constexpr engine::Color4B kInk{52, 58, 64, 255};
constexpr engine::Color4B kLabelOnBlue{255, 255, 255, 255};
constexpr engine::Color4B kAcceptFace{26, 152, 238, 255};
constexpr engine::Color4B kAcceptPressed{16, 116, 190, 255};
constexpr engine::Color4B kDismissFace{236, 228, 214, 255};
constexpr engine::Color4B kDismissPressed{214, 208, 198, 255};
// Offsets from the card's centre, in design points; the card is 280 x 200.
constexpr float kTitleY = 70.0f;
// With four lines the offsets are 36, 16, -4 and -24. The buttons, 34 high around -68, reach up to
// -51, so the text ends above them.
constexpr float kFirstLineY = 36.0f;
constexpr float kLineSpacing = 20.0f;
constexpr float kButtonsY = -68.0f;
// Two buttons and the gap take 100 + 20 + 100 = 220 of the card's 280 points.
constexpr float kButtonGap = 20.0f;
constexpr float kTitleSize = 17.0f;
constexpr float kLineSize = 12.0f;
constexpr float kButtonLabelSize = 14.0f;
const engine::Size kButtonSize{100.0f, 34.0f};
// Text keeps this far from the card's sides, clear of its rounded corners.
constexpr float kTextInset = 16.0f;

engine::Node* buttonFace(const std::string& label, engine::Color4B face, engine::Color4B ink) {
    engine::LayerColor* back = engine::LayerColor::create(face, kButtonSize.width, kButtonSize.height);
    engine::Label* text = engine::Label::createWithTTF(label, kFontTable[0], kButtonLabelSize);
    text->setTextColor(ink);
    text->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
    back->addChild(text);
    return back;
}

// The face is built twice, once for each state, because a node can have only one parent.
engine::MenuItemSprite* button(const std::string& label, bool accepting,
                               engine::MenuItem::Callback callback) {
    const engine::Color4B ink = accepting ? kLabelOnBlue : kInk;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        buttonFace(label, accepting ? kAcceptFace : kDismissFace, ink),
        buttonFace(label, accepting ? kAcceptPressed : kDismissPressed, ink), std::move(callback));
    item->setTag(accepting ? HostAnswerLayer::kTagAccept : HostAnswerLayer::kTagDismiss);
    return item;
}

// A title or a line wider than the card holds (a long notice title, a cut address) is drawn
// smaller rather than over the card's edges.
void fitToCard(engine::Label* text, const engine::Node* card) {
    // A card 280 wide leaves 280 - 2 * 16 = 248 points, so a text 310 wide is scaled to 0.8.
    const float room = card->getContentSize().width - 2 * kTextInset;
    const float width = text->getContentSize().width;
    // Text that fits keeps its size and is never enlarged. The test of room keeps a card narrower
    // than its insets from giving a zero or negative scale.
    if (width > room && room > 0) text->setScale(room / width);
}

}  // namespace

HostAnswerLayer* HostAnswerLayer::show(HostAnswer answer) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a scene the answer is dropped here, and its onAccept is not called.
    if (!scene) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "no screen to show \"%s\" on",
                         answer.title.c_str());
        return nullptr;
    }
    HostAnswerLayer* layer = engine::createAutoreleased<HostAnswerLayer>(std::move(answer));
    if (layer) scene->addChild(layer, kZOrder, kZOrder);
    return layer;
}

// The default acceptLabel, the empty dismissLabel and the empty onAccept are left as they are, so
// the card has a single OK button that only closes it.
HostAnswerLayer* HostAnswerLayer::showNotice(const std::string& title,
                                             std::vector<std::string> lines) {
    HostAnswer notice;
    notice.kind = "notice";
    notice.title = title;
    notice.lines = std::move(lines);
    return show(std::move(notice));
}

bool HostAnswerLayer::init(HostAnswer answer) {
    if (!ModalLayer::init()) return false;
    answer_ = std::move(answer);
    // The warning is written before the cut so that it gives the full count. Everything below, the
    // trace line included, sees the shortened list.
    if (answer_.lines.size() > static_cast<size_t>(kMaxLines)) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "\"%s\": %zu lines, only %d shown",
                         answer_.title.c_str(), answer_.lines.size(), kMaxLines);
        answer_.lines.resize(kMaxLines);
    }

    const GameViewHelper::ScreenFrame frame = GameViewHelper::getScreenFrame();
    GameViewHelper::fitScreenToWindow(this);
    const engine::Vec2 centre = frame.centre();
    // Each part uses its tag as its z-order too, so changing a tag also changes what is drawn over
    // what: veil, card, buttons, title, then lines.
    addChild(engine::LayerColor::create(kVeil, frame.size.width, frame.size.height), kTagVeil,
             kTagVeil);
    engine::Sprite* card = engine::Sprite::createWithSpriteFrameName(kCardFrame);
    card->setPosition(centre);
    addChild(card, kTagCard, kTagCard);

    engine::Label* title = engine::Label::createWithTTF(answer_.title, kFontTable[0], kTitleSize);
    title->setTextColor(kInk);
    title->setPosition(centre.x, centre.y + kTitleY);
    fitToCard(title, card);
    addChild(title, kTagTitle, kTagTitle);
    for (size_t i = 0; i < answer_.lines.size(); ++i) {
        engine::Label* line = engine::Label::createWithTTF(answer_.lines[i], kFontTable[0], kLineSize);
        line->setTextColor(kInk);
        line->setPosition(centre.x, centre.y + kFirstLineY - kLineSpacing * static_cast<float>(i));
        fitToCard(line, card);
        // Lines take tags 5 to 8, after the title's 4.
        const int tag = kTagFirstLine + static_cast<int>(i);
        addChild(line, tag, tag);
    }

    std::vector<engine::MenuItem*> items;
    // The dismissing button goes in first, which puts it on the left. Without it the accepting
    // button stands alone in the middle.
    if (!answer_.dismissLabel.empty()) {
        // The callbacks hold a bare this. The items belong to the layer's own menu, and
        // menuCloseCallBack keeps the layer alive to the end of the frame while one of them runs.
        items.push_back(button(answer_.dismissLabel, false, [this](engine::Ref*) { dismiss(); }));
    }
    items.push_back(button(answer_.acceptLabel, true, [this](engine::Ref*) { accept(); }));
    engine::Menu* buttons = engine::Menu::createWithArray(items);
    buttons->alignItemsHorizontallyWithPadding(kButtonGap);
    buttons->setPosition(centre.x, centre.y + kButtonsY);
    addChild(buttons, kTagButtons, kTagButtons);

    setKeyboardEnabled(true);
    // The line is put together only when something listens to the trace.
    if (engine::trace::hasSink()) {
        std::string line = "overlay show " + answer_.kind + " " + engine::trace::quoted(answer_.title);
        for (const std::string& text : answer_.lines) line += " " + engine::trace::quoted(text);
        engine::trace::emit(line);
    }
    return true;
}

void HostAnswerLayer::onKeyPressed(engine::KeyCode, engine::EventKeyboard* event) {
    // Keys are the card's alone: a screen beneath would take the back key as its own.
    if (event) event->stopPropagation();
}

// Keys act on release, not on press: closing turns the keyboard off, so a card closed by the press
// would let the release through to the screen beneath.
void HostAnswerLayer::onKeyReleased(engine::KeyCode key, engine::EventKeyboard* event) {
    // Stopped before the card closes, and for every key, including those that do nothing here.
    if (event) event->stopPropagation();
    if (key == engine::KeyCode::ENTER) {
        accept();
    } else if (key == engine::KeyCode::BACK) {
        dismiss();
    }
}

void HostAnswerLayer::accept() {
    // A tap and Enter in the same frame can both arrive here; the second finds the card closed, so
    // onAccept runs at most once.
    if (closed_) return;
    // The answer's effect may end the run or replace the scene: the card is gone first.
    std::function<void()> onAccept = answer_.onAccept;
    // The callback was copied to a local first, so the call below does not read the layer after
    // its removal.
    close("accept");
    if (onAccept) onAccept();
}

// Closes without calling anything back: onAccept is for the accepting button alone.
void HostAnswerLayer::dismiss() {
    if (closed_) return;
    close("dismiss");
}

void HostAnswerLayer::close(const char* how) {
    // Set before anything else, so that a call coming back in during the removal returns at once.
    closed_ = true;
    engine::trace::emit(std::string("overlay ") + how + " " + answer_.kind);
    setKeyboardEnabled(false);
    menuCloseCallBack(this);
}
