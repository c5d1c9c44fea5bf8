#!/usr/bin/python3
"""The automatic player clears the whole game from a fresh store, through touches.

    check_autoplay.py RUNNER WORK_DIR [--resources DIR]

Runs `RUNNER --headless --autoplay` with a fresh store and checks what it leaves: the store holds
the last unlock, the play count and the three best points; the trace shows every stage cleared in
order (its unlock saved, its score reported, its result screen shown, its animation), as many
tracing sounds as segments traced, no next-stage button after the last stage, and the title at the
end. The trace stays in WORK_DIR/autoplay_trace.txt for the real-window check, which replays the
player's first touches.
"""

import os
import re
import sys

from e2e_support import Checks, fresh_folder, read_store, read_trace, run_runner

LAST_STAGE = 100
TIMEOUT_SECONDS = 900

STAGE_CLEARED = re.compile(r"^autoplay stage (\d+) cleared: (\d+) segments traced$")
RESULT = re.compile(r"^autoplay result (\d+): animation ended on (\S+), (next-stage button|"
                    r"no next-stage button)$")
SCORE_REPORT = re.compile(r'^host rankingReportScore (\d+) 1$')
UNLOCK_SAVED = re.compile(r"^store Stage_number_unlock (\d+)$")


def check_store(checks, store):
    checks.equal(store.get("Stage_number_unlock"), LAST_STAGE + 1, "the unlocked stage")
    checks.equal(store.get("Strokelander_playCount"), LAST_STAGE, "the play count")
    best = [store.get(f"Strokelander_BestScore_Point_{rank}") for rank in (1, 2, 3)]
    checks.equal(best, [LAST_STAGE, LAST_STAGE - 1, LAST_STAGE - 2], "the best points")


def check_trace(checks, events):
    texts = [text for _, text in events]
    stages = list(range(1, LAST_STAGE + 1))
    times = [seconds for seconds, _ in events]
    checks.expect(times == sorted(times), "the trace's times go backwards")

    checks.equal(texts.count("scene ClearLayer"), LAST_STAGE, "result screens shown")
    scores = [int(m.group(1)) for m in map(SCORE_REPORT.match, texts) if m]
    checks.equal(scores, stages, "scores reported to the leaderboard")
    unlocks = [int(m.group(1)) for m in map(UNLOCK_SAVED.match, texts) if m]
    checks.equal(unlocks, [stage + 1 for stage in stages], "unlocks saved")

    cleared = [m for m in map(STAGE_CLEARED.match, texts) if m]
    checks.equal([int(m.group(1)) for m in cleared], stages, "stages cleared")
    traced = sum(int(m.group(2)) for m in cleared)
    checks.equal(texts.count("effect play SE_Kira.mp3"), traced,
                 "tracing sounds (one for each segment traced)")

    results = [m.groups() for m in map(RESULT.match, texts) if m]
    expected = [(str(stage), "ending_effect_stageclear_12.png", "next-stage button")
                for stage in stages[:-1]]
    expected.append((str(LAST_STAGE), "ending_effect_gameclear_13.png", "no next-stage button"))
    checks.equal(results, expected, "result screens (stage, last animation frame, next button)")

    scenes = [text for text in texts if text.startswith("scene ")]
    checks.equal(scenes[-1:], ["scene TitleLayer"], "the last screen")
    checks.expect(any(text.startswith("autoplay done:") for text in texts),
                  "the trace does not say the automatic player is done")


def main():
    if len(sys.argv) not in (3, 5):
        print(__doc__, file=sys.stderr)
        return 2
    runner, work = sys.argv[1], fresh_folder(os.path.join(sys.argv[2], "autoplay"))
    extra = sys.argv[3:]
    store = os.path.join(work, "store.txt")
    trace = os.path.join(os.path.dirname(work), "autoplay_trace.txt")
    completed, seconds = run_runner(
        runner, ["--headless", "--autoplay", "--store", store, "--trace", trace, *extra],
        TIMEOUT_SECONDS)
    print(f"autoplay wall time: {seconds:.1f} s")
    checks = Checks("autoplay")
    if not checks.equal(completed.returncode, 0, "the runner's exit code"):
        print(completed.stderr, file=sys.stderr)
        return checks.finish()
    check_store(checks, read_store(store))
    check_trace(checks, read_trace(trace))
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
