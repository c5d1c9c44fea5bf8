"""Writes a stage as a TMX map that Tiled opens: one object group "points" of point objects, one
"sideways" of the same points drawn for a wide board (hidden in Tiled, whose map shows the
upright board), and the figure's title and family (for a pattern) as properties of the map,
which only the stage tool reads."""

from xml.sax.saxutils import quoteattr

from . import board


def stage_tmx(stage):
    count = len(stage.points)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" '
        f'renderorder="right-down" width="{board.MAP_WIDTH_TILES}" '
        f'height="{board.MAP_HEIGHT_TILES}" tilewidth="{board.TILE_SIZE_PX}" '
        f'tileheight="{board.TILE_SIZE_PX}" infinite="0" nextlayerid="3" '
        f'nextobjectid="{2 * count + 1}">',
        ' <properties>',
        f'  <property name="title" value={quoteattr(stage.title)}/>',
    ]
    if stage.family:
        lines.append(f'  <property name="family" value={quoteattr(stage.family)}/>')
    lines += [' </properties>', ' <objectgroup id="1" name="points">']
    for k, (px, py) in enumerate(stage.points):
        neighbours = sorted(stage.neighbours(k))
        lines.append(f'  <object id="{k + 1}" name="{k + 1}" x="{px}" y="{py}">')
        lines.append('   <properties>')
        lines.append(f'    <property name="number_angle" type="int" value="{len(neighbours)}"/>')
        for entry, n in enumerate(neighbours, start=1):
            lines.append(f'    <property name="angle{entry}" value={quoteattr(f"{n + 1},1")}/>')
        lines.append('   </properties>')
        lines.append('   <point/>')
        lines.append('  </object>')
    lines.append(' </objectgroup>')
    lines.append(' <objectgroup id="2" name="sideways" visible="0">')
    for k, (px, py) in enumerate(stage.sideways):
        lines.append(f'  <object id="{count + k + 1}" name="{k + 1}" x="{px}" y="{py}">')
        lines.append('   <point/>')
        lines.append('  </object>')
    lines.append(' </objectgroup>')
    lines.append('</map>')
    return "\n".join(lines) + "\n"


def stage_file_name(number):
    return f"map_stage{number}.tmx"
