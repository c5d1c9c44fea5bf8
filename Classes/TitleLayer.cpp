#include "TitleLayer.h"

#include "engine/scene/Scene.h"

engine::Scene* TitleLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (TitleLayer* layer = create()) scene->addChild(layer);
    return scene;
}

TitleLayer* TitleLayer::create() { return engine::createAutoreleased<TitleLayer>(); }

bool TitleLayer::init() { return Layer::init(); }
