"""read_pdf against the real gridwise command on the bundled examples."""

from __future__ import annotations

import csv
import subprocess
from pathlib import Path

import pytest

import gridwise
from gridwise.command import option_arguments


@pytest.fixture(autouse=True)
def json_option(needs_options):
    needs_options("--json")  # read_pdf reads what the command writes with it


def written_tables(command: str, pdf: Path, folder: Path, options: dict) -> list[list[list[str]]]:
    """The tables as the command writes them with --tables-only: one list of cells per row, per table."""
    arguments = option_arguments(password_file=None, **options)
    subprocess.run([command, "-q", "--tables-only", "-O", str(folder), *arguments, str(pdf)], check=True)
    text = (folder / (pdf.stem + ".txt")).read_bytes().decode("utf-8")  # lines end with CR LF
    tables: list[list[list[str]]] = [[]]
    for line in text.split("\r\n")[:-1]:
        if line:
            tables[-1].append(line.split("\t"))
        else:
            tables.append([])
    return [table for table in tables if table]


def rows_from_cells(table: gridwise.Table) -> list[list[str]]:
    """The rows the cells make: each cell's text at its first row and column, "" where spans cover."""
    rows = [[""] * len(table.rows[0]) for _ in table.rows]
    for cell in table.cells:
        rows[cell.row][cell.column] = cell.text
    return rows


def cells_by_row(table: gridwise.Table) -> list[list[str]]:
    """The texts of the cells that start in each row, left to right: what the text file writes."""
    return [
        [cell.text for cell in sorted(table.cells, key=lambda cell: cell.column) if cell.row == row]
        for row in range(len(table.rows))
    ]


READ_CASES = [
    # example, options of read_pdf, then for each table: page, kind, a row and its first cells
    ("stock-report", {}, [(1, "ruled", 2, ["P-1001", "Hex bolt M8x40"]), (2, "ruled", 0, ["Code", "Part"])]),
    ("branch-sales", {}, [(1, "open sides", 1, ["Aberdeen", "41.2"])]),
    ("branch-sales", {"open_frames": False}, []),
    ("survey-results", {}, []),
    ("survey-results", {"whitespace": True}, [(1, "white space", 1, ["North", "412"])]),
    ("air-quality-zh", {}, [(1, "ruled", 1, ["\u5317\u4eac", "\u5317\u4eac", "86"])]),
]


@pytest.mark.parametrize(("example", "options", "expected"), READ_CASES)
def test_read_pdf_gives_the_tables_the_command_writes(
    gridwise_command, needs_options, examples, tmp_path, example, options, expected
):
    if not options.get("open_frames", True):
        needs_options("--no-open-frames")
    pdf = examples / f"{example}.pdf"
    tables = gridwise.read_pdf(pdf, **options)
    assert [(table.page, table.kind) for table in tables] == [(page, kind) for page, kind, _, _ in expected]
    for table, (_, _, row, first_cells) in zip(tables, expected):
        assert table.rows[row][: len(first_cells)] == first_cells
        assert rows_from_cells(table) == table.rows
    defaults = {"pages": None, "open_frames": True, "whitespace": False}
    assert [cells_by_row(table) for table in tables] == written_tables(
        gridwise_command, pdf, tmp_path, {**defaults, **options}
    )


def test_cells_lie_in_their_table_and_spans_fill_the_grid(examples):
    for table in gridwise.read_pdf(examples / "stock-report.pdf"):
        left, top, right, bottom = table.bbox
        assert left < right and top < bottom
        for cell in table.cells:
            assert left - 1 <= cell.box[0] < cell.box[2] <= right + 1
            assert top - 1 <= cell.box[1] < cell.box[3] <= bottom + 1
        covered = sum(cell.row_span * cell.column_span for cell in table.cells)
        assert covered == len(table.rows) * len(table.rows[0])
        assert [(c.row_span, c.column_span) for c in table.cells[:4]] == [(2, 1), (2, 1), (1, 2), (1, 2)]


def test_the_stock_report_header_spans_rows_and_columns(examples):
    table = gridwise.read_pdf(examples / "stock-report.pdf")[0]
    assert table.rows[:2] == [
        ["Code", "Part", "North", "", "South", ""],
        ["", "", "Units", "Value", "Units", "Value"],
    ]
    assert table.df.iloc[2].tolist() == ["P-1001", "Hex bolt M8x40", "481", "3607.50", "186", "1395.00"]


@pytest.mark.parametrize("pages", ["2", [2], "2-2"])
def test_pages_limit_the_tables_to_those_pages(needs_options, examples, pages):
    needs_options("--pages")
    every = gridwise.read_pdf(examples / "stock-report.pdf")
    assert gridwise.read_pdf(examples / "stock-report.pdf", pages=pages) == [t for t in every if t.page == 2]


def test_to_csv_writes_the_rows_of_a_chinese_table(examples, tmp_path):
    table = gridwise.read_pdf(examples / "air-quality-zh.pdf")[0]
    table.to_csv(tmp_path / "table.csv")
    with open(tmp_path / "table.csv", encoding="utf-8", newline="") as file:
        assert list(csv.reader(file)) == table.rows
    assert any(ord(character) > 0x4E00 for row in table.rows for text in row for character in text)


def test_a_damaged_pdf_raises_with_the_commands_message(tmp_path):
    damaged = tmp_path / "damaged.pdf"
    damaged.write_bytes(b"%PDF-1.4\n1 0 obj << /Type /Catalog >>\nnothing more\n")
    with pytest.raises(gridwise.ConversionError) as raised:
        gridwise.read_pdf(damaged)
    assert raised.value.returncode == 1
    assert str(damaged) in str(raised.value)
    assert str(raised.value) == raised.value.stderr.strip()


def test_a_missing_file_raises_a_usage_error(tmp_path):
    with pytest.raises(gridwise.UsageError, match="missing.pdf"):
        gridwise.read_pdf(tmp_path / "missing.pdf")
