/*
 * Turns a string and a font into coloured quads for the renderer. The init methods set up either a
 * TrueType face or a bitmap font and then call setString, so every change of text passes through
 * relayout, which breaks lines, places them and sets the content size without needing a renderer.
 * Drawing a TrueType label rasterises those lines into a texture the label owns and keeps, while a
 * bitmap label builds one batch of glyph quads per page image. Colour and transform enter only at
 * draw time.
 */
#include "engine/scene/Label.h"

#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Director.h"
#include "engine/core/DrawnChange.h"
#include "engine/core/Log.h"
#include "engine/formats/BitmapFont.h"
#include "engine/formats/ResourcePath.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/BitmapTextLayout.h"
#include "engine/scene/DrawBuffers.h"
#include "engine/scene/DrawColor.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/TextLines.h"
#include "engine/render/TrueTypeFont.h"

namespace engine {

namespace {

constexpr const char* kTag = "Label";

// The share of the spare width that goes to the left of the text.
float alignmentFactor(TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::LEFT: return 0.0f;
        case TextHAlignment::CENTER: return 0.5f;
        case TextHAlignment::RIGHT: return 1.0f;
    }
    return 0.0f;
}

float verticalFactor(TextVAlignment alignment) {   // 0 bottom .. 1 top
    switch (alignment) {
        case TextVAlignment::TOP: return 1.0f;
        case TextVAlignment::CENTER: return 0.5f;
        case TextVAlignment::BOTTOM: return 0.0f;
    }
    return 1.0f;
}

// Pixels per design point: font metrics are divided by it, widths given in points multiplied.
float contentScale() { return Director::getInstance()->getContentScaleFactor(); }

}  // namespace

struct Label::Impl {
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    Color4B textColor;

    // TrueType: one face at the label's size in pixels; the text is rasterised on first draw.
    std::shared_ptr<const TrueTypeFont> trueType;
    // Design points; a side of 0 takes the text's own size instead.
    Size dimensions;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    std::vector<std::string> lines;
    Rect textBox;   // where the raster goes, design points
    TextureId texture = 0;
    // Null whenever texture is 0; the two are set and reset together.
    Renderer* textureRenderer = nullptr;
    bool rasterStale = true;

    // Bitmap font: the glyph quads, ready to draw from the page images.
    std::shared_ptr<const BitmapFont> bitmapFont;
    // Indexed by PlacedGlyph::page, so the order must stay that of the font's pageFiles.
    std::vector<std::string> pagePaths;
    float maxLineWidth = 0;
    BitmapTextLayout glyphLayout;
    std::set<int> reportedPages;   // pages that do not hold their glyphs, complained about once

    DrawBuffers drawn;   // kept between frames

    // A texture belongs to the renderer that made it, and only that one, while alive, may free it:
    // once the director draws with another renderer, the old one and its textures are gone.
    void releaseTexture(Renderer* aliveRenderer) {
        if (texture && textureRenderer == aliveRenderer) textureRenderer->destroyTexture(texture);
        // Forgotten even when it was not freed, so a dead id is neither drawn with nor freed
        // later.
        texture = 0;
        textureRenderer = nullptr;
    }
};

Label::Label() : impl_(std::make_unique<Impl>()) {}

// A texture made by a renderer other than the director's current one is dropped without a call to
// its maker.
Label::~Label() {
    impl_->releaseTexture(Director::getInstance()->getRenderer());
}

