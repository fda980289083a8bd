"""A whole Easy game in the page, played as a player with a good memory plays it, each test turning
the pieces its own way (a click, or keys with the focus moved there) and checking what it checks
on the way. The pieces are read by their names, as a screen reader hears them."""

import time

from page import check

PIECES, COLUMNS = 16, 4

PIECE_LABELS = ("return [...document.querySelectorAll('[id^=control-piece]')]"
                ".map(e => e.getAttribute('aria-label') || '')")


def piece_labels(page):
    """Every piece's name in the page, '' for a place that holds none."""
    return page.script(PIECE_LABELS)


def place_of(piece):
    """How a piece's name begins: its place, counted from 1, rows from the top."""
    return f"row {piece // COLUMNS + 1}, column {piece % COLUMNS + 1}, "


def label_of(labels, piece):
    """A piece's name among the pieces' names, '' where none is at its place."""
    return next((label for label in labels if label.startswith(place_of(piece))), "")


def face_shown(label):
    """Whether a piece's name says its face: face up, or out of play as its pair is found."""
    return bool(label) and not label.endswith(("face down", "turning"))


def wait_for_labels(page, wanted, what, seconds=10):
    """Waits until the pieces' names are as `wanted` asks of them; returns them."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        labels = piece_labels(page)
        if wanted(labels):
            return labels
        time.sleep(0.05)
    check(False, f"{what} within {seconds} s: {piece_labels(page)}")


def wait_for_face(page, piece, what, seconds=10):
    """Waits until a piece shows its face, and returns the face's name."""
    labels = wait_for_labels(page, lambda labels: face_shown(label_of(labels, piece)), what, seconds)
    return label_of(labels, piece).split(", ")[2]


def wait_for_pair_settled(page, first, second, found, what, seconds=10):
    """Waits until a pair turned has settled: out of play if its faces were alike, else face down
    again, and every other piece face down or out of play."""
    ending = "out of play" if found else "face down"

    def settled(labels):
        pair = [label for label in labels if label.startswith((place_of(first), place_of(second)))]
        rest = [label for label in labels if label and label not in pair]
        return (len(pair) == 2 and all(label.endswith(ending) for label in pair) and
                all(label.endswith(("face down", "out of play")) for label in rest))

    wait_for_labels(page, settled, what, seconds)


def play_easy(turn, after_pair):
    """Plays the dealt Easy board to its end: a pair whose faces are both known first; else the
    first piece not seen yet, then its partner if that has been seen, else the next piece not seen.
    turn(piece, opens_pair) turns a piece (0 to 15 in reading order) and returns its face's name;
    after_pair(first, second, found, in_play) follows each pair's second turn, with how many pieces
    are left in play."""
    faces, out = {}, set()

    def first_unseen():
        piece = next((i for i in range(PIECES) if i not in faces), None)
        check(piece is not None, f"the faces seen pair up: {faces}")
        return piece

    def turned(piece, opens_pair):
        face = turn(piece, opens_pair)
        check(faces.setdefault(piece, face) == face, f"{place_of(piece)}shows {face}, having shown {faces[piece]}")
        return face

    while len(out) < PIECES:
        pair = next(((a, b) for a in faces for b in faces
                     if a < b and faces[a] == faces[b] and a not in out and b not in out), None)
        if pair is None:
            first = first_unseen()
            face = turned(first, True)
            partner = next((i for i in faces if i != first and faces[i] == face and i not in out), None)
            pair = (first, partner if partner is not None else first_unseen())
        else:
            turned(pair[0], True)
        found = turned(pair[1], False) == faces[pair[0]]
        if found:
            out.update(pair)
        after_pair(*pair, found, PIECES - len(out))
