"""The two record files as the fault tests read and write them, by a reading of their own: the
six numbers of bestt.dat and the four quoted lines of bestn.dat, and the temporary files a
save leaves beside them while it runs."""

import os
import struct

CLEARED = "- - - - - -"
TEMP_MARK = ".saving-"


def bestt_bytes(times, colour=0, level=0):
    return struct.pack("<6i", *times, colour, level)


def bestn_bytes(names):
    return b"".join(b'"' + n.encode().replace(b'"', b'""') + b'"\r\n' for n in names)


def write_records(folder, times, names, colour=0, level=0):
    with open(os.path.join(folder, "bestt.dat"), "wb") as f:
        f.write(bestt_bytes(times, colour, level))
    with open(os.path.join(folder, "bestn.dat"), "wb") as f:
        f.write(bestn_bytes(names))


def _read(folder, name):
    try:
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def read_bestt(folder):
    """The six numbers, or None unless the file holds exactly 24 bytes."""
    data = _read(folder, "bestt.dat")
    return struct.unpack("<6i", data) if data is not None and len(data) == 24 else None


def read_bestn(folder):
    """The four names, or None unless the file is four quoted UTF-8 lines closed by CR LF."""
    data = _read(folder, "bestn.dat")
    if data is None:
        return None
    lines = data.split(b"\r\n")
    if len(lines) != 5 or lines[4] != b"":
        return None
    names = []
    for line in lines[:4]:
        inner = line[1:-1]
        if len(line) < 2 or line[:1] != b'"' or line[-1:] != b'"' or inner.replace(b'""', b"").count(b'"'):
            return None
        try:
            names.append(inner.replace(b'""', b'"').decode("utf-8"))
        except UnicodeDecodeError:
            return None
    return names


def temporaries(folder):
    """The temporary files of saves under way, or killed midway, in the folder."""
    return sorted(n for n in os.listdir(folder) if TEMP_MARK in n)