// An unusable font still yields a label: initWithTTF fails only when Node::init does.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    return autoreleaseIfInitialised(
        label, label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment));
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
    auto* label = new Label();
    return autoreleaseIfInitialised(label, label->initWithBMFont(fntFile, text, hAlignment, maxLineWidth));
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                        TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    impl_->hAlignment = h;
    impl_->vAlignment = v;
    impl_->dimensions = dimensions;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    // Sizes beyond a screen's height are a mistake, and would not fit a texture anyway.
    const bool usableSize = fontSize > 0 && fontSize <= 1000;
    // Rounded to whole pixels: size 15 at scale 1.5 is 22.5 and becomes 23. A NaN size fails the
    // range test and never reaches lround.
    const int pixelSize = usableSize ? static_cast<int>(std::lround(fontSize * contentScale())) : 0;
    // The order matters: the cache is asked only once path and size are known to be good.
    // Otherwise trueType stays null, which relayout takes as an empty label.
    if (path.empty() || !usableSize || !(impl_->trueType = cachedTrueTypeFont(path, pixelSize))) {
        ENGINE_LOG_WARN(kTag, "font %s at size %g unusable: empty label", fontFile.c_str(), fontSize);
    }
    // Comes last because relayout reads the font, dimensions and alignments set above.
    setString(text);
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                           float maxLineWidth) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    impl_->hAlignment = h;
    impl_->maxLineWidth = maxLineWidth;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    if (!path.empty()) {
        impl_->bitmapFont = cachedBitmapFont(path, fntFile);
    }
    if (impl_->bitmapFont) {
        for (const std::string& page : impl_->bitmapFont->pageFiles) {
            const auto pagePath = pathBesideAsset(path, page);
            if (!pagePath) {
                // One page without a path rules out the whole font for this label. Only the
                // label's own pointer is reset; paths already collected do no harm, as draw stops
                // at a null font.
                impl_->bitmapFont.reset();
                break;
            }
            impl_->pagePaths.push_back(*pagePath);
        }
    }
    if (!impl_->bitmapFont) ENGINE_LOG_WARN(kTag, "bitmap font %s unusable: empty label", fntFile.c_str());
    setString(text);
    return true;
}

// The content size is up to date on return; a TrueType raster waits for the next draw.
void Label::setString(const std::string& text) {
    text_ = text;
    DrawnChange::mark();
    relayout();
}

// Needs no relayout or new raster, since the colour is carried by the vertices.
void Label::setTextColor(Color4B color) {
    impl_->textColor = color;
    DrawnChange::mark();
}

void Label::relayout() {
    Impl& impl = *impl_;
    const float scale = contentScale();
    if (impl.trueType) {
        const TrueTypeFont& font = *impl.trueType;
        // The width goes in as pixels because the callback measures pixels: 100 points at scale 2
        // break at 200.
        impl.lines = breakTextIntoLines(
            text_, impl.dimensions.width * scale,
            [&font](const std::string& line) { return static_cast<float>(font.lineWidth(line)); });
        float width = 0;
        for (const std::string& line : impl.lines)
            width = std::max(width, static_cast<float>(font.lineWidth(line)));
        // One line step for each line but the last, which adds its full height: 3 lines with
        // spacing 20 and height 18 take 58 pixels.
        const float height =
            text_.empty() ? 0.0f
                          : static_cast<float>(static_cast<int>(impl.lines.size() - 1) * font.lineSpacing() +
                                               font.lineHeight());
        const Size text(width / scale, height / scale);
        const Size box(impl.dimensions.width > 0 ? impl.dimensions.width : text.width,
                       impl.dimensions.height > 0 ? impl.dimensions.height : text.height);
        // Spare room is shared out by the factors: a 120 point text centred in a 200 point box
        // starts at x = 40. As y points up, TOP puts all spare height below the text. Text larger
        // than the box gives negative room and sticks out.
        impl.textBox =
            Rect((box.width - text.width) * alignmentFactor(impl.hAlignment),
                 (box.height - text.height) * verticalFactor(impl.vAlignment), text.width, text.height);
        impl.rasterStale = true;
        setContentSize(box);
    } else if (impl.bitmapFont) {
        const BitmapFont& font = *impl.bitmapFont;
        const auto lines =
            breakTextIntoLines(text_, impl.maxLineWidth * scale,
                               [&font](const std::string& line) { return bitmapLineWidth(font, line); });
        impl.glyphLayout = text_.empty()
                               ? BitmapTextLayout{}
                               : layoutBitmapText(font, lines, alignmentFactor(impl.hAlignment), scale);
        // Logged once per layout rather than in every frame.
        if (impl.glyphLayout.missingGlyphs > 0) {
            ENGINE_LOG_WARN(kTag, "%d characters of \"%s\" have no glyph", impl.glyphLayout.missingGlyphs,
                            text_.c_str());
        }
        setContentSize(impl.glyphLayout.size);
    } else {
        setContentSize(Size());
    }
}

