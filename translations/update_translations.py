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
  * texts handed to a helper of more arguments that translates one of them, e.g. `QString Progress(const char*
    text, int i, int n) { return TrSeries(text) + ...; }` or a member `Button(const QString& tip, int size)`
    calling `tr(tip.toUtf8().constData())`: every call with a literal in that place (also wrapped in
    QStringLiteral or QLatin1String) becomes a QT_TRANSLATE_NOOP line of the generated source.
Texts the code composes at run time from keys in its own tables are listed in runtime_texts.cpp beside this
script. A tr() or translate() whose text is put together in the call (a literal with .arg(), + or a number)
is reported by assembled_texts(): lupdate cannot see such a key, so the check fails unless the keys it can
make are listed.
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


STRING_RE = re.compile(r'"(?:[^"\\]|\\.)*"')
# A function definition with a plain parameter list: optional class qualifier, name, parameters, body.
DEFINITION_RE = re.compile(r"(?<![\w:.>])(?:(\w+)::)?(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?\{")
TEXT_PARAMETER_RE = re.compile(r"^\s*(?:const\s+char\s*\*|const\s+QString\s*&)\s*(\w+)\s*(?:=.*)?$")
# A literal argument as it may be written: plain, or wrapped once.
LITERAL_ARGUMENT_RE = re.compile(
    r'^\s*(?:(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8)\s*\(\s*)?("(?:[^"\\]|\\.)*")\s*\)?\s*$')
KEYWORDS = {"if", "for", "while", "switch", "return", "catch", "sizeof", "else"}


def split_arguments(text, start):
    """The top-level arguments of the call whose opening parenthesis ends just before start, and the end."""
    depth, i, current, arguments, in_string = 1, start, start, [], False
    while i < len(text):
        c = text[i]
        if in_string:
            if c == "\\":
                i += 2
                continue
            if c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                arguments.append(text[current:i])
                return arguments, i
        elif c == "," and depth == 1:
            arguments.append(text[current:i])
            current = i + 1
        i += 1
    return arguments, i


def literal_of(argument):
    """The C string of an argument that is one literal, else None."""
    m = LITERAL_ARGUMENT_RE.match(argument)
    return m.group(1) if m else None


def c_text(literal):
    """The text of a C string literal (escapes as lupdate reads them)."""
    return bytes(literal[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def translating_context(body, param, qualifier, context_helpers, one_text_helpers):
    """The context in which body translates its parameter param, or None."""
    arg = r"\s*" + re.escape(param) + r"(?:\.toUtf8\(\)|\.toLatin1\(\))?(?:\.constData\(\)|\.data\(\))?\s*\)"
    direct = re.search(r"translate\s*\(\s*\"([^\"]+)\"\s*," + arg, body)
    if direct:
        return direct.group(1)
    via_class = re.search(r"\b(\w+)::tr\s*\(" + arg, body)
    if via_class:
        return via_class.group(1)
    if qualifier and re.search(r"(?<![\w:.>])tr\s*\(" + arg, body):
        return qualifier
    via_context_helper = re.search(r"\b(\w+)\s*\(\s*\"([^\"]+)\"\s*," + arg, body)
    if via_context_helper and via_context_helper.group(1) in context_helpers:
        return via_context_helper.group(2)
    for name, context in one_text_helpers.items():
        if re.search(r"(?<![\w:.>])" + re.escape(name) + r"\s*\(" + arg, body):
            return context
    return None


def wrapper_texts(text, context_helpers, one_text_helpers):
    """(context, text) of the literals handed to helpers that translate one of several arguments (or, for
    members, their only one) in this file."""
    wrappers = {}   # name -> [(argument index, context)]
    for m in DEFINITION_RE.finditer(text):
        qualifier, name, parameters = m.group(1), m.group(2), m.group(3)
        if name in KEYWORDS or name in one_text_helpers or "(" in parameters:
            continue
        params = parameters.split(",") if parameters.strip() else []
        body = body_after(text, m.end())
        for index, parameter in enumerate(params):
            pm = TEXT_PARAMETER_RE.match(parameter)
            if not pm:
                continue
            context = translating_context(body, pm.group(1), qualifier, context_helpers, one_text_helpers)
            if context:
                wrappers.setdefault(name, []).append((index, context))
    pairs = []
    for name, places in wrappers.items():
        for call in re.finditer(r"(?<![\w~])" + re.escape(name) + r"\s*\(", text):
            arguments, _ = split_arguments(text, call.end())
            for index, context in places:
                literal = literal_of(arguments[index]) if index < len(arguments) else None
                if literal:
                    pairs.append((context, c_text(literal)))
    return pairs


CALL_RE = re.compile(r"(?<![\w.>:])(?:\w+::)?(tr|translate)\s*\(")


def key_pattern(argument):
    """A regular expression of the keys an assembled text argument can make: its literals as they stand, a
    number where a number is joined on, anything at a .arg() place or where other text is joined on."""
    pieces = STRING_RE.split(argument)
    literals = STRING_RE.findall(argument)
    pattern = ""
    for k, gap in enumerate(pieces):
        # A gap joins a value on when it holds a + outside .arg() calls (.arg(n + 1) joins nothing).
        outside = re.sub(r"\.arg\s*\((?:[^()]|\([^()]*\))*\)", "", gap)
        if "+" in outside:
            pattern += r"[-+0-9.eE]+" if "number" in outside else ".+"
        if k < len(literals):
            pattern += ".+".join(re.escape(part) for part in re.split(r"%\d", c_text(literals[k])))
    return pattern


def assembled_texts(root):
    """(file, line, pattern) of every tr() or translate() whose text is put together in the call: a literal
    with .arg(), + or a number. pattern is a regular expression of the keys the call can make."""
    found = []
    for path in sources(root):
        text = open(path, encoding="utf-8", errors="replace").read()
        for m in CALL_RE.finditer(text):
            arguments, _ = split_arguments(text, m.end())
            argument = arguments[0] if m.group(1) == "tr" else (arguments[1] if len(arguments) > 1 else "")
            rest = STRING_RE.sub('""', argument)
            if not STRING_RE.search(argument) or not re.search(r"\.arg\s*\(|\+|number\s*\(", rest):
                continue
            found.append((os.path.relpath(path, root), text.count("\n", 0, m.start()) + 1, key_pattern(argument)))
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
    wrapped = []
    for path, text in texts.items():
        constants = dict(CONTEXT_CONSTANT_RE.findall(text))
        helpers = fixed_context_helpers(text, context_helpers, {})
        wrapped += wrapper_texts(text, context_helpers, helpers)
        target = os.path.join(tree, os.path.relpath(path, root))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as out:
            out.write(rewrite(text, helpers, constants))
        inputs.append(target)
    generated = os.path.join(tree, "data_texts.cpp")
    with open(generated, "w", encoding="utf-8") as out:
        out.write("// Generated: texts of the shipped data files and those handed to translating helpers.\n")
        for context, text in data_texts(root) + wrapped:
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
    if not args.quiet:
        for path, line, pattern in assembled_texts(root):
            print("%s:%d: text put together at run time, keys %s: lupdate cannot see them" % (path, line, pattern))
    if not args.work_dir:
        shutil.rmtree(work, ignore_errors=True)
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
