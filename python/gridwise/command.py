"""Finding the gridwise command and running it."""

from __future__ import annotations

import os
import shutil
import subprocess
import tempfile
from contextlib import contextmanager
from pathlib import Path
from typing import Iterable, Iterator, Optional, Sequence, Union

from .errors import CommandNotFoundError, ConversionError, UsageError

PathLike = Union[str, "os.PathLike[str]"]
Pages = Union[str, Iterable[int], None]

# Exit status of gridwise for arguments it refuses; nothing is converted then.
_USAGE_STATUS = 2


def _installed_beside() -> Optional[Path]:
    """The command installed with this module by ``cmake --install``, if it was installed so."""
    try:
        from ._installed import COMMAND_FROM_PACKAGE
    except ImportError:
        return None
    return (Path(__file__).parent / COMMAND_FROM_PACKAGE).resolve()


def find_command() -> str:
    """The gridwise command to run: ``GRIDWISE`` from the environment, else ``gridwise`` on ``PATH``,
    else the one installed beside this module.

    Raises :class:`CommandNotFoundError` when none is there.
    """
    named = os.environ.get("GRIDWISE")
    if named:
        found = shutil.which(named)
        if found is None:
            raise CommandNotFoundError(f"GRIDWISE names {named!r}, which is not an executable file")
        return found
    found = shutil.which("gridwise")
    if found is not None:
        return found
    beside = _installed_beside()
    if beside is not None and os.access(beside, os.X_OK):
        return str(beside)
    raise CommandNotFoundError(
        "the gridwise command was not found: put it on PATH or name it in the environment variable GRIDWISE"
    )


def page_ranges(pages: Pages) -> Optional[str]:
    """The value of ``--pages`` for ``pages``: a text such as ``"1,3-5"`` as it is, a list of page
    numbers joined by commas, ``None`` for every page."""
    if pages is None:
        return None
    if isinstance(pages, str):
        return pages
    numbers = list(pages)
    if not numbers:
        raise ValueError("pages is an empty list: name at least one page, or pass None for every page")
    for number in numbers:
        if isinstance(number, bool) or not isinstance(number, int) or number < 1:
            raise ValueError(f"a page number is a whole number from 1 on, not {number!r}")
    return ",".join(str(number) for number in numbers)


def option_arguments(pages: Pages, open_frames: bool, whitespace: bool, password_file: Optional[str]) -> list[str]:
    """The command-line options for the conversion options of :func:`gridwise.read_pdf`."""
    arguments: list[str] = []
    ranges = page_ranges(pages)
    if ranges is not None:
        arguments += ["--pages", ranges]
    # Named either way, so that the result does not hang on the command's default.
    arguments.append("--open-frames" if open_frames else "--no-open-frames")
    if whitespace:
        arguments.append("--whitespace-tables")
    if password_file is not None:
        arguments += ["--password-file", password_file]
    return arguments


@contextmanager
def password_file(password: Optional[str]) -> Iterator[Optional[str]]:
    """A file that holds ``password``, readable by this user alone and removed afterwards, so that the
    password never shows on a command line; ``None`` without a password."""
    if password is None:
        yield None
        return
    with tempfile.TemporaryDirectory(prefix="gridwise-") as folder:  # created with mode 0700
        path = os.path.join(folder, "password")
        descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
        with os.fdopen(descriptor, "w", encoding="utf-8") as file:
            file.write(password)
        yield path


def run(arguments: Sequence[str], inputs: Sequence[PathLike]) -> None:
    """Runs gridwise with ``arguments`` on ``inputs``.

    Raises :class:`UsageError` or :class:`ConversionError` with the command's messages when it fails.
    """
    command = [find_command(), *arguments, "--", *(os.fspath(path) for path in inputs)]
    finished = subprocess.run(
        command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False
    )
    stderr = finished.stderr.decode("utf-8", errors="replace")
    if finished.returncode != 0:
        failure = UsageError if finished.returncode == _USAGE_STATUS else ConversionError
        raise failure(_failure_message(stderr, finished.returncode), finished.returncode, stderr)


def _failure_message(stderr: str, returncode: int) -> str:
    message = stderr.strip()
    return message if message else f"gridwise failed with exit status {returncode} and no message"
