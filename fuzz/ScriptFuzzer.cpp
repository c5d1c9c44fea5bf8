// Runner scripts: any bytes give commands or one error, and an error line is safe to print: no
// control byte reaches the terminal and it stays short whatever the token it names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const runner::ScriptOutcome outcome =
        runner::parseScript(std::string(fuzz::asText(data, size)));
    if (outcome.ok) return 0;
    if (outcome.errorLine < 1 || outcome.error.size() > 400) __builtin_trap();
    for (unsigned char ch : outcome.error) {
        if (ch < 0x20 || ch == 0x7f) __builtin_trap();
    }
    return 0;
}
