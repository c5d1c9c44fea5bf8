/*
 * Answers the game's requests through the platform functions in services_ or with a card in the
 * scene. Page and share requests end in openOrTell, which falls back to tellAddress when no opener
 * takes the address. The leaderboard and the quit prompt instead fill a HostAnswer and move it to
 * HostAnswerLayer.
 */
#include "SceneHost.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "HostAnswerLayer.h"
#include "PrivateUserDefault.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace {

constexpr const char* kLogTag = "SceneHost";
constexpr const char* kShareIntent = "https://twitter.com/intent/tweet?text=";
constexpr int kRanks = 3;
// An address has no spaces to break at: it is cut into lines of this many characters, which the
// card's width holds at its line size.
constexpr size_t kAddressLineLength = 34;
// One line of the card is kept for the heading that tellAddress puts first.
constexpr size_t kAddressLines = HostAnswerLayer::kMaxLines - 1;

// A text shorter than the prefix is compared as far as it goes and comes out unequal, so it needs
// no length check.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Given room for three lines, 80 characters become pieces of 34, 34 and 12. An empty address gives
// no lines, and the test for the dots is then false, so back() is not reached.
std::vector<std::string> addressLines(const std::string& url) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < url.size() && lines.size() < kAddressLines; at += kAddressLineLength) {
        lines.push_back(url.substr(at, kAddressLineLength));
    }
    if (url.size() > kAddressLineLength * kAddressLines) lines.back() += "...";
    return lines;
}

}  // namespace

std::string SceneHost::percentEncoded(const std::string& text, const char* keep) {
    std::string out;
    // Bytes are read as unsigned because isalnum requires it and so that those above 127 print as
    // two hex digits: a space becomes %20, and the UTF-8 bytes of é become %C3%A9.
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || std::strchr("-._~", ch) || (ch && std::strchr(keep, ch))) {
            out += static_cast<char>(ch);
        } else {
            // Room for the percent sign, two digits and the terminator.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", ch);
            out += escaped;
        }
    }
    return out;
}

// 12 with "stages" gives "My best in Strokelander: 12 stages! Every line in one stroke."; zero or
// less gives the text without a score.
std::string SceneHost::shareText(int number, const std::string& unit) {
    return number > 0 ? "My best in Strokelander: " + std::to_string(number) + " " + unit +
                            "! Every line in one stroke."
                      : "I am playing Strokelander: every line in one stroke!";
}

std::string SceneHost::sharePageUrl(int number, const std::string& unit) {
    return kShareIntent + percentEncoded(shareText(number, unit));
}

void SceneHost::launchWebView(const std::string& url) {
    // The added slash makes the origin match as a whole, so a longer host name that merely begins
    // with it is not looked up as a shipped page.
    if (startsWith(url, std::string(kShippedPageOrigin) + "/")) {
        const std::string page = services_.shippedPage ? services_.shippedPage(url) : "";
        if (page.empty()) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag, "the page %s is not shipped here",
                             url.c_str());
            return;
        }
        // The platform's own address skips the web-page test below, so it may use another scheme.
        openOrTell(page);
        return;
    }
    // Only web pages: a browser is not handed other kinds of address to act on.
    if (!startsWith(url, "https://") && !startsWith(url, "http://")) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "not a web page: %s", url.c_str());
        return;
    }
    openOrTell(url);
}

void SceneHost::launchTwitter(int, int number, const std::string& unit) {
    // Sharing gets the plain text; only the fallback page needs it percent-encoded.
    if (services_.share && services_.share(shareText(number, unit))) return;
    openOrTell(sharePageUrl(number, unit));
}

void SceneHost::openOrTell(const std::string& url) {
    if (services_.openPage && services_.openPage(url)) return;
    tellAddress(url);
}

void SceneHost::tellAddress(const std::string& url) {
    // Copying comes first because its result chooses the heading. The clipboard gets the full
    // address even when the card cuts it.
    const bool copied = services_.copyText && services_.copyText(url);
    std::vector<std::string> lines{copied ? "Its address, now on the clipboard:" : "Its address:"};
    for (std::string& line : addressLines(url)) lines.push_back(std::move(line));
    HostAnswerLayer::showNotice("No browser to open the page", std::move(lines));
}

void SceneHost::rankingShowLeaderBoard(int) {
    HostAnswer board;
    board.kind = "leaderboard";
    board.title = "Your best stages";
    // Ranks count from 1, as the stored score names do; a best of zero or less shows as a dash.
    for (int rank = 1; rank <= kRanks; ++rank) {
        const int best = PrivateUserDefault::getNormalBestScore(rank);
        board.lines.push_back(std::to_string(rank) + ".  " +
                              (best > 0 ? "Stage " + std::to_string(best) : "-"));
    }
    board.lines.push_back("Games played: " + std::to_string(PrivateUserDefault::getPlayCount()));
    HostAnswerLayer::show(std::move(board));
}

void SceneHost::showExitAd() {
    HostAnswer prompt;
    prompt.kind = "quit-prompt";
    prompt.title = kQuitQuestion;
    // Every change is saved at once, so quitting loses nothing, unless saving has failed.
    prompt.lines = {engine::KeyValueStore::getInstance()->writeError().empty()
                        ? "Your progress is kept."
                        : "Your latest progress is not saved."};
    prompt.acceptLabel = "Quit";
    prompt.dismissLabel = "Cancel";
    // Copied rather than moved, so that a later prompt can use the service again.
    prompt.onAccept = services_.quit;
    HostAnswerLayer::show(std::move(prompt));
}
