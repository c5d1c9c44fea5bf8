/*
 * Runs parseXmlDocument over cases from a text file and compares describe() of the root with the
 * expected tree. In that file === starts a case, its XML follows, and --- leads to the tree.
 */
#include "engine/formats/XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct XmlCase {
    std::string name;
    std::string xml;
    std::string tree;   // "error" when the document must not parse
};

// The cases the browser's parser is held to as well (tests/web/xml.test.js).
std::vector<XmlCase> loadCases() {
    std::ifstream file(STROKELANDER_TEST_DATA "/formats/xml_cases.txt");
    std::vector<XmlCase> cases;
    std::string line;
    bool inTree = false;
    while (std::getline(file, line)) {
        // Past the first case a leading # is ordinary content.
        if (line.rfind("#", 0) == 0 && cases.empty()) continue;
        if (line.rfind("=== ", 0) == 0) {
            cases.push_back({line.substr(4), "", ""});
            inTree = false;
        } else if (line == "---") {
            // From here lines are joined without a break, so a tree may be wrapped; XML lines get
            // their newline back.
            inTree = true;
        } else if (!cases.empty()) {
            (inTree ? cases.back().tree : cases.back().xml) += inTree ? line : line + "\n";
        }
    }
    return cases;
}

TEST(XmlDocumentTest, TheNativeParserGivesTheSharedTreeOfEveryCase) {
    const std::vector<XmlCase> cases = loadCases();
    // An unopened file gives no cases, and the loop alone would then pass.
    ASSERT_GE(cases.size(), 5u);
    for (const XmlCase& item : cases) {
        std::string error;
        const auto root = engine::parseXmlDocument(item.xml, error);
        EXPECT_EQ(root ? root->describe() : "error", item.tree) << item.name;
        if (!root) {
            EXPECT_FALSE(error.empty()) << item.name;
        }
    }
}

}  // namespace
