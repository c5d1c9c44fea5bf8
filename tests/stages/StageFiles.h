#pragma once
// Small stage files for the tests, written to a temporary folder that goes with the fixture.
// Points are given in design points as the map holds them (x, and y up from the bottom of the
// 640-point map); segments as pairs of point numbers. Every segment is listed at both ends with a
// count of 1 unless a test overrides a point's entries or name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/TemporaryFolder.h"

namespace stage_files {

using Points = std::vector<std::pair<int, int>>;

struct Figure {
    Figure() = default;
    Figure(Points points, std::vector<std::pair<int, int>> segments,
           std::map<int, std::vector<std::string>> entries = {}, std::map<int, std::string> names = {},
           Points sideways = {})
        : points(std::move(points)), segments(std::move(segments)), entries(std::move(entries)),
          names(std::move(names)), sideways(std::move(sideways)) {}

    Points points;                               // (x, map y) in design points
    std::vector<std::pair<int, int>> segments;   // point numbers from 1
    std::map<int, std::vector<std::string>> entries;   // point number -> "q,m" texts instead
    std::map<int, std::string> names;                  // point number -> name instead
    Points sideways;   // the sideways figure, point k + 1 at index k (none when empty)
};

inline std::string tmx(const Figure& figure) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" width=\"20\" height=\"40\" "
        "tilewidth=\"32\" tileheight=\"32\">\n <objectgroup id=\"1\" name=\"points\">\n";
    for (size_t k = 0; k < figure.points.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        std::vector<std::string> entries;
        for (const auto& [a, b] : figure.segments) {
            if (a == number) entries.push_back(std::to_string(b) + ",1");
            if (b == number) entries.push_back(std::to_string(a) + ",1");
        }
        if (figure.entries.count(number)) entries = figure.entries.at(number);
        const std::string name =
            figure.names.count(number) ? figure.names.at(number) : std::to_string(number);
        text += "  <object id=\"" + std::to_string(number) + "\" name=\"" + name + "\" x=\"" +
                std::to_string(figure.points[k].first * 2) + "\" y=\"" +
                std::to_string(1280 - figure.points[k].second * 2) + "\">\n   <properties>\n";
        text += "    <property name=\"number_angle\" type=\"int\" value=\"" +
                std::to_string(entries.size()) + "\"/>\n";
        for (size_t e = 0; e < entries.size(); ++e) {
            text += "    <property name=\"angle" + std::to_string(e + 1) + "\" value=\"" +
                    entries[e] + "\"/>\n";
        }
        text += "   </properties>\n   <point/>\n  </object>\n";
    }
    text += " </objectgroup>\n";
    if (!figure.sideways.empty()) {
        text += " <objectgroup id=\"2\" name=\"sideways\" visible=\"0\">\n";
        for (size_t k = 0; k < figure.sideways.size(); ++k) {
            text += "  <object id=\"" + std::to_string(100 + k) + "\" name=\"" +
                    std::to_string(k + 1) + "\" x=\"" + std::to_string(figure.sideways[k].first * 2) +
                    "\" y=\"" + std::to_string(1280 - figure.sideways[k].second * 2) +
                    "\">\n   <point/>\n  </object>\n";
        }
        text += " </objectgroup>\n";
    }
    return text + "</map>\n";
}

// A house: a square with a roof, drawn in one stroke from point 3 or 4; sideways, a broad house
// whose board keeps the finger's reach on every sideways phone.
inline Figure house() {
    return {{{60, 100}, {260, 100}, {260, 300}, {60, 300}, {160, 450}},
            {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {4, 5}, {5, 3}},
            {},
            {},
            {{40, 40}, {340, 40}, {340, 190}, {40, 190}, {190, 290}}};
}

// A pentagon whose shoulders stand 72 map points above its base corners: 45 apart on a 400-point
// window, 48 on a 427-point one, 50 and more from 445 points up. Its only faults are those two
// distances; its sideways figure is a broad pentagon without fault.
inline Figure lowShoulders() {
    return {{{60, 100}, {260, 100}, {260, 172}, {160, 450}, {60, 172}},
            {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}},
            {},
            {},
            {{40, 40}, {340, 40}, {340, 160}, {190, 260}, {40, 160}}};
}

// The folder of a test's stage files. The tool loads them through the game's reader, whose log
// stays off standard error.
class StageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStandardError(false);
        ASSERT_FALSE(root_.path().empty());
        std::filesystem::create_directory(maps());
    }

    std::filesystem::path maps() const { return root_.path() / "maps"; }
    std::string root() const { return root_.path().string(); }

    std::filesystem::path write(int stage, const std::string& text) const {
        const std::filesystem::path file = maps() / ("map_stage" + std::to_string(stage) + ".tmx");
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path write(int stage, const Figure& figure) const {
        return write(stage, tmx(figure));
    }

private:
    engine::TemporaryFolder root_{"stages-test"};
};

}  // namespace stage_files
