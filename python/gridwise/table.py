"""The tables of a JSON document written by ``gridwise --json``."""

from __future__ import annotations

import csv
import os
from dataclasses import dataclass
from typing import TYPE_CHECKING, Any, Mapping, Tuple, Union

from .errors import GridwiseError

if TYPE_CHECKING:
    import pandas

Box = Tuple[float, float, float, float]
"""left, top, right, bottom in PDF points, from the top left corner of the page, y downward."""


@dataclass(frozen=True)
class Cell:
    """One cell of a table's grid: where it starts, how many rows and columns it spans, its box and text."""

    row: int
    column: int
    row_span: int
    column_span: int
    box: Box
    text: str


@dataclass(frozen=True)
class Table:
    """A table found on a page.

    ``kind`` is ``"ruled"``, ``"open sides"`` or ``"white space"``. ``rows`` holds one list per row of the
    table's grid, one string per column; a cell that spans rows or columns gives its text at its first
    row and column and ``""`` at the other positions it covers.
    """

    page: int
    bbox: Box
    kind: str
    rows: list[list[str]]
    cells: list[Cell]

    @property
    def df(self) -> "pandas.DataFrame":
        """The rows as a :class:`pandas.DataFrame`, columns numbered from 0; needs pandas."""
        try:
            import pandas
        except ImportError as missing:
            raise ImportError(
                "Table.df needs pandas, which is not installed (Debian: apt-get install python3-pandas); "
                "Table.rows holds the same rows as lists"
            ) from missing
        return pandas.DataFrame(self.rows)

    def to_csv(self, path: Union[str, "os.PathLike[str]"]) -> None:
        """Writes the rows into the CSV file ``path`` (UTF-8, fields quoted where they need it)."""
        with open(path, "w", encoding="utf-8", newline="") as file:
            csv.writer(file).writerows(self.rows)


def _box(values: Any) -> Box:
    left, top, right, bottom = (float(value) for value in values)
    return (left, top, right, bottom)


def _cell(cell: Mapping[str, Any]) -> Cell:
    return Cell(
        row=int(cell["row"]),
        column=int(cell["column"]),
        row_span=int(cell["row_span"]),
        column_span=int(cell["column_span"]),
        box=_box(cell["box"]),
        text=str(cell["text"]),
    )


def _table(page: int, table: Mapping[str, Any]) -> Table:
    return Table(
        page=page,
        bbox=_box(table["bbox"]),
        kind=str(table["kind"]),
        rows=[[str(text) for text in row] for row in table["rows"]],
        cells=[_cell(cell) for cell in table["cells"]],
    )


def tables_of_document(document: Mapping[str, Any]) -> list[Table]:
    """The tables of one JSON document, in page order and in each page in the order they are written.

    Raises :class:`GridwiseError` for a document that lacks what a table needs.
    """
    try:
        return [_table(int(page["number"]), table) for page in document["pages"] for table in page["tables"]]
    except (KeyError, TypeError, ValueError) as missing:
        file = document.get("file")
        raise GridwiseError(f"the JSON document of {file!r} holds no table as expected: {missing!r}") from missing
