#include "HelpLayer.h"

HelpLayer* HelpLayer::create() { return engine::createAutoreleased<HelpLayer>(); }

bool HelpLayer::init() { return Layer::init(); }
