"""A stage as it goes into its file: points in map pixels, numbered by their order, and segments."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Stage:
    number: int            # 0 until the set is put in order
    title: str
    family: str            # the kind of pattern, or None for a picture
    points: tuple          # (px, py) map pixels, point k + 1 at index k
    segments: tuple        # (i, j) index pairs, i < j, each one segment of count 1
    sideways: tuple        # (px, py) map pixels of the figure drawn for a wide board, same order

    def neighbours(self, index):
        """Neighbour indexes of a point, in segment order."""
        result = []
        for i, j in self.segments:
            if i == index:
                result.append(j)
            elif j == index:
                result.append(i)
        return result

    def degree(self, index):
        return len(self.neighbours(index))

    def odd_points(self):
        return [k for k in range(len(self.points)) if self.degree(k) % 2 == 1]
