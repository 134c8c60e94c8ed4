#!/usr/bin/python3
"""Adds the illness of this fixture to a copy of the source tree.

Usage: apply.py TREE

Does what CONTRIBUTING.md's recipe for a new illness tells a person to do,
step for step, and nothing else:

1. copies texts/*.txt of the fixture into TREE/texts/, and in the help text
   (texts/help.txt) adds help_name.txt to the list of illnesses and counts
   one illness more;
2. puts description_row.inc at the end of DescriptionTable (core/descriptions.h);
3. puts rule_rows.inc at the end of DiagnosisRuleTable (core/diagnosis_rules.h);
4. puts expected_illness_row.inc at the end of Illnesses and
   expected_rule_rows.inc at the end of Rules (tests/expected/consultation_tables.h);
5. puts size_table_row.md at the end of the size table and guidance_row.md at
   the end of the guidance of texts/README.md.

The rows take what a person would look up in the tables: @PANE@ is the next
pane after the highest of tests/expected, and @CODE@ a code that no rule of
the tree uses (temperature and runny nose, 38, unless a rule has it). Prints
"PANE CODE" as chosen. Each table ends at the first line "});" after its
opening line; a table that is missing or ends otherwise stops the script
with a message.
"""

import itertools
import pathlib
import re
import shutil
import sys

FIXTURE = pathlib.Path(__file__).resolve().parent


def fixture(name):
    return (FIXTURE / name).read_text(encoding="utf-8")


def table_lines(path, opening):
    """The lines of the file, and the range of the table opened by opening."""
    lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
    starts = [i for i, line in enumerate(lines) if line.startswith(opening)]
    if len(starts) != 1:
        sys.exit(f"apply.py: {path}: {len(starts)} lines start with {opening!r}, not one")
    end = next((i for i in range(starts[0] + 1, len(lines)) if lines[i].rstrip() == "});"), None)
    if end is None:
        sys.exit(f"apply.py: {path}: no '}});' closes {opening!r}")
    return lines, starts[0] + 1, end


def table_rows(path, opening):
    lines, start, end = table_lines(path, opening)
    return lines[start:end]


def append_to_table(path, opening, rows):
    """Inserts rows before the "});" that closes the table opened by opening."""
    lines, _, end = table_lines(path, opening)
    lines[end:end] = [rows]
    path.write_text("".join(lines), encoding="utf-8")


def append_to_markdown_table(path, header, row):
    """Appends row after the last line of the table under header."""
    lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
    starts = [i for i, line in enumerate(lines) if line.rstrip() == header]
    if len(starts) != 1:
        sys.exit(f"apply.py: {path}: {len(starts)} lines are {header!r}, not one")
    end = starts[0]
    while end + 1 < len(lines) and lines[end + 1].startswith("|"):
        end += 1
    lines.insert(end + 1, row)
    path.write_text("".join(lines), encoding="utf-8")


def append_to_markdown_list(path, heading, item):
    """Appends item after the last item of the first list under heading; an
    item's further lines are indented."""
    lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
    starts = [i for i, line in enumerate(lines) if line.rstrip() == heading]
    if len(starts) != 1:
        sys.exit(f"apply.py: {path}: {len(starts)} lines are {heading!r}, not one")
    first = next((i for i in range(starts[0] + 1, len(lines)) if lines[i].startswith("- ")), None)
    if first is None:
        sys.exit(f"apply.py: {path}: no list under {heading!r}")
    end = first
    while end + 1 < len(lines) and lines[end + 1].startswith(("- ", "  ")):
        end += 1
    lines.insert(end + 1, item)
    path.write_text("".join(lines), encoding="utf-8")


def next_pane(expected):
    panes = [int(match.group(1)) for row in table_rows(expected, "inline constexpr auto Illnesses =")
             if (match := re.match(r'\s*\{"[^"]*", (\d+),', row))]
    if not panes:
        sys.exit(f"apply.py: {expected}: no pane in Illnesses")
    return max(panes) + 1


def free_code(*tables):
    """38 if no rule has it, else the first free code, the shortest first."""
    used = set()
    for path, opening in tables:
        used.update(match.group(1) for row in table_rows(path, opening)
                    if (match := re.match(r'\s*\{"(\d+)", "', row)))
    candidates = itertools.chain(["38"], ("".join(digits) for size in range(1, 9)
                                          for digits in itertools.combinations("12345678", size)))
    return next(code for code in candidates if code not in used)


def count_words(expected):
    """The tests' words for a number of illnesses, by the number."""
    return re.findall(r'"([^"]*)"', "".join(table_rows(expected, "inline constexpr auto CountWords =")))


def add_to_help(help_text, name, count, words):
    """Counts one illness more in the help text and adds name at the end of
    its list "болезнях: A, B и C."; the text's bytes stay as they are (CR LF)."""
    if count + 1 >= len(words):
        sys.exit(f"apply.py: CountWords has no word for {count + 1} illnesses")
    text = help_text.read_bytes().decode("utf-8")
    old, new = words[count] + " болезн", words[count + 1] + " болезн"
    if old not in text:
        sys.exit(f"apply.py: {help_text}: no {old!r}")
    text = text.replace(old, new)
    opening = "болезнях: "
    start = text.find(opening)
    if start < 0:
        sys.exit(f"apply.py: {help_text}: no list after {opening!r}")
    start += len(opening)
    end = text.index(".", start)
    items = text[start:end].split(", ")
    items[-1:] = items[-1].rsplit(" и ", 1)
    items.append(name)
    text = text[:start] + ", ".join(items[:-1]) + " и " + items[-1] + text[end:]
    help_text.write_bytes(text.encode("utf-8"))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tree = pathlib.Path(sys.argv[1])
    expected = tree / "tests/expected/consultation_tables.h"
    rules = tree / "core/include/core/diagnosis_rules.h"
    pane = next_pane(expected)
    code = free_code((rules, "inline constexpr auto DiagnosisRuleTable ="),
                     (expected, "inline constexpr auto Rules ="))
    count = sum(1 for row in table_rows(expected, "inline constexpr auto Illnesses =") if row.lstrip().startswith("{"))

    def row(name):
        return fixture(name).replace("@PANE@", str(pane)).replace("@CODE@", code)

    for text in sorted((FIXTURE / "texts").glob("*.txt")):
        shutil.copyfile(text, tree / "texts" / text.name)
    add_to_help(tree / "texts/help.txt", fixture("help_name.txt").strip(), count, count_words(expected))
    append_to_table(tree / "core/include/core/descriptions.h", "inline constexpr auto DescriptionTable =",
                    row("description_row.inc"))
    append_to_table(rules, "inline constexpr auto DiagnosisRuleTable =", row("rule_rows.inc"))
    append_to_table(expected, "inline constexpr auto Illnesses =", row("expected_illness_row.inc"))
    append_to_table(expected, "inline constexpr auto Rules =", row("expected_rule_rows.inc"))
    readme = tree / "texts/README.md"
    append_to_markdown_table(readme, "| Text | File | Figure | Allowed | Now |", fixture("size_table_row.md"))
    append_to_markdown_list(readme, "## The guidance each text follows", fixture("guidance_row.md"))
    print(pane, code)


if __name__ == "__main__":
    main()
