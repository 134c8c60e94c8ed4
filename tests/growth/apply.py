#!/usr/bin/python3
"""Adds the illness of this fixture to a copy of the source tree.

Usage: apply.py TREE

Does what CONTRIBUTING.md's recipe for a new illness tells a person to do,
step for step, and nothing else:

1. copies texts/*.txt of the fixture into TREE/texts/;
2. puts description_row.inc at the end of DescriptionTable (core/descriptions.h);
3. puts rule_rows.inc at the end of DiagnosisRuleTable (core/diagnosis_rules.h);
4. puts expected_illness_row.inc at the end of Illnesses and
   expected_rule_rows.inc at the end of Rules (tests/expected/consultation_tables.h);
5. puts size_table_row.md at the end of the size table of texts/README.md.

Each table ends at the first line "});" after its opening line; a table
that is missing or ends otherwise stops the script with a message.
"""

import pathlib
import shutil
import sys

FIXTURE = pathlib.Path(__file__).resolve().parent


def fixture(name):
    return (FIXTURE / name).read_text(encoding="utf-8")


def append_to_table(path, opening, rows):
    """Inserts rows before the "});" that closes the table opened by opening."""
    lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
    starts = [i for i, line in enumerate(lines) if line.startswith(opening)]
    if len(starts) != 1:
        sys.exit(f"apply.py: {path}: {len(starts)} lines start with {opening!r}, not one")
    end = next((i for i in range(starts[0] + 1, len(lines)) if lines[i].rstrip() == "});"), None)
    if end is None:
        sys.exit(f"apply.py: {path}: no '}});' closes {opening!r}")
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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tree = pathlib.Path(sys.argv[1])
    for text in sorted((FIXTURE / "texts").glob("*.txt")):
        shutil.copyfile(text, tree / "texts" / text.name)
    append_to_table(tree / "core/descriptions.h", "inline constexpr auto DescriptionTable =",
                    fixture("description_row.inc"))
    append_to_table(tree / "core/diagnosis_rules.h", "inline constexpr auto DiagnosisRuleTable =",
                    fixture("rule_rows.inc"))
    expected = tree / "tests/expected/consultation_tables.h"
    append_to_table(expected, "inline constexpr auto Illnesses =", fixture("expected_illness_row.inc"))
    append_to_table(expected, "inline constexpr auto Rules =", fixture("expected_rule_rows.inc"))
    append_to_markdown_table(tree / "texts/README.md", "| Text | File | Figure | Allowed | Now |",
                             fixture("size_table_row.md"))


if __name__ == "__main__":
    main()
