"""Tables of PDF files from Python, read with the ``gridwise`` command.

>>> import gridwise
>>> tables = gridwise.read_pdf("examples/stock-report.pdf")
>>> tables[0].rows[2][:2]
['P-1001', 'Hex bolt M8x40']

The module runs the installed ``gridwise`` command: the one the environment variable ``GRIDWISE``
names, else ``gridwise`` on ``PATH``, else the one installed beside this module. Every failure of the
command raises a :class:`GridwiseError` carrying the command's message.
"""

from __future__ import annotations

import json
import os
import tempfile
from pathlib import Path
from typing import Any, Iterable, Optional, Union

from .command import Pages, PathLike, find_command, option_arguments, password_file, run
from .errors import CommandFailedError, CommandNotFoundError, ConversionError, GridwiseError, UsageError
from .table import Box, Cell, Table, tables_of_document

__all__ = [
    "Box",
    "Cell",
    "CommandFailedError",
    "CommandNotFoundError",
    "ConversionError",
    "GridwiseError",
    "Table",
    "UsageError",
    "convert",
    "find_command",
    "read_pdf",
]


def read_pdf(
    path: PathLike,
    pages: Pages = None,
    open_frames: bool = True,
    whitespace: bool = False,
    password: Optional[str] = None,
) -> list[Table]:
    """The tables of the PDF file ``path``, in page order.

    ``pages`` limits the reading to some pages: a text such as ``"1,3-5"`` or a list of page numbers
    (from 1). ``open_frames=False`` leaves tables with open sides (ruled rows, no rule down the left or
    right edge) as free text; ``whitespace=True`` also finds tables whose columns are set apart by white
    space. ``password`` opens an encrypted PDF; it reaches the command through a file only this user can
    read, never on its command line.

    A document without tables gives an empty list; a file that cannot be read (missing, damaged, not a
    PDF, a wrong or missing password) raises :class:`ConversionError` or :class:`UsageError` with the
    command's message.
    """
    with tempfile.TemporaryDirectory(prefix="gridwise-") as folder, password_file(password) as secret:
        options = option_arguments(pages, open_frames, whitespace, secret)
        run(["--quiet", "--json", "--output-dir", folder, *options], [path])
        return tables_of_document(_only_document(Path(folder), path))


def convert(
    paths: Union[PathLike, Iterable[PathLike]],
    output_dir: Optional[PathLike] = None,
    pages: Pages = None,
    open_frames: bool = True,
    whitespace: bool = False,
    password: Optional[str] = None,
) -> list[Path]:
    """Converts whole PDF files as the command does: each ``FILE.pdf`` gives ``FILE.txt`` beside it, or in
    the existing folder ``output_dir``. ``paths`` is one path or several; a folder stands for the PDF files
    directly in it. The other options are those of :func:`read_pdf`.

    Gives the text files written, in the order of their PDF files. Raises :class:`ConversionError` when
    some file could not be converted (the others are still written), :class:`UsageError` when the command
    refused to start (a missing file or folder: then nothing is written).
    """
    inputs = [paths] if isinstance(paths, (str, os.PathLike)) else list(paths)
    output_option = [] if output_dir is None else ["--output-dir", os.fspath(output_dir)]
    with password_file(password) as secret:
        run(["--quiet", *output_option, *option_arguments(pages, open_frames, whitespace, secret)], inputs)
    return [_text_file(pdf, output_dir) for pdf in _pdf_files(inputs)]


def _only_document(folder: Path, path: PathLike) -> Any:
    """The one JSON document the command wrote into ``folder`` for ``path``."""
    documents = sorted(folder.glob("*.json"))
    if len(documents) != 1:
        raise GridwiseError(
            f"read_pdf reads one PDF file, and gridwise wrote {len(documents)} JSON documents "
            f"for {os.fspath(path)}"
        )
    try:
        return json.loads(documents[0].read_text(encoding="utf-8"))
    except ValueError as damaged:
        message = f"gridwise wrote no readable JSON document for {os.fspath(path)}: {damaged}"
        raise GridwiseError(message) from damaged


def _pdf_files(inputs: list[PathLike]) -> list[Path]:
    """The PDF files the command converts for ``inputs``: a folder gives its ``*.pdf`` files (any letter
    case), in name order."""
    files: list[Path] = []
    for given in map(Path, inputs):
        if given.is_dir():
            files += sorted(p for p in given.iterdir() if p.suffix.lower() == ".pdf" and p.is_file())
        else:
            files.append(given)
    return files


def _text_file(pdf: Path, output_dir: Optional[PathLike]) -> Path:
    """Where the command writes the text of ``pdf``: its name with ``.txt`` for its extension."""
    stem, dot, _ = pdf.name.rpartition(".")
    name = (stem if dot else pdf.name) + ".txt"
    return (pdf.parent if output_dir is None else Path(output_dir)) / name
