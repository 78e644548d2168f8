#!/usr/bin/env python3
"""Writes engine/text/SmallTextCaseTable.h: the upper case of every code point from U+0000 to
U+052F that has one, from Python's Unicode data (root rules, full mappings). The test holds it
to ICU's mapping."""
import pathlib
import sys

LAST = 0x52F
singles, growing = [], []
for code in range(LAST + 1):
    upper = chr(code).upper()
    if upper == chr(code):
        continue
    if len(upper) == 1:
        singles.append((code, ord(upper)))
    else:
        growing.append((code, [ord(c) for c in upper]))

out = ["#pragma once", "",
       "// Written by scripts/make_case_table.py; do not edit.", "",
       "#include <cstdint>", "", "namespace engine::small_case {", "",
       f"constexpr char32_t kLast = 0x{LAST:X};", "",
       "struct Single {", "    uint16_t from, to;", "};", "",
       "// Sorted by `from`.", "constexpr Single kSingles[] = {"]
row = []
for code, upper in singles:
    row.append(f"{{0x{code:X}, 0x{upper:X}}},")
    if len(row) == 6:
        out.append("    " + " ".join(row))
        row = []
if row:
    out.append("    " + " ".join(row))
out += ["};", "", "struct Growing {", "    uint16_t from;", "    char32_t to[3];", "};", "",
        "constexpr Growing kGrowing[] = {"]
for code, upper in growing:
    parts = ", ".join(f"0x{c:X}" for c in upper)
    out.append(f"    {{0x{code:X}, {{{parts}}}}},")
out += ["};", "", "}  // namespace engine::small_case", ""]
target = pathlib.Path(__file__).resolve().parent.parent / "engine/text/SmallTextCaseTable.h"
target.write_text("\n".join(out))
print(f"{target}: {len(singles)} letters, {len(growing)} that grow", file=sys.stderr)
