// The browser's XML parser behind XmlDocument gives the same trees as pugixml does natively, case
// for case (tests/data/formats/xml_cases.txt, which the native XmlDocumentTest reads too).
const test = require("node:test");
const assert = require("node:assert");
const { readFileSync } = require("node:fs");
const { join } = require("node:path");
const h = require("./harness.js");

const session = h.useBrowser(test);

function loadCases() {
  const cases = [];
  let inTree = false;
  for (const line of readFileSync(join(__dirname, "../data/formats/xml_cases.txt"), "utf8").split("\n")) {
    if (line.startsWith("#") && cases.length === 0) continue;
    if (line.startsWith("=== ")) {
      cases.push({ name: line.slice(4), xml: "", tree: "" });
      inTree = false;
    } else if (line === "---") {
      inTree = true;
    } else if (cases.length > 0) {
      if (inTree) cases[cases.length - 1].tree += line;
      else cases[cases.length - 1].xml += line + "\n";
    }
  }
  return cases;
}

test("the browser's parser gives the shared tree of every case", async () => {
  const page = await h.openGame(session.chrome.browser, session.server.url, h.kScreens.desktop, "clock=manual");
  const cases = loadCases();
  assert.ok(cases.length >= 5);
  for (const item of cases) {
    const tree = await page.evaluate((xml) => {
      const size = lengthBytesUTF8(xml) + 1;
      const input = Module._malloc(size);
      stringToUTF8(xml, input, size);
      const output = Module._web_describe_xml(input);
      const text = UTF8ToString(output);
      Module._free(input);
      Module._free(output);
      return text;
    }, item.xml);
    assert.strictEqual(tree, item.tree, item.name);
  }
  await page.close();
});
