"""Reads a JSON output of gridwise back and prints what the tests compare.

    json_rows.py FILE.json

Checks that the file is one line of JSON ending in a line feed, with the
keys of the document, its pages, tables and cells, that every row has one
field per column of its table, and that each cell's text stands at its
first row and column with the positions it covers empty. Then prints, for
every table in order, its kind and its non-empty row texts, each followed
by the unit separator (0x1F), the table ended by the record separator
(0x1E); then the group separator (0x1D) and every free-text line, each
followed by the unit separator. A check that fails ends the script with
an error.
"""
import json
import sys

with open(sys.argv[1], encoding="utf-8") as source:
    content = source.read()
assert content.endswith("\n") and content.count("\n") == 1, "not one line ending in a line feed"
document = json.loads(content)
assert list(document) == ["file", "pages"], list(document)
out = []
lines = []
for number, page in enumerate(document["pages"], start=1):
    assert list(page) == ["number", "width", "height", "tables", "text"], list(page)
    assert page["number"] == number and page["width"] > 0 and page["height"] > 0, page["number"]
    for table in page["tables"]:
        assert list(table) == ["kind", "bbox", "rows", "cells"], list(table)
        assert table["kind"] in ("ruled", "open sides", "white space"), table["kind"]
        left, top, right, bottom = table["bbox"]
        assert 0 <= left < right <= page["width"] and 0 <= top < bottom <= page["height"], table["bbox"]
        rows = table["rows"]
        columns = len(rows[0])
        assert all(len(row) == columns for row in rows), "rows of different lengths"
        covered = set()
        for cell in table["cells"]:
            assert list(cell) == ["row", "column", "row_span", "column_span", "box", "text"], list(cell)
            r, c = cell["row"], cell["column"]
            assert rows[r][c] == cell["text"], (rows[r][c], cell["text"])
            for k in range(r, r + cell["row_span"]):
                for m in range(c, c + cell["column_span"]):
                    if (k, m) != (r, c):
                        covered.add((k, m))
        assert all(rows[k][m] == "" for k, m in covered), "a covered position holds text"
        out.append(table["kind"] + "\x1f" + "".join(text + "\x1f" for row in rows for text in row if text) + "\x1e")
    lines += page["text"]
sys.stdout.write("".join(out) + "\x1d" + "".join(line + "\x1f" for line in lines))
