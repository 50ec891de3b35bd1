"""Prints the rows of a CSV file as Python's csv module reads them.

    csv_rows.py FILE DELIMITER

Each field is followed by the unit separator (0x1F) and each row by the
record separator (0x1E), so that an empty row and a row of one empty field
stay apart. A file that is not valid CSV ends the script with an error.
"""
import csv
import sys

path, delimiter = sys.argv[1], sys.argv[2]
with open(path, newline="", encoding="utf-8") as source:
    for row in csv.reader(source, delimiter=delimiter, strict=True):
        sys.stdout.write("".join(field + "\x1f" for field in row) + "\x1e")
