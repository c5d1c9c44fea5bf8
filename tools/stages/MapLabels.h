#pragma once
// What a stage file says about its figure for the people who make the set, in custom properties
// of the map itself (Tiled's Map Properties), which the game does not read: "title", the figure's
// name, and "family", the kind of pattern it belongs to (grid, lattice, ring, wheel, star, nested,
// ...), left out for a picture.
#include <filesystem>
#include <string>

struct MapLabels {
    std::string title;
    std::string family;
};

// Empty labels when the file cannot be read or has no such properties.
MapLabels readMapLabels(const std::filesystem::path& stageFile);
