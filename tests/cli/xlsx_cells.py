"""Prints the worksheets of a workbook as openpyxl reads them.

    xlsx_cells.py FILE.xlsx

One line per worksheet, "sheet NAME", then one line per merged range,
"merged A1:B2", then one line per cell that holds a value,
"A1 TYPE VALUE FORMAT": TYPE is n for a number and s for text, VALUE the
number as Python's repr or the text, FORMAT the display format.
"""
import sys

import openpyxl

workbook = openpyxl.load_workbook(sys.argv[1])
for sheet in workbook.worksheets:
    print("sheet", sheet.title)
    for merged in sorted(str(r) for r in sheet.merged_cells.ranges):
        print("merged", merged)
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = repr(cell.value) if cell.data_type == "n" else cell.value
            print(cell.coordinate, cell.data_type, value, cell.number_format)
