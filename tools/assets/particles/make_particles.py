#!/usr/bin/python3
"""Writes the board's two particle effects and their textures into resources/particle/.

    make_particles.py [--output DIR]

Definitions are XML property lists with the keys particle designers save (gravity mode); sizes
are design points, speeds and accelerations design points per second, angles degrees. The
engine emits maxParticles / particleLifespan particles a second, so a burst's size is set
through maxParticles: maxParticles * duration / particleLifespan particles come out."""

import argparse
import math
import os
import plistlib
import sys

from PIL import Image

OUTPUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                          "resources", "particle")
TEXTURE_SIZE = 32
GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771


def _texture(alpha_at):
    """A white texture whose alpha is alpha_at(distance from centre, angle) in 0..1, sampled at
    pixel centres and measured in texture radii."""
    image = Image.new("RGBA", (TEXTURE_SIZE, TEXTURE_SIZE), (255, 255, 255, 0))
    radius = TEXTURE_SIZE / 2.0
    pixels = []
    for y in range(TEXTURE_SIZE):
        for x in range(TEXTURE_SIZE):
            dx, dy = (x + 0.5 - radius) / radius, (y + 0.5 - radius) / radius
            value = min(1.0, max(0.0, alpha_at(math.hypot(dx, dy), math.atan2(dy, dx))))
            pixels.append((255, 255, 255, int(round(255 * value))))
    image.putdata(pixels)
    return image


def soft_dot(distance, _angle):
    """Bright middle falling smoothly to nothing at the rim: a glowing dot."""
    if distance >= 1.0:
        return 0.0
    fall = 1.0 - distance * distance
    return fall * fall


def sparkle(distance, angle):
    """A small hot core with four fine rays: reads as a glint even when tinted blue."""
    core = math.exp(-(distance / 0.28) ** 2)
    halo = 0.35 * soft_dot(distance, angle)
    rays = abs(math.cos(2.0 * angle)) ** 24 * max(0.0, 1.0 - distance) ** 1.5
    return core + halo + 0.8 * rays


TEXTURES = {"particle_sparkle.png": sparkle, "particle_dot.png": soft_dot}


def emitter(**values):
    """A gravity-mode definition: every key given, the rest neutral."""
    definition = {
        "emitterType": 0,
        "gravityx": 0.0, "gravityy": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "blendFuncSource": GL_SRC_ALPHA, "blendFuncDestination": GL_ONE_MINUS_SRC_ALPHA,
    }
    for prefix in ("startColor", "finishColor"):
        colour = values.pop(prefix)
        spread = values.pop(prefix + "Variance", (0.0, 0.0, 0.0, 0.0))
        for channel, value, variance in zip(("Red", "Green", "Blue", "Alpha"), colour, spread):
            definition[prefix + channel] = float(value)
            definition[prefix + "Variance" + channel] = float(variance)
    for key, value in values.items():
        definition[key] = value if isinstance(value, (int, str)) else float(value)
    return definition


# Both effects blend normally (not additively): the board is light, and added light would wash
# out to white on it.
EFFECTS = {
    # Arrival at a point: 0.1 s at 240 a second gives a burst of 24 sparkles that fly out,
    # slow down, turn from white-blue to the traced line's blue and vanish; then it is over.
    "circle.plist": emitter(
        maxParticles=96, duration=0.1,
        particleLifespan=0.4, particleLifespanVariance=0.1,
        speed=110.0, speedVariance=40.0, angle=90.0, angleVariance=180.0,
        startParticleSize=12.0, startParticleSizeVariance=4.0,
        finishParticleSize=3.0, finishParticleSizeVariance=2.0,
        startColor=(0.55, 0.82, 1.0, 1.0), startColorVariance=(0.3, 0.15, 0.0, 0.0),
        finishColor=(0.1, 0.6, 0.93, 0.0),
        gravityy=-40.0, sourcePositionVariancex=3.0, sourcePositionVariancey=3.0,
        radialAcceleration=-120.0, radialAccelVariance=20.0,
        rotationStart=0.0, rotationStartVariance=45.0,
        rotationEnd=90.0, rotationEndVariance=45.0,
        textureFileName="particle_sparkle.png"),
    # The finger's trail: soft light-blue dots, about 67 a second, drifting a little and
    # shrinking as they fade, for as long as the stroke goes on.
    "maingame_particleRepeat.plist": emitter(
        maxParticles=40, duration=-1.0,
        particleLifespan=0.6, particleLifespanVariance=0.15,
        speed=12.0, speedVariance=8.0, angle=90.0, angleVariance=180.0,
        startParticleSize=14.0, startParticleSizeVariance=4.0,
        finishParticleSize=4.0, finishParticleSizeVariance=2.0,
        startColor=(0.4, 0.74, 1.0, 0.85), startColorVariance=(0.1, 0.05, 0.0, 0.1),
        finishColor=(0.55, 0.82, 1.0, 0.0),
        sourcePositionVariancex=2.0, sourcePositionVariancey=2.0,
        textureFileName="particle_dot.png"),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=OUTPUT_DIR, help="folder to write (default: %(default)s)")
    output = parser.parse_args().output
    os.makedirs(output, exist_ok=True)
    for file_name, alpha_at in TEXTURES.items():
        _texture(alpha_at).save(os.path.join(output, file_name), compress_level=9)
    for file_name, definition in EFFECTS.items():
        with open(os.path.join(output, file_name), "wb") as out:
            out.write(plistlib.dumps(definition, fmt=plistlib.FMT_XML, sort_keys=True))
        print(file_name)


if __name__ == "__main__":
    sys.exit(main())
