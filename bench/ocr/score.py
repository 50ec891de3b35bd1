#!/usr/bin/env python3
"""Scores the tables gridwise read from scans against the known tables.

    score.py FOLDER

For every FOLDER/NAME.tsv (the known rows, cells joined by tabs) it reads
FOLDER/NAME.txt (gridwise --tables-only output) and counts the cells that
match by row and column. Cell recall is matched cells over known cells,
precision matched cells over cells read; both are printed over all pages,
with the worst pages.
"""
import pathlib
import sys


def rows(path):
    text = path.read_text(encoding="utf-8", errors="replace") if path.exists() else ""
    return [line.rstrip("\r").split("\t") for line in text.splitlines() if line.strip()]


def main():
    folder = pathlib.Path(sys.argv[1])
    known_total = read_total = matched_total = 0
    pages = []
    for expected_path in sorted(folder.glob("*.tsv")):
        known = rows(expected_path)
        read = rows(expected_path.with_suffix(".txt"))
        matched = sum(
            1
            for r, row in enumerate(known)
            for c, cell in enumerate(row)
            if r < len(read) and c < len(read[r]) and read[r][c].strip() == cell.strip()
        )
        known_cells = sum(len(row) for row in known)
        read_cells = sum(len(row) for row in read)
        known_total += known_cells
        read_total += read_cells
        matched_total += matched
        pages.append((matched / max(known_cells, 1), expected_path.stem))
    if not pages:
        sys.exit("no known tables in " + str(folder))
    print(f"pages {len(pages)}  cell recall {matched_total / max(known_total, 1):.3f}  "
          f"precision {matched_total / max(read_total, 1):.3f}")
    for recall, name in sorted(pages)[:3]:
        print(f"  worst: {name} recall {recall:.3f}")


if __name__ == "__main__":
    main()
