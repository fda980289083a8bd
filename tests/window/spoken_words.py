"""What a screen reader hears of the game, as the desktop's Orca test and the page's screen-reader
test both expect it, so that the two cannot drift apart. Orca adds its own marks around these
words (a role after a control's name, "notification " before a message, a full stop after it)."""

import re

# The window's name with its screen's, on the title and on the play screen.
TITLE_WINDOW, GAME_WINDOW = "Halvora, Title", "Halvora, Game"
# The title's buttons a player walks by keys.
TITLE_BUTTONS = ("Start", "Best Time", "About HLV")
# The play screen's name as it opens.
GAME_SCREEN = "Game screen"
# An arrow against the board's edge.
EDGE = "edge"
# A piece by its place, rows from the top and columns from the left, both from 1.
PLACE = re.compile(r"row (\d), column (\d)")
FACE_DOWN = "face down"
# A turned piece's words after its place: its face, then what the turn did, if anything.
TURN = re.compile(r"(?P<face>.+?)(?:, (?P<outcome>no match|pair found(?:\. .*)?))?")
NO_MATCH, PAIR_FOUND = "no match", "pair found"
# The wrong pair turning back, both places named.
FACE_DOWN_AGAIN = re.compile(r"row \d, column \d and row \d, column \d face down again")
# The messages over the board at a new best, announced as they appear.
NEW_BEST_MESSAGES = ("BEST TIME !!", "Congratulations !")
# The game's end, with the seconds it took.
NEW_BEST = re.compile(r"New best time: (\d+) seconds?")
# The time panel's two times, as the status bar reads them.
CLOCK = re.compile(r"Time: (\d+) seconds?")
BEST_TIME = re.compile(r"Best Time: (\d+) seconds?")