void Label::draw(Renderer& renderer, const DrawContext& context) {
    Impl& impl = *impl_;
    const Color4B color = shownColor(impl.textColor, context);
    // Leaving before the raster step means a fully transparent label makes no texture until it
    // shows.
    if (color.a == 0) return;

    if (impl.trueType) {
        // A texture id means something only to the renderer that made it, so a change of renderer
        // forces a new raster even when the text is unchanged.
        if (impl.rasterStale || impl.textureRenderer != &renderer) {
            impl.releaseTexture(&renderer);
            const TrueTypeFont::Raster raster =
                impl.trueType->render(impl.lines, alignmentFactor(impl.hAlignment));
            if (raster.width > 0) {
                impl.texture = renderer.createTexture(raster.width, raster.height, raster.rgba);
                // If no texture could be made this stays null, and the next draw tries again.
                impl.textureRenderer = impl.texture ? &renderer : nullptr;
            }
            impl.rasterStale = false;
        }
        if (!impl.texture) return;
        const Rect& box = impl.textBox;
        // Corners follow the order quadIndices expects. The raster's first row is its top while y
        // points up, so the bottom corners take v = 1.
        impl.drawn.vertices.assign({
            {context.toWorld.apply({box.getMinX(), box.getMinY()}), color, {0, 1}},
            {context.toWorld.apply({box.getMaxX(), box.getMinY()}), color, {1, 1}},
            {context.toWorld.apply({box.getMinX(), box.getMaxY()}), color, {0, 0}},
            {context.toWorld.apply({box.getMaxX(), box.getMaxY()}), color, {1, 0}},
        });
        renderer.drawTriangles(impl.texture, impl.drawn.vertices, quadIndices(), BlendMode::Alpha);
        return;
    }

    if (!impl.bitmapFont) return;
    // One batch per page, since a draw call takes a single texture.
    for (size_t page = 0; page < impl.pagePaths.size(); ++page) {
        const TextureId texture = renderer.loadTexture(impl.pagePaths[page]);
        // A page that does not load loses only its own glyphs.
        if (!texture) continue;
        const Size pageSize = renderer.getTextureSize(texture);
        std::vector<Vertex>& vertices = impl.drawn.vertices;
        std::vector<int>& indices = impl.drawn.indices;
        // Emptied for each page, so vertex numbers start again at 0 in every batch.
        impl.drawn.clear();
        for (const PlacedGlyph& glyph : impl.glyphLayout.glyphs) {
            if (glyph.page != static_cast<int>(page)) continue;
            const Rect& s = glyph.source;
            // A glyph reaching past the image is left out: one ending at x = 260 on a page 256
            // wide would need u above 1.
            if (s.getMaxX() > pageSize.width || s.getMaxY() > pageSize.height) {
                // insert reports true only the first time, which keeps a label drawn every frame
                // from filling the log.
                if (impl.reportedPages.insert(static_cast<int>(page)).second) {
                    ENGINE_LOG_WARN(kTag, "page %s is smaller than its glyphs", impl.pagePaths[page].c_str());
                }
                continue;
            }
            const Rect& t = glyph.target;
            // Pixels to texture fractions: a glyph from x = 64 to 96 on a 256 wide page gets u
            // from 0.25 to 0.375. v0 is the glyph's top edge, hence its use at getMaxY below.
            const float u0 = s.getMinX() / pageSize.width, u1 = s.getMaxX() / pageSize.width;
            const float v0 = s.getMinY() / pageSize.height, v1 = s.getMaxY() / pageSize.height;
            // Taken before the corners are added: the third glyph in a batch starts at vertex 8.
            const int first = static_cast<int>(vertices.size());
            vertices.push_back({context.toWorld.apply({t.getMinX(), t.getMinY()}), color, {u0, v1}});
            vertices.push_back({context.toWorld.apply({t.getMaxX(), t.getMinY()}), color, {u1, v1}});
            vertices.push_back({context.toWorld.apply({t.getMinX(), t.getMaxY()}), color, {u0, v0}});
            vertices.push_back({context.toWorld.apply({t.getMaxX(), t.getMaxY()}), color, {u1, v0}});
            appendQuadIndices(indices, first);
        }
        // Nothing is sent for a page whose glyphs were all skipped or that has none in this text.
        if (!indices.empty()) renderer.drawTriangles(texture, vertices, indices, BlendMode::Alpha);
    }
}

}  // namespace engine
