#pragma once
// Text. A TrueType label renders with SDL_ttf at the given size in design points; a bitmap-font
// label lays out glyphs of a BMFont (.fnt, pixel metrics divided by the content scale factor).
// The content size is the laid-out text's size; a missing font gives an empty label and a log line.
// Lines break at '\n' and, when a width is given (the TrueType dimensions, the bitmap maxLineWidth),
// before a word that would cross it. A TrueType label with dimensions has them as its content size
// and places the text inside by its alignments. Text is UTF-8; characters without a glyph in a
// bitmap font are left out (and logged).
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT,
                                   float maxLineWidth = 0);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B color);
    void draw(Renderer& renderer, const DrawContext& context) override;

    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     Size dimensions, TextHAlignment h, TextVAlignment v);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                        float maxLineWidth);

protected:
    Label();
    ~Label() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string text_;
    void relayout();
};

}  // namespace engine
