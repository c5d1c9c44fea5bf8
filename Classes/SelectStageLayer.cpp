#include "SelectStageLayer.h"

#include "engine/scene/Scene.h"

engine::Scene* SelectStageLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SelectStageLayer* layer = create()) scene->addChild(layer);
    return scene;
}

SelectStageLayer* SelectStageLayer::create() {
    return engine::createAutoreleased<SelectStageLayer>();
}

bool SelectStageLayer::init() { return Layer::init(); }
