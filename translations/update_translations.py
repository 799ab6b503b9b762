#!/usr/bin/env python3
"""Brings translation files up to date with the program's texts by running lupdate.

    update_translations.py --source-root DIR --lupdate PATH [--work-dir DIR] TS_FILE...

lupdate finds tr(), translate() and the QT_TRANSLATE_NOOP markers itself. Two kinds of texts it cannot see
are made visible to it first, in a copy of the sources under the work folder:
  * our small translating helpers, e.g. `QString Tr(const char* text) { return
    QCoreApplication::translate("HDRMainWindow", text); }`: lupdate would give a tr-like helper the context of
    the class whose member calls it, not the helper's fixed context. Each call of such a helper is rewritten
    into the translate() call it makes. Helpers that take the context as their first argument are declared to
    lupdate as aliases of translate() instead (-tr-function-alias).
  * texts that come from data files: operator and control names of PPOperators.xml and HDROperators.xml, preset
    names and categories of the shipped presets. They are written as QT_TRANSLATE_NOOP lines into one generated source.
Texts the code composes at run time from keys in its own tables are listed in runtime_texts.cpp beside this
script.
"""
import argparse
import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

AREAS = ["common", "engine", "foundation", "hdrui", "localadjust", "mainwindow", "model", "options",
         "postprocessing", "project", "resources", "views", "rawmodule", "batch", "addons", "plugin"]
SKIPPED_FOLDERS = {"tests", "bench", "build"}
EXTENSIONS = (".cpp", ".h")

# A helper taking one text: `QString Name(const char* p)` or `(const QString& p)`, body to its closing brace.
HELPER_RE = re.compile(r"\bQString\s+(\w+)\s*\(\s*(?:const\s+char\s*\*|const\s+QString\s*&)\s*(\w+)\s*\)\s*\{")
# A helper taking the context first: `QString Name(const char* context, const char* text)` passing both on.
CONTEXT_HELPER_RE = re.compile(
    r"\bQString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*(\w+)\s*,\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{[^{}]*?"
    r"translate\s*\(\s*\2\s*,\s*\3\s*\)")
# File-level constant context names: `const char* const kContext = "HDRMainWindow";`
CONTEXT_CONSTANT_RE = re.compile(
    r"(?:const\s+char\s*\*\s*const|constexpr\s+const\s+char\s*\*|constexpr\s+char)\s+(\w+)\s*(?:\[\])?\s*=\s*"
    r"\"([^\"]+)\"\s*;")


def body_after(text, start):
    """The text from start (just after an opening brace) to its matching closing brace."""
    depth = 1
    i = start
    while i < len(text) and depth:
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
        i += 1
    return text[start:i - 1]


def fixed_context_helpers(text, context_helpers, known):
    """name -> context of the one-text helpers defined in text whose context is a literal."""
    found = {}
    for _ in range(3):   # a helper may call another helper of the same file defined before or after it
        for m in HELPER_RE.finditer(text):
            name, param = m.group(1), m.group(2)
            if name in found:
                continue
            body = body_after(text, m.end())
            arg = r"\s*" + re.escape(param) + r"(?:\.toUtf8\(\)\.constData\(\))?\s*\)"
            direct = re.search(r"translate\s*\(\s*\"([^\"]+)\"\s*," + arg, body)
            if direct:
                found[name] = direct.group(1)
                continue
            via_class = re.search(r"\b(\w+)::tr\s*\(" + arg, body)
            if via_class:
                found[name] = via_class.group(1)
                continue
            via_context_helper = re.search(r"\b(\w+)\s*\(\s*\"([^\"]+)\"\s*," + arg, body)
            if via_context_helper and via_context_helper.group(1) in context_helpers:
                found[name] = via_context_helper.group(2)
                continue
            for other, context in list(found.items()) + list(known.items()):
                if re.search(r"(?<![\w:.>])" + re.escape(other) + r"\s*\(" + arg, body):
                    found[name] = context
                    break
    return found


def rewrite(text, helpers, constants):
    """text with every call of a fixed-context helper turned into the translate() call it makes."""
    definitions = {m.start(1) for m in HELPER_RE.finditer(text)}
    for name, context in helpers.items():
        # Only calls with a literal text: a call passing a variable or a marker (QT_TR_NOOP) is left for
        # lupdate to find where the text is written.
        pattern = re.compile(r"(?<![\w:.>~])" + re.escape(name) + r"\s*\((?=\s*\")")

        def replace(m, context=context):
            if m.start() in definitions:
                return m.group(0)
            return 'QCoreApplication::translate("%s", ' % context
        text = pattern.sub(replace, text)
    for name, value in constants.items():
        text = re.sub(r"(translate\s*\(\s*)" + re.escape(name) + r"\b", r'\1"%s"' % value, text)
    return text


