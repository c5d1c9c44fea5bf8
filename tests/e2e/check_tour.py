#!/usr/bin/python3
"""The screenshot tour shows every screen, in portrait and in landscape.

    check_tour.py RUNNER WORK_DIR [--resources DIR]

Runs `RUNNER --headless --tour` and checks that it writes the screenshots it names, each at
its orientation's size and none of them blank; that no two screens of one orientation look alike;
and that the overlays darken what they cover and the last stage's result differs from the first's
where the animation plays. With the committed resources it also checks that the pictures are the
ones the plain draw path makes, within a small tolerance (tour_references.py says how to make them
again when a change alters a picture on purpose).
"""

import itertools
import os
import sys

from PIL import Image, ImageChops, ImageStat

from e2e_support import Checks, fresh_folder, run_runner
import tour_references

TIMEOUT_SECONDS = 300
SIZES = {"portrait": (540, 960), "landscape": (960, 540)}
SCREENS = ["01_title_first_run", "02_help", "03_select_page_1", "04_game_tap_to_start",
           "05_game_mid_stroke", "06_game_paused", "07_result_stage_1", "08_title_best_score",
           "09_select_page_5", "10_result_stage_100", "11_quit_prompt", "12_leaderboard",
           "13_no_browser", "14_store_repaired"]

# Blank means one flat colour, or nearly: a real screen has shapes, text and shading.
MIN_BRIGHTNESS_SPREAD = 10
MIN_COLOURS = 100
# Two screens "look alike" when fewer than this share of their pixels differ visibly.
MIN_DIFFERING_SHARE = 0.005
VISIBLE_DIFFERENCE = 24
# An overlay's black veil of alpha 128 halves the brightness beneath it.
MAX_VEILED_BRIGHTNESS = 0.7


def brightness(image, box=None):
    grey = image.convert("L")
    return ImageStat.Stat(grey.crop(box) if box else grey).mean[0]


def differing_share(first, second, box=None):
    difference = ImageChops.difference(first, second).convert("L")
    if box:
        difference = difference.crop(box)
    visible = difference.point(lambda value: 255 if value > VISIBLE_DIFFERENCE else 0)
    return ImageStat.Stat(visible).mean[0] / 255


def check_orientation(checks, orientation, images):
    width, height = SIZES[orientation]
    for name, image in images.items():
        checks.equal(image.size, (width, height), f"{orientation} {name}: size")
        spread = ImageStat.Stat(image.convert("L")).stddev[0]
        colours = image.resize((width // 4, height // 4)).getcolors(1 << 20) or []
        checks.expect(spread >= MIN_BRIGHTNESS_SPREAD and len(colours) >= MIN_COLOURS,
                      f"{orientation} {name} looks blank ({len(colours)} colours, "
                      f"brightness spread {spread:.1f})")
    for first, second in itertools.combinations(images, 2):
        share = differing_share(images[first], images[second])
        checks.expect(share >= MIN_DIFFERING_SHARE,
                      f"{orientation} {first} and {second} look alike ({share:.2%} differ)")

    play = images["05_game_mid_stroke"]
    paused = brightness(images["06_game_paused"]) / brightness(play)
    checks.expect(paused <= MAX_VEILED_BRIGHTNESS,
                  f"{orientation}: the pause overlay does not darken the game ({paused:.2f})")
    # The rules picture covers the middle of the tap-to-start overlay; its veil shows at the sides.
    side = (0, height // 4, width // 12, height * 3 // 4)
    waiting = brightness(images["04_game_tap_to_start"], side) / brightness(play, side)
    checks.expect(waiting <= MAX_VEILED_BRIGHTNESS,
                  f"{orientation}: the tap-to-start overlay does not darken the board ({waiting:.2f})")
    middle = (width // 3, height // 3, width * 2 // 3, height * 2 // 3)
    animation = differing_share(images["07_result_stage_1"], images["10_result_stage_100"], middle)
    checks.expect(animation >= 0.05,
                  f"{orientation}: the last stage's result shows the same animation as the first's "
                  f"({animation:.2%} of the middle differs)")


def check_references(checks, folder):
    for name in tour_references.KEPT:
        reference = os.path.join(tour_references.REFERENCE_DIR, f"{name}.png")
        if not checks.expect(os.path.exists(reference), f"no reference picture {reference}"):
            continue
        made = os.path.join(folder, f"{name}.png")
        if not os.path.exists(made):
            continue   # already reported among the files the tour names
        difference = tour_references.compare(Image.open(made), Image.open(reference))
        checks.expect(difference is None, f"{name} is not the reference picture: {difference}")


def main():
    if len(sys.argv) not in (3, 5):
        print(__doc__, file=sys.stderr)
        return 2
    runner, folder = sys.argv[1], fresh_folder(os.path.join(sys.argv[2], "tour"))
    completed, seconds = run_runner(runner, ["--headless", "--tour", folder, *sys.argv[3:]],
                                    TIMEOUT_SECONDS)
    print(f"tour wall time: {seconds:.1f} s")
    checks = Checks("tour")
    if not checks.equal(completed.returncode, 0, "the runner's exit code"):
        print(completed.stderr, file=sys.stderr)
        return checks.finish()
    expected = [os.path.join(folder, f"{orientation}_{screen}.png")
                for orientation in SIZES for screen in SCREENS]
    checks.equal(completed.stdout.split(), expected, "the files the tour names")
    checks.equal(sorted(os.listdir(folder)), sorted(map(os.path.basename, expected)),
                 "the files in the tour folder")
    for orientation in SIZES:
        paths = {screen: os.path.join(folder, f"{orientation}_{screen}.png") for screen in SCREENS}
        if all(os.path.exists(path) for path in paths.values()):
            check_orientation(checks, orientation,
                              {screen: Image.open(path).convert("RGB")
                               for screen, path in paths.items()})
    if len(sys.argv) == 3:   # other resources make other pictures
        check_references(checks, folder)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
