#!/usr/bin/env python3
"""Fails when the shipped translation files lack a finished text for any text of the program.

    check_translations.py --source-root DIR --lupdate PATH TS_FILE...

Runs update_translations.py on temporary copies of the .ts files, so texts added to the code since the files
were last updated show up as missing, then lists every entry of the copies that has no finished, non-empty
translation, and every tr() or translate() whose text is put together in the call when none of the keys it
can make is among the entries (such keys are listed in runtime_texts.cpp). Exit status 0 only when there is
none of either.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import update_translations  # noqa: E402  (beside this script)

# Texts whose empty translation is deliberate: the program reads an empty result as "none".
EMPTY_BY_DESIGN = {("HDRMainWindow", "HomepageURL ZALMO PRO")}


def problems(ts_path):
    found = []
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("vanished", "obsolete"):
                continue
            source = message.findtext("source") or ""
            text = translation.text if translation is not None else None
            if message.get("numerus") == "yes" and translation is not None:
                text = "".join(form.text or "" for form in translation.iter("numerusform"))
            if kind == "unfinished":
                found.append((name, source, "unfinished"))
            elif not (text or "").strip() and (name, source) not in EMPTY_BY_DESIGN:
                found.append((name, source, "empty"))
    return found


def known_sources(ts_path):
    """The source texts of every live entry of a translation file."""
    found = set()
    for message in ET.parse(ts_path).getroot().iter("message"):
        translation = message.find("translation")
        if translation is not None and translation.get("type") in ("vanished", "obsolete"):
            continue
        found.add(message.findtext("source") or "")
    return found


def unlisted_assembled_texts(root, ts_path):
    """(file, line, pattern) of the assembled texts none of whose keys the translation file holds."""
    sources = known_sources(ts_path)
    return [(path, line, pattern) for path, line, pattern in update_translations.assembled_texts(root)
            if not any(re.fullmatch(pattern, source) for source in sources)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("ts_files", nargs="+")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="tessaro-tscheck-")
    try:
        copies = []
        for path in args.ts_files:
            copy = os.path.join(work, os.path.basename(path))
            shutil.copyfile(path, copy)
            copies.append(copy)
        update = [sys.executable, os.path.join(HERE, "update_translations.py"), "--source-root", args.source_root,
                  "--lupdate", args.lupdate, "--work-dir", os.path.join(work, "lupdate"), "--quiet"] + copies
        result = subprocess.run(update, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            print(result.stdout)
            print("lupdate failed with status %d" % result.returncode)
            return 1
        failed = False
        for copy in copies:
            entries = problems(copy)
            for context, source, what in entries:
                print("%s: %s [%s] %r" % (os.path.basename(copy), what, context, source))
            if entries:
                failed = True
                print("%s: %d entries without a finished translation" % (os.path.basename(copy), len(entries)))
        for path, line, pattern in unlisted_assembled_texts(os.path.abspath(args.source_root), copies[0]):
            failed = True
            print("%s:%d: a text put together at run time (keys %s) that no entry holds: use a table of "
                  "marked texts, or list its keys in translations/runtime_texts.cpp" % (path, line, pattern))
        if failed:
            print("Run the update_translations build target and finish the entries above.")
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
