"""Tables read from a recorded JSON document: their fields, rows, DataFrame and CSV."""

from __future__ import annotations

import csv
import sys

import pytest

from gridwise import Cell, GridwiseError, Table
from gridwise.table import tables_of_document


def test_tables_come_in_page_order_with_their_page_kind_and_box(sample_document):
    tables = tables_of_document(sample_document)
    assert [(table.page, table.kind) for table in tables] == [(1, "ruled"), (3, "open sides"), (3, "white space")]
    assert tables[0].bbox == (56.7, 140.2, 538.6, 230.5)
    assert all(isinstance(value, float) for value in tables[0].bbox)


def test_spanning_cells_keep_their_spans_and_the_rows_keep_empty_positions(sample_document):
    table = tables_of_document(sample_document)[0]
    assert table.rows[0] == ["Code", "Part", "North", "", "South", ""]
    assert table.rows[1] == ["", "", "Units", "Value", "Units", "Value"]
    assert table.cells[0] == Cell(0, 0, 2, 1, (56.7, 140.2, 110.0, 170.3), "Code")
    assert table.cells[2] == Cell(0, 2, 1, 2, (260.0, 140.2, 400.0, 155.2), "North")
    assert len(table.cells) == 20


def test_a_document_without_tables_gives_no_table():
    assert tables_of_document({"file": "blank.pdf", "pages": [{"number": 1, "tables": [], "text": ["x"]}]}) == []


@pytest.mark.parametrize(
    "document",
    [
        {"file": "a.pdf"},
        {"file": "a.pdf", "pages": [{"number": 1}]},
        {"file": "a.pdf", "pages": [{"number": 1, "tables": [{"kind": "ruled", "rows": [], "cells": []}]}]},
        {"file": "a.pdf", "pages": [{"number": 1, "tables": [{"kind": "ruled", "bbox": [1, 2], "rows": []}]}]},
    ],
)
def test_a_document_without_what_a_table_needs_raises(document):
    with pytest.raises(GridwiseError, match="a.pdf"):
        tables_of_document(document)


def test_df_holds_the_rows_with_numbered_columns(sample_document):
    pandas = pytest.importorskip("pandas", reason="python3-pandas is not installed")
    frame = tables_of_document(sample_document)[0].df
    assert isinstance(frame, pandas.DataFrame)
    assert frame.shape == (4, 6)
    assert list(frame.columns) == list(range(6))
    assert frame.iloc[3].tolist() == ["P-1004", "Hinge, steel", "733", "2023.08", "776", "2141.76"]


def test_df_without_pandas_says_what_to_install(sample_document, monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)  # makes "import pandas" fail
    with pytest.raises(ImportError, match="needs pandas.*python3-pandas"):
        tables_of_document(sample_document)[0].df


@pytest.mark.parametrize("index", [0, 1, 2])
def test_to_csv_reads_back_as_the_same_rows(sample_document, tmp_path, index):
    # Table 1 holds a comma, table 2 a double quote and a line break inside a cell.
    table: Table = tables_of_document(sample_document)[index]
    path = tmp_path / "table.csv"
    table.to_csv(path)
    with open(path, encoding="utf-8", newline="") as file:
        assert list(csv.reader(file)) == table.rows