def sources(root):
    for area in AREAS:
        top = os.path.join(root, area)
        for folder, subfolders, files in os.walk(top):
            subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS)
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    yield os.path.join(folder, name)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def data_texts(root):
    """(context, text) pairs shown from the shipped data files."""
    pairs = []
    xml_path = os.path.join(root, "resources", "operators", "PPOperators.xml")
    for element in ET.parse(xml_path).getroot().iter():
        for attribute in ("name", "low", "high", "tooltip", "style"):
            value = element.get(attribute)
            if value and value.strip():
                pairs.append(("PPOperators.xml", value))
        if element.tag == "operator" and element.get("kernel"):
            # The operator lists show "tooltip <kernel>" translated as the operator's description.
            pairs.append(("PPOperators.xml", "tooltip " + element.get("kernel")))
    # The fusion methods of the HDR operator dock: the same attributes, and the list's tooltip per kernel.
    hdr_path = os.path.join(root, "resources", "operators", "HDROperators.xml")
    for element in ET.parse(hdr_path).getroot().iter():
        for attribute in ("name", "low", "high", "tooltip", "style"):
            value = element.get(attribute)
            if value and value.strip():
                pairs.append(("HDROperators.xml", value))
        if element.tag == "operator" and element.get("kernel"):
            pairs.append(("HDROperators.xml", "tooltip " + element.get("kernel")))
    settings = os.path.join(root, "runtime", "settings")
    for name in sorted(os.listdir(settings)):
        if not (name.startswith("zalmopp_") and name.endswith(".ini")):
            continue
        parser = configparser.RawConfigParser(strict=False, interpolation=None)
        parser.optionxform = str
        try:
            parser.read(os.path.join(settings, name), encoding="utf-8")
        except configparser.Error:
            continue
        for section in parser.sections():
            for key, context in (("DisplayName", "PPPreset"), ("Category", "PPPresetCategory"),
                                 ("SearchTag", "PPPresetCategory")):
                value = parser.get(section, key, fallback="").strip()
                if value:
                    pairs.append((context, value))
    return pairs


def prepare(root, work):
    tree = os.path.join(work, "src")
    files = list(sources(root))
    texts = {path: open(path, encoding="utf-8", errors="replace").read() for path in files}
    context_helpers = set()
    for text in texts.values():
        context_helpers.update(m.group(1) for m in CONTEXT_HELPER_RE.finditer(text))
    inputs = []
    for path, text in texts.items():
        constants = dict(CONTEXT_CONSTANT_RE.findall(text))
        helpers = fixed_context_helpers(text, context_helpers, {})
        target = os.path.join(tree, os.path.relpath(path, root))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as out:
            out.write(rewrite(text, helpers, constants))
        inputs.append(target)
    generated = os.path.join(tree, "data_texts.cpp")
    with open(generated, "w", encoding="utf-8") as out:
        out.write("// Generated: texts of the shipped data files.\n")
        for context, text in data_texts(root):
            out.write("QT_TRANSLATE_NOOP(%s, %s)\n" % (c_string(context), c_string(text)))
    inputs.append(generated)
    inputs.append(os.path.join(root, "translations", "runtime_texts.cpp"))
    return inputs, sorted(context_helpers)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--work-dir")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("ts_files", nargs="+")
    args = parser.parse_args()
    root = os.path.abspath(args.source_root)
    work = args.work_dir or tempfile.mkdtemp(prefix="tessaro-lupdate-")
    shutil.rmtree(os.path.join(work, "src"), ignore_errors=True)
    os.makedirs(work, exist_ok=True)
    inputs, context_helpers = prepare(root, work)
    listing = os.path.join(work, "sources.lst")
    with open(listing, "w", encoding="utf-8") as out:
        out.write("\n".join(inputs) + "\n")
    command = [args.lupdate, "-locations", "none", "-no-ui-lines"]
    # Include paths as the build has them, so lupdate sees the classes and namespaces declared in headers.
    tree = os.path.join(work, "src")
    command += ["-I", tree] + ["-I" + os.path.join(tree, area) for area in AREAS]
    if context_helpers:
        command += ["-tr-function-alias", "translate+=" + ",translate+=".join(context_helpers)]
    if args.quiet:
        command.append("-silent")
    command += ["@" + listing, "-ts"] + [os.path.abspath(p) for p in args.ts_files]
    result = subprocess.run(command)
    if not args.work_dir:
        shutil.rmtree(work, ignore_errors=True)
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
