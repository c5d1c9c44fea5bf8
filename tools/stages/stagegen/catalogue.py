"""The figures of stages 1 to 100, in play order.

Stages are ordered by their number of segments, which is what makes a figure take longer to
clear; figures with the same number keep the order of their files (pictures before patterns).
"""

from .figures_early import FIGURES as EARLY
from .figures_middle import FIGURES as MIDDLE
from .figures_late import FIGURES as LATE

FIGURES = sorted(EARLY + MIDDLE + LATE, key=lambda figure: len(figure.segments))
