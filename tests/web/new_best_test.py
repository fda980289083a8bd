"""A whole Easy game by clicks in the page, to the new best: each face read as a screen reader
hears the piece it turned, the pairs found, the announcement shown as the desktop's golden
picture has it outside the texts and the pieces (whose faces follow the page's own deal), the best
time's seconds taking the game's; when the announcement is over the page goes on to record entry, whose name box the
page does not show yet.

Usage: new_best_test.py PAGE_FOLDER"""

import sys
import time

from page import Page, Pointer, check, golden

PLAY_ITEM = (123, 144)
# The middle of each piece on Easy in the window: the board's 4 x 4 grid from (40, 32), lying at
# (16, 40) of the window.
EASY_PIECES = [(16 + 40 + 64 * column + 16, 40 + y + 16) for y in (32, 80, 128, 176) for column in range(4)]

PIECE_LABELS = ("return [...document.querySelectorAll('[id^=control-piece]')]"
                ".map(e => e.getAttribute('aria-label') || '')")


def face_shown(label):
    """Whether a piece's name says its face: face up, or out of play as its pair is found."""
    return label and not label.endswith(("face down", "turning"))


def wait_for_labels(page, wanted, what, seconds=10):
    """Waits until the pieces' names, as a screen reader hears them, are as `wanted` asks."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        labels = page.script(PIECE_LABELS)
        if wanted(labels):
            return labels
        time.sleep(0.05)
    check(False, f"{what} within {seconds} s: {page.script(PIECE_LABELS)}")


def main(folder):
    with Page(folder) as page:
        page.open()
        pointer = Pointer(page)
        pointer.click(PLAY_ITEM)
        page.wait_for_screen(golden("play-easy"), "Play deals the Easy board face down")

        def turn(at):
            """Clicks a piece and waits for it to show its face: the face's name."""
            before = page.script(PIECE_LABELS)
            pointer.click(at)
            now = wait_for_labels(page, lambda labels: any(l != b and face_shown(l) for l, b in zip(labels, before)),
                                  "a click turns a piece to its face")
            turned = [label for label, was in zip(now, before) if label != was and face_shown(label)]
            return turned[0].split(", ")[2]

        def settled(what):
            wait_for_labels(page, lambda labels: all(l.endswith(("face down", "out of play")) for l in labels if l),
                            what)

        faces, matched = {}, set()

        def pair(first, second):
            turn(first)
            turn(second)
            matched.update((first, second))
            if len(matched) < len(EASY_PIECES):
                settled("a pair found goes out of play")

        for at in EASY_PIECES:
            if at in matched:
                continue
            face = turn(at)
            partner = next((p for p, f in faces.items() if f == face and p not in matched and p != at), None)
            if partner:
                turn(partner)
                matched.update((at, partner))
                if len(matched) < len(EASY_PIECES):
                    settled("a pair found goes out of play")
                continue
            faces[at] = face
            other = next(p for p in EASY_PIECES if p not in faces and p not in matched)
            second = turn(other)
            faces[other] = second
            if second == face:
                matched.update((at, other))
            if len(matched) < len(EASY_PIECES):
                settled("the second piece turned, both settle")
            known = next((p for p, f in faces.items() if f == second and p not in matched and p != other), None)
            if known and other not in matched:
                pair(other, known)
        check(len(matched) == len(EASY_PIECES), f"every piece is in a pair found: {len(matched)}")

        # The faces stay on the board out of play, and the page's deal is not the desktop's: the
        # window is compared outside the pieces' squares.
        def on_a_piece(difference):
            x, y = map(int, difference[1:difference.index(")")].split(", "))
            return any(at[0] - 16 <= x < at[0] + 16 and at[1] - 16 <= y < at[1] + 16 for at in EASY_PIECES)

        end = time.monotonic() + 1.5
        differences = ["none read"]
        while differences and time.monotonic() < end:
            differences = [d for d in page.window_differences(golden("new-best-message"), outside_texts=True)
                           if not on_a_piece(d)]
        check(not differences, f"the last pair announces the new best, outside its texts and the pieces: {differences[:5]}")
        texts = {name for name, _, _ in page.texts()}
        check({"newBestMessage", "congratulationsMessage"} <= texts,
              f"the page draws the two messages in its font: {sorted(texts)}")
        clock = page.script("return document.getElementById('control-clockLabel').getAttribute('aria-label')")
        best = page.script("return document.getElementById('control-bestTimeLabel').getAttribute('aria-label')")
        check(clock.split(": ")[1] == best.split(": ")[1] and "999" not in best,
              f"the best time takes the game's seconds: {clock} / {best}")
        page.wait_for("!document.getElementById('notOnThePage').hidden",
                      "after the announcement the page goes on to record entry, not in the page yet", seconds=15)
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
