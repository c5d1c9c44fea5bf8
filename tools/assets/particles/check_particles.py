#!/usr/bin/python3
"""Reads the committed particle definitions back and checks them; exits non-zero on a failure.

    check_particles.py                  checks resources/particle/
    check_particles.py --reproducible   also generates them again and compares the bytes

Checked: each file is a property list holding exactly the designer keys, with whole numbers
where the engine expects them and reals elsewhere, sane ranges, a texture that exists beside
it, and the behaviour the board relies on (the arrival burst ends by itself, the trail runs
for ever)."""

import filecmp
import os
import plistlib
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
PARTICLE_DIR = os.path.join(HERE, "..", "..", "..", "resources", "particle")

INTEGER_KEYS = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"}
REAL_KEYS = {
    "duration", "particleLifespan", "particleLifespanVariance", "speed", "speedVariance",
    "angle", "angleVariance", "startParticleSize", "startParticleSizeVariance",
    "finishParticleSize", "finishParticleSizeVariance", "gravityx", "gravityy",
    "sourcePositionVariancex", "sourcePositionVariancey", "sourcePositionx", "sourcePositiony",
    "radialAcceleration", "radialAccelVariance", "tangentialAcceleration",
    "tangentialAccelVariance", "rotationStart", "rotationStartVariance", "rotationEnd",
    "rotationEndVariance",
} | {f"{colour}{part}{channel}" for colour in ("startColor", "finishColor")
     for part in ("", "Variance") for channel in ("Red", "Green", "Blue", "Alpha")}
ALL_KEYS = INTEGER_KEYS | REAL_KEYS | {"textureFileName"}
BLEND_FACTORS = {1, 770, 771}
COLOUR_KEYS = {key for key in REAL_KEYS if "Color" in key and "Variance" not in key}

# file -> (is a burst that ends by itself, particles it should put out: lowest, highest)
EXPECTED = {
    "circle.plist": (True, (16, 32)),
    "maingame_particleRepeat.plist": (False, (20, 60)),
}


def check_definition(file_name, burst, particle_range):
    path = os.path.join(PARTICLE_DIR, file_name)
    if not os.path.isfile(path):
        return [f"{file_name} is missing"]
    try:
        with open(path, "rb") as source:
            definition = plistlib.load(source, fmt=plistlib.FMT_XML)
    except Exception as error:   # any parse failure is a finding, not a crash
        return [f"{file_name} does not parse: {error}"]
    if not isinstance(definition, dict):
        return [f"{file_name} is not a dictionary"]

    problems = []
    keys = set(definition)
    if keys != ALL_KEYS:
        problems.append(f"missing keys {sorted(ALL_KEYS - keys)}, unknown keys {sorted(keys - ALL_KEYS)}")
        return [f"{file_name}: {problem}" for problem in problems]
    for key in INTEGER_KEYS:
        if type(definition[key]) is not int:
            problems.append(f"{key} is not an <integer>")
    for key in REAL_KEYS:
        if type(definition[key]) is not float:
            problems.append(f"{key} is not a <real>")
    if problems:
        return [f"{file_name}: {problem}" for problem in problems]

    if definition["emitterType"] != 0:
        problems.append("emitterType is not 0 (gravity)")
    if not {definition["blendFuncSource"], definition["blendFuncDestination"]} <= BLEND_FACTORS:
        problems.append("blend factors are not SRC_ALPHA, ONE_MINUS_SRC_ALPHA or ONE")
    for key in COLOUR_KEYS:
        if not 0.0 <= definition[key] <= 1.0:
            problems.append(f"{key} {definition[key]} is outside 0..1")
    life, life_spread = definition["particleLifespan"], definition["particleLifespanVariance"]
    if not life > life_spread >= 0.0:
        problems.append("particleLifespan must be above 0 and above its variance")
    for key in ("startParticleSize", "finishParticleSize"):
        if definition[key] <= definition[key + "Variance"]:
            problems.append(f"{key} can come out at 0 or below")

    duration, most = definition["duration"], definition["maxParticles"]
    if burst:
        if not 0.0 < duration <= 0.3:
            problems.append(f"duration {duration}: a burst must end by itself within 0.3 s")
        emitted = most / life * duration
    else:
        if duration != -1.0:
            problems.append(f"duration {duration}: the trail must run for ever (-1)")
        emitted = most
    low, high = particle_range
    if not low <= emitted <= high:
        problems.append(f"puts out {emitted:.0f} particles at a time, expected {low} to {high}")

    texture = definition["textureFileName"]
    texture_path = os.path.join(PARTICLE_DIR, texture)
    if os.path.basename(texture) != texture or not texture.endswith(".png"):
        problems.append(f"texture {texture!r} is not a PNG name in the same folder")
    elif not os.path.isfile(texture_path):
        problems.append(f"texture {texture} is missing")
    else:
        with Image.open(texture_path) as image:
            if image.format != "PNG" or image.mode != "RGBA":
                problems.append(f"texture {texture} is not an RGBA PNG")
            elif image.getchannel("A").getbbox() is None:
                problems.append(f"texture {texture} is fully transparent")
    print(f"{file_name}: {most} max, {emitted:.0f} out, life {life} s, duration {duration}, "
          f"texture {texture}")
    return [f"{file_name}: {problem}" for problem in problems]


def check_reproducible():
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([sys.executable, os.path.join(HERE, "make_particles.py"), "--output", work],
                       check=True, stdout=subprocess.DEVNULL)
        return [f"{name}: a second run differs from the committed file"
                for name in sorted(os.listdir(work))
                if not os.path.isfile(os.path.join(PARTICLE_DIR, name))
                or not filecmp.cmp(os.path.join(work, name), os.path.join(PARTICLE_DIR, name),
                                   shallow=False)]


def main():
    problems = []
    for file_name, (burst, particle_range) in EXPECTED.items():
        problems += check_definition(file_name, burst, particle_range)
    if "--reproducible" in sys.argv[1:]:
        problems += check_reproducible()
    for problem in problems:
        print("FAIL " + problem)
    print(f"{len(EXPECTED)} particle definitions: " + ("FAIL" if problems else "ok"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
