"""convert against the real gridwise command: whole files into text files."""

from __future__ import annotations

import shutil

import pytest

import gridwise

UNCHANGED_BY_OPTIONS = ["air-quality-zh", "stock-report"]  # no table with open sides, none by white space


def test_convert_writes_the_text_files_into_the_output_folder(examples, tmp_path):
    written = gridwise.convert([examples / f"{name}.pdf" for name in UNCHANGED_BY_OPTIONS], output_dir=tmp_path)
    assert written == [tmp_path / f"{name}.txt" for name in UNCHANGED_BY_OPTIONS]
    for name, text in zip(UNCHANGED_BY_OPTIONS, written):
        assert text.read_bytes() == (examples / "expected" / f"{name}.txt").read_bytes()


def test_a_folder_stands_for_its_pdf_files_in_name_order(examples, tmp_path):
    for name, copy in [("stock-report", "b.PDF"), ("air-quality-zh", "a.pdf")]:
        shutil.copy(examples / f"{name}.pdf", tmp_path / copy)
    (tmp_path / "notes.md").write_text("not a PDF")
    written = gridwise.convert(str(tmp_path))
    assert written == [tmp_path / "a.txt", tmp_path / "b.txt"]
    assert (tmp_path / "b.txt").read_bytes() == (examples / "expected" / "stock-report.txt").read_bytes()


def test_a_damaged_file_raises_after_the_others_are_written(examples, tmp_path):
    shutil.copy(examples / "stock-report.pdf", tmp_path / "good.pdf")
    (tmp_path / "damaged.pdf").write_bytes(b"%PDF-1.4\nthis is no PDF\n")
    with pytest.raises(gridwise.ConversionError) as raised:
        gridwise.convert([tmp_path / "good.pdf", tmp_path / "damaged.pdf"])
    assert str(tmp_path / "damaged.pdf") in str(raised.value)
    assert "good.pdf" not in str(raised.value)
    assert (tmp_path / "good.txt").exists()
    assert not (tmp_path / "damaged.txt").exists()


def test_an_output_folder_that_does_not_exist_converts_nothing(examples, tmp_path):
    with pytest.raises(gridwise.UsageError) as raised:
        gridwise.convert(examples / "stock-report.pdf", output_dir=tmp_path / "missing")
    assert raised.value.returncode == 2
    assert "missing" in str(raised.value)


@pytest.mark.parametrize(
    ("example", "options", "expected"),
    [
        ("branch-sales", {}, "branch-sales.open-frames.txt"),
        ("branch-sales", {"open_frames": False}, "branch-sales.txt"),
        ("survey-results", {"whitespace": True, "open_frames": False}, "survey-results.whitespace-tables.txt"),
    ],
)
def test_the_options_give_the_expected_texts_of_the_examples(
    needs_options, examples, tmp_path, example, options, expected
):
    needs_options("--no-open-frames")
    [written] = gridwise.convert(examples / f"{example}.pdf", output_dir=tmp_path, **options)
    assert written.read_bytes() == (examples / "expected" / expected).read_bytes()


def test_pages_convert_those_pages_alone(needs_options, examples, tmp_path):
    needs_options("--pages")
    (tmp_path / "every").mkdir()
    (tmp_path / "first").mkdir()
    [every] = gridwise.convert(examples / "stock-report.pdf", output_dir=tmp_path / "every")
    [first] = gridwise.convert(examples / "stock-report.pdf", output_dir=tmp_path / "first", pages=[1])
    # Pages follow one another with no marks: the first page's text begins the whole text.
    assert 0 < len(first.read_bytes()) < len(every.read_bytes())
    assert every.read_bytes().startswith(first.read_bytes())
