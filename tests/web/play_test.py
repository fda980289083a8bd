"""The play screen and the level chooser as the window model runs them in the page: the board
dealt face down on each level, the in-game menu's words lit under the pointer, the chooser with
its marker on the level last chosen, each as the desktop's golden pictures have them outside the
texts; a click on a piece turns it, the browser's timers running the turn to its face.

Usage: play_test.py PAGE_FOLDER"""

import sys

from page import Page, Pointer, check, golden

# Where a player points, in the window's pixels (as the desktop's golden test points).
BARE_WALL = (10, 290)
PLAY_ITEM = (123, 144)
NEW_GAME, GAME_LEVEL, PLAY_TITLE = (368, 198), (368, 228), (367, 258)
CHOOSER_LEVELS = [(358, 54), (358, 78), (358, 102), (358, 126)]
LEVEL_NAMES = ["easy", "normal", "hard", "shuffle-level"]
# The top left of the first piece on Easy, in the window (the board's (40, 32)).
FIRST_EASY_PIECE = (56, 72)


def main(folder):
    with Page(folder) as page:
        page.open()
        pointer = Pointer(page)
        pointer.click(PLAY_ITEM)
        page.wait_for_screen(golden("play-easy"), "Play deals the Easy board face down")
        for picture, at in [("play-new-game-hovered", NEW_GAME), ("play-game-level-hovered", GAME_LEVEL),
                            ("play-title-hovered", PLAY_TITLE), ("play-hover-taken-back", BARE_WALL)]:
            pointer.move(at)
            page.wait_for_screen(golden(picture), f"the window shows {picture}")

        pointer.click(GAME_LEVEL)
        page.wait_for_screen(golden("level-chooser"), "Game Level opens the chooser")
        for k, name in enumerate(LEVEL_NAMES):
            pointer.move(CHOOSER_LEVELS[k])
            page.wait_for_screen(golden(f"level-chooser-{name}-hovered"), f"the chooser lights {name}")
        pointer.move(BARE_WALL)
        page.wait_for_screen(golden("level-chooser-hover-taken-back"), "the bare wall takes the look back")
        for k in (1, 2, 3, 0):
            if k != 1:
                pointer.click(GAME_LEVEL)
                marker = LEVEL_NAMES[3 if k == 0 else k - 1]
                page.wait_for_screen(golden(f"level-chooser-marker-on-{marker}"),
                                     f"the chooser's marker stands on {marker}")
            pointer.click(CHOOSER_LEVELS[k])
            picture = "play-" + LEVEL_NAMES[k] + ("-again" if k == 0 else "")
            page.wait_for_screen(golden(picture), f"choosing {LEVEL_NAMES[k]} deals its board face down")

        # A click on the first Easy piece turns it: the turn timer runs it to a face, which is
        # no longer the face-down picture the golden has there.
        face_down = page.window_picture()
        piece = FIRST_EASY_PIECE
        pointer.click((piece[0] + 16, piece[1] + 16))

        def piece_pixels(picture):
            return [picture.rgb(x, y) for y in range(piece[1], piece[1] + 32) for x in range(piece[0], piece[0] + 32)]

        shown = piece_pixels(page.window_picture())
        for _ in range(50):
            if shown != piece_pixels(face_down):
                break
            page.script("return new Promise(done => setTimeout(done, 100))")
            shown = piece_pixels(page.window_picture())
        check(shown != piece_pixels(face_down), "a click on a piece turns it to show a face")
        pointer.click(PLAY_TITLE)
        page.wait_for("document.getElementById('spoken').textContent === 'Title screen'", "Title goes back")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
