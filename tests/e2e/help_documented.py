#!/usr/bin/env python3
"""The commands "help" lists are the ones the manual page and the README list, group by group.

Usage: help_documented.py ENGINE MANUAL_PAGE README

"help" prints a title line for each group ("Game commands:") and under it one indented line per
command: the command words with their arguments, two blanks or more, what the command does. An
entry is one command with its arguments ("sd DEPTH"); one line may hold several, separated by
", " ("analyze, analyse"). The manual page lists the entries of a group as the tags of the .TP
paragraphs of the subsection named after the group's title (".SS Game commands"), the README as
the code spans in the first column of the table under the title line. The order and the way the
entries are shared out over lines are free; each group must have the same entries in all three.
A command added to the table thus needs its words in the manual page and the README too.
"""
import re
import subprocess
import sys


def help_groups(engine):
    text = subprocess.run([engine], input="help\n", capture_output=True, text=True,
                          timeout=60, check=True).stdout
    groups, entries = {}, None
    for line in text.splitlines():
        line = re.sub(r"^(#\[[^]]*\][^>]*>)+", "", line)  # the console prompts
        if line.startswith("  ") and entries is not None:
            words = re.split(r" {2,}", line.strip(), maxsplit=1)[0]
            entries.update(words.split(", "))
        elif line.endswith(":"):
            entries = groups.setdefault(line[:-1], set())
        else:
            entries = None
    return groups


def roff_arguments(text):
    """The arguments of a macro line: blank-separated words, or text in double quotes."""
    return [quoted if quoted or plain == "" else plain
            for quoted, plain in re.findall(r'"((?:[^"]|"")*)"|(\S+)', text)]


def roff_text(line):
    """The printed text of a tag line: the font macros' arguments, escapes resolved."""
    macro = re.match(r"\.(B|I|R|BI|IB|BR|RB|IR|RI)\s+(.*)", line)
    if macro:
        arguments = roff_arguments(macro.group(2))
        line = (" " if len(macro.group(1)) == 1 else "").join(arguments)
    line = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", line)
    for escape, text in (("\\-", "-"), ("\\&", ""), ("\\(dq", '"'), ("\\~", " "), ("\\ ", " "),
                         ("\\e", "\\")):
        line = line.replace(escape, text)
    return line.strip()


def manual_groups(path, titles):
    groups, entries, tag_next = {}, None, False
    with open(path, encoding="utf-8") as page:
        for line in page.read().splitlines():
            if line.startswith((".SS", ".SH")):
                title = roff_text(".R " + line[3:].strip())
                entries = groups.setdefault(title, set()) if line.startswith(".SS") and title in titles else None
            elif line.startswith(".TP"):
                tag_next = entries is not None
            elif tag_next:
                entries.update(roff_text(line).split(", "))
                tag_next = False
    return groups


def readme_groups(path, titles):
    """The table right under each title line (blank lines between them allowed)."""
    groups, entries, in_table = {}, None, False
    with open(path, encoding="utf-8") as readme:
        for line in readme.read().splitlines():
            if line.endswith(":") and line[:-1] in titles:
                entries, in_table = groups.setdefault(line[:-1], set()), False
            elif line.startswith("|") and entries is not None:
                in_table = True
                first_column = line.split("|")[1]
                if not re.fullmatch(r"\s*(Command|-+)\s*", first_column):
                    entries.update(re.findall(r"`([^`]+)`", first_column))
            elif line.strip() or in_table:
                entries = None
    return groups


def main():
    engine, manual_page, readme = sys.argv[1:4]
    expected = help_groups(engine)
    if not expected or not all(expected.values()):
        print(f"no command groups read from help: {expected}")
        return 1
    faults = 0
    for source, groups in (("the manual page", manual_groups(manual_page, expected)),
                           ("the README", readme_groups(readme, expected))):
        for title, entries in expected.items():
            found = groups.get(title)
            if found is None:
                print(f"{source} has no list \"{title}\"")
                faults += 1
                continue
            for what, names in (("not in " + source, entries - found),
                                ("in " + source + " but not in help", found - entries)):
                if names:
                    print(f"{title}: {what}: {', '.join(sorted(names))}")
                    faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
