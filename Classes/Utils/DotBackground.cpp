/*
 * Lays one dot picture over a whole frame; its sheet must be cached before the sprite is created
 * by frame name.
 */
#include "Utils/DotBackground.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TiledSprite.h"

engine::Node* createDotBackground(engine::Size frame) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sideways_gameimage.plist");
    engine::TiledSprite* dots = engine::TiledSprite::createWithSpriteFrameName("sideways_dots.png", frame);
    dots->setPosition(frame.width / 2, frame.height / 2);
    return dots;
}
