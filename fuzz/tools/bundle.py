#!/usr/bin/env python3
"""Packs a folder into a fuzz bundle, or unpacks one (the format of fuzz/support/bundle.h).

  bundle.py pack FOLDER OUT [MAIN]   MAIN (relative to FOLDER) goes first; the others follow in name order
  bundle.py unpack BUNDLE FOLDER     refuses names that would land outside FOLDER
"""
import os
import struct
import sys


def safe(name):
    parts = name.split("/")
    return (0 < len(name.encode()) <= 200 and not name.startswith("/") and "\\" not in name
            and all(p not in ("", ".", "..") for p in parts))


def pack(folder, out, main=None):
    names = sorted(os.path.relpath(os.path.join(d, f), folder).replace(os.sep, "/")
                   for d, _, files in os.walk(folder) for f in files)
    if main:
        names.remove(main)
        names.insert(0, main)
    blob = bytearray(b"TSB1")
    for name in names:
        if not safe(name):
            sys.exit("bundle.py: unsafe name %r" % name)
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        raw = name.encode()
        blob += struct.pack("<H", len(raw)) + raw + struct.pack("<I", len(data)) + data
    with open(out, "wb") as f:
        f.write(blob)


def unpack(path, folder):
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:4] != b"TSB1":
        sys.exit("bundle.py: not a bundle")
    at = 4
    while at < len(blob):
        (n,) = struct.unpack_from("<H", blob, at)
        name = blob[at + 2:at + 2 + n].decode()
        at += 2 + n
        (size,) = struct.unpack_from("<I", blob, at)
        at += 4
        if not safe(name) or at + size > len(blob):
            sys.exit("bundle.py: bad entry %r" % name)
        target = os.path.join(folder, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(blob[at:at + size])
        at += size


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "pack":
        pack(sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
    elif len(sys.argv) == 4 and sys.argv[1] == "unpack":
        unpack(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
