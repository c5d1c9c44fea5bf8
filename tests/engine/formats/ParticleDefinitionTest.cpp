/*
 * Checks how a property list becomes the settings of a particle effect. The particle count, the
 * lifespan and the duration must be present and usable, or there is no definition at all. Other
 * keys are forgiving: a missing or wrongly typed one falls back to a default. Input goes through
 * the property list parser first, so the entries here have to be well formed, and complaints are
 * looked for in the trace by the file name or the message.
 */
#include "engine/formats/ParticleDefinition.h"

#include <gtest/gtest.h>

#include "engine/formats/PropertyList.h"
#include "formats/LogLines.h"
#include "support/EngineTest.h"

namespace {

using engine::BlendMode;
using engine::ParticleDefinition;

class ParticleDefinitionTest : public engine_test::EngineTest {
protected:
    // The parsed list is dereferenced without a check, so the entries must be well-formed XML. Bad
    // values are fine, bad markup is not.
    static std::optional<ParticleDefinition> parse(const std::string& entries) {
        const auto plist = engine::parsePropertyList("<plist><dict>" + entries + "</dict></plist>");
        return engine::parseParticleDefinition(*plist, "test.plist");
    }
};

// The three keys a definition cannot do without. Tests of other keys put theirs after these, so
// that a refusal cannot hide the result they look for.
const std::string kCounts =
    "<key>maxParticles</key><integer>40</integer><key>particleLifespan</key><real>0.5</real>"
    "<key>duration</key><real>-1</real>";

TEST_F(ParticleDefinitionTest, ReadsTheDesignersKeys) {
    const auto plist = engine::loadPropertyList(STROKELANDER_TEST_DATA "/formats/particle.plist");
    ASSERT_TRUE(plist);
    const auto d = engine::parseParticleDefinition(*plist, "particle.plist");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->maxParticles, 24);
    EXPECT_FLOAT_EQ(d->duration, 0.1f);
    EXPECT_FLOAT_EQ(d->lifespan, 0.4f);
    EXPECT_FLOAT_EQ(d->lifespanVariance, 0.1f);
    EXPECT_FLOAT_EQ(d->emissionRate(), 60.0f);   // 24 particles over a 0.4 s life
    EXPECT_EQ(d->angle, 90);
    EXPECT_EQ(d->speed, 80);
    EXPECT_EQ(d->gravity, engine::Vec2(0, -50));
    EXPECT_EQ(d->sourcePosition, engine::Vec2(160, 240));
    EXPECT_EQ(d->sourcePositionVariance, engine::Vec2(2, 2));
    EXPECT_EQ(d->startSize, 8);
    // The finish size holds a marker and not a copy of the start size 8, so code that uses it has
    // to test for the marker first.
    EXPECT_EQ(d->finishSize, ParticleDefinition::kSameAsStart);
    EXPECT_EQ(d->finishColor, (engine::Color4F{0.25f, 0.5f, 1, 0}));
    EXPECT_EQ(d->blend, BlendMode::Additive);
    EXPECT_EQ(d->textureFileName, "dot.png");
    // A file with usable values is read without a single complaint.
    EXPECT_EQ(engine_test::logLineCount(trace), 0u);
}

TEST_F(ParticleDefinitionTest, UnusableCountsGiveNothingAndALogLine) {
    const std::string life = "<key>particleLifespan</key><real>0.5</real>";
    const std::string duration = "<key>duration</key><real>-1</real>";
    const std::string max = "<key>maxParticles</key><integer>40</integer>";
    // Each case leaves out or spoils one of the three keys and keeps the other two valid. A
    // lifespan of 0 has to be refused because the emission rate divides by it: 40 particles over 0
    // s has no value. For the duration, -1 is accepted but -5 is not.
    const std::string cases[] = {
        life + duration,                                                         // no maxParticles
        max + duration,                                                          // no lifespan
        max + life,                                                              // no duration
        "<key>maxParticles</key><integer>999999999</integer>" + life + duration,
        "<key>maxParticles</key><integer>-4</integer>" + life + duration,
        "<key>maxParticles</key><string>many</string>" + life + duration,
        max + "<key>particleLifespan</key><real>0</real>" + duration,
        max + "<key>particleLifespan</key><real>-1</real>" + duration,
        max + life + "<key>duration</key><real>-5</real>",
    };
    for (const std::string& entries : cases) {
        trace.clear();
        EXPECT_FALSE(parse(entries)) << entries;
        EXPECT_TRUE(engine_test::hasLogLine(trace, "test.plist")) << entries;
    }
    // The top value must be a dictionary. An array parses as a property list but gives no
    // definition.
    const auto array = engine::parsePropertyList("<plist><array/></plist>");
    EXPECT_FALSE(engine::parseParticleDefinition(*array, "array.plist"));
}

TEST_F(ParticleDefinitionTest, WrongTypesFallBackToDefaultsWithALogLine) {
    // Here the bad values belong to optional keys, so the definition survives. The vertical
    // gravity is stored under a key spelled with two y's and ends up in gravity.y.
    const auto d = parse(kCounts + "<key>speed</key><string>fast</string><key>angle</key><dict/>"
                                   "<key>gravityy</key><string>-20</string>");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->speed, 0);
    EXPECT_EQ(d->angle, 0);
    EXPECT_EQ(d->gravity.y, -20);   // numbers written as text still count
    EXPECT_TRUE(engine_test::hasLogLine(trace, "speed is not a usable number"));
    EXPECT_TRUE(engine_test::hasLogLine(trace, "angle is not a usable number"));
}

TEST_F(ParticleDefinitionTest, BlendFunctionsMapToBlendModes) {
    struct Case {
        int source, destination;
        BlendMode mode;
        // Whether the pair is expected to leave a complaint in the trace.
        bool logged;
    };
    // The two numbers are judged as a pair. With destination 771 the source decides between Alpha
    // and PremultipliedAlpha, while destination 1 gives Additive for both sources listed. The pair
    // 0, 0 has no mode of its own, so it becomes Alpha and is logged.
    const Case cases[] = {
        {770, 771, BlendMode::Alpha, false},
        {1, 771, BlendMode::PremultipliedAlpha, false},
        {770, 1, BlendMode::Additive, false},
        {1, 1, BlendMode::Additive, false},
        {0, 0, BlendMode::Alpha, true},
    };
    for (const Case& c : cases) {
        // Without this, a complaint from an earlier pair could be taken for one about the current
        // pair.
        trace.clear();
        const auto d = parse(kCounts + "<key>blendFuncSource</key><integer>" + std::to_string(c.source) +
                             "</integer><key>blendFuncDestination</key><integer>" +
                             std::to_string(c.destination) + "</integer>");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->blend, c.mode) << c.source << "," << c.destination;
        EXPECT_EQ(engine_test::hasLogLine(trace, "not supported"), c.logged) << c.source << "," << c.destination;
    }
}

}  // namespace
