"""Every sheet the game loads and every frame it names, with the frame's size in design points.

The game looks frames up by these exact names, and a frame must sit in a sheet that is in the
sprite-frame cache when it is used: the start-up sheets hold what the board, the heads-up display,
the help overlay and the result screen need at any time; the title, stage select, pause overlay
and result screen load the others themselves.
"""

FULL_SCREEN = (320, 480)
# A full-screen picture that serves both ways up: scaled to the window's height, a phone held
# upright shows its middle 320 columns and one held sideways its middle 320 rows.
SQUARE_SCREEN = (480, 480)
# The base window sideways: a sideways result lays its picture over the dots at this size, scaled
# to cover the window.
SIDEWAYS_SCREEN = (480, 320)
# Four dot spacings each way: the piece of the dot grid laid edge to edge behind sideways screens.
DOT_TILE = (80, 80)
SIDE_FIGURE = (56, 56)
TITLE_LIGHT = (280, 180)
# 40 high: on a sideways phone the pause overlay's two rows of these, 10 points apart, sit in the
# middle of a 270-point window with room to spare above and below.
PILL = (130, 40)
# The start button (and the leaderboard button level with it) carries this much clear room above
# its pill: on a sideways phone the title hangs its icon row from the start button's top edge, and
# the room keeps the icons clear of the drawn buttons.
START_HEADROOM = 24
START_PILL = (PILL[0], PILL[1] + START_HEADROOM)
# Narrow enough that, on a phone held sideways, the four result buttons fit in one row across the
# 480-point window with room at both ends.
RESULT_BUTTON = (100, 40)
HUD_BUTTON = (44, 44)
# The sideways heads-up column: as wide as the game's column (Classes/Utils/BoardMapping.h) and as
# tall as the squarest sideways window.
HUD_COLUMN = (88, 480)
# The board fills the finger bar in proportion to this image's width, so the bar reaches the
# finger only while the finger is within one image width of the stroke's end. The farthest a
# finger can be from that point is the diagonal of the tallest window, an upright 320 x 800.
FINGER_BAR = (862, 6)
TITLE_ICON = (36, 36)
STAGE_TILE = (46, 46)
EFFECT = (280, 200)
STAGE_COUNT = 100

SHEETS = {
    "main_gameimage": {
        "main_back_1.png": FULL_SCREEN,
        "main_back_2.png": (320, 80),
        "main_line_2.png": FINGER_BAR,
        "main_point.png": (16, 16),
        "main_frame_pause.png": HUD_BUTTON,
        "main_frame_undo.png": HUD_BUTTON,
        "main_btn_restart.png": HUD_BUTTON,
        "main_taptostart.png": (220, 30),
        "main_btn_backgame.png": PILL,
        "main_btn_backtitle.png": PILL,
    },
    # The sideways board's frames, in a sheet of their own so that the upright sheet, and every
    # upright picture drawn from it, stays as it was.
    "main_sideways": {
        "main_back_column.png": HUD_COLUMN,
        "main_back_wide.png": SQUARE_SCREEN,
    },
    "help_gameimage": {
        "help_back.png": SQUARE_SCREEN,
        # Low enough that, on a sideways phone, the tap-to-start prompt on its top edge stays on
        # the screen.
        "help_help.png": (280, 190),
    },
    "title_gameimage": {
        "title_back_1.png": FULL_SCREEN,
        "title_back_2.png": SQUARE_SCREEN,
        "title_title.png": (260, 120),
        "title_btn_start.png": START_PILL,
        "title_btn_worldranking.png": START_PILL,
        "title_btn_moreapps.png": PILL,
        "title_btn_quorin.png": PILL,
        "title_icon_speaker_on.png": TITLE_ICON,
        "title_icon_speaker_off.png": TITLE_ICON,
        "title_icon_help.png": TITLE_ICON,
        "title_icon_share.png": TITLE_ICON,
        "title_icon_worldranking_android.png": TITLE_ICON,
        "title_new.png": (36, 18),
    },
    "select_gameimage": {
        "main_select_title.png": (200, 32),
        "main_select_titleback.png": (100, 32),
        "main_select_left.png": (32, 32),
        "main_select_right.png": (32, 32),
        **{"main_select_stage_%d.png" % n: STAGE_TILE for n in range(1, STAGE_COUNT + 1)},
        "main_select_stage_lock.png": STAGE_TILE,
    },
    "ending_gameimage": {
        "ending_back.png": FULL_SCREEN,
        "ending_detailback.png": (280, 200),
        # Hidden: held only for its box, whose middle is the height of the sideways button row.
        "ending_detailsmallback.png": (40, 20),
        "ending_title.png": (300, 60),
        "ending_btn_moreapps.png": RESULT_BUTTON,
        "ending_btn_selectback.png": RESULT_BUTTON,
        "ending_btn_title.png": RESULT_BUTTON,
        "ending_btn_nextstage.png": RESULT_BUTTON,
    },
    # Loaded by a sideways title, stage select or result (and only then): the dots they lay over
    # the whole window and the pictures they put on top.
    "sideways_gameimage": {
        "sideways_dots.png": DOT_TILE,
        "sideways_title_light.png": TITLE_LIGHT,
        "sideways_title_left.png": SIDE_FIGURE,
        "sideways_title_right.png": SIDE_FIGURE,
        "sideways_result.png": SIDEWAYS_SCREEN,
    },
    # The result screen always makes its effect sprite from the first stage-clear frame, even
    # after the last stage, so that frame is loaded at start-up.
    "ending_effect_4": {"ending_effect_stageclear_1.png": EFFECT},
    "ending_effect_1": {"ending_effect_stageclear_%d.png" % i: EFFECT for i in range(2, 7)},
    "ending_effect_2": {"ending_effect_stageclear_%d.png" % i: EFFECT for i in range(7, 13)},
    "ending_effect_3": {"ending_effect_gameclear_%d.png" % i: EFFECT for i in range(1, 7)},
    "ending_effect": {"ending_effect_gameclear_%d.png" % i: EFFECT for i in range(7, 14)},
}

STAGE_CLEAR_FRAMES = 12
GAME_CLEAR_FRAMES = 13
